/*
 * Exercises a window that keeps one list of children per layer and switches layers by changing the
 * children's visible bits. The fixture hangs a three-layer window under a modal root, and Child
 * adopts a named probe into whichever layer is selected at that moment. Shown turns the visible
 * children into a string, so each test selects layers and compares short names. The later tests
 * cover children that leave and layer numbers that don't exist.
 */
#include "core/ui/layeredwindow.h"

#include <gtest/gtest.h>

#include <string>

#include "gklib/core/ui/probewindow.h"
#include "gklib/support/dbgcapture.h"

namespace {

// A layered window with children made as a window script makes them: a
// layer is selected, then its children are adopted.
class LayeredWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Layers are numbered 0 to 2, and layer 0 is selected from the start, so a child adopted
        // before any selection lands there.
        layered = new TLayeredWindow(3);
        layered->SetName("tabs");
        env.Manager()->PushModal(root);
        root->AdoptChild(layered, true);
    }
    TProbe* Child(const char* name) {
        TProbe* p = new TProbe(&log, name);
        layered->AdoptChild(p, true);
        return p;
    }
    // The names of the visible children, back to front.
    std::string Shown() {
        std::string out;
        // The child list runs front to back, so it is walked in reverse. A child adopted later
        // lies further forward and its name comes later, as in "as".
        for (auto it = layered->GetChildren().rbegin(); it != layered->GetChildren().rend(); ++it) {
            if ((*it)->GetFlags() & TWindow::kWindowVisible) {
                out += (*it)->GetName().c_str();
            }
        }
        return out;
    }

    // Probes write to this log from their destructors, so it is declared before env: members are
    // destroyed in reverse order, and the log must outlive the windows that the environment tears
    // down.
    TLog log;
    TUiEnv env;
    TModalProbe* root = new TModalProbe(&log, "root");
    TLayeredWindow* layered = nullptr;
};

// A child adopted while kAllLayers is selected is listed in every layer and stays visible through
// each switch. Selecting kAllLayers for display shows the same children as layer 0.
TEST_F(LayeredWindowTest, ChildrenJoinTheLayerSelectedWhenTheyAreMade) {
    Child("a");
    layered->SetCurrentLayer(1);
    Child("b");
    layered->SetCurrentLayer(2);
    Child("c");
    EXPECT_EQ(Shown(), "c") << "each new layer hides the children made before";
    layered->SetCurrentLayer(TLayeredWindow::kAllLayers);
    Child("s");  // in every layer

    struct Case {
        int layer;
        const char* shown;
    } cases[] = {{0, "as"}, {1, "bs"}, {2, "cs"}, {TLayeredWindow::kAllLayers, "as"}, {1, "bs"}};
    for (const Case& c : cases) {
        layered->SetCurrentLayer(c.layer);
        EXPECT_EQ(Shown(), c.shown) << "layer " << c.layer;
        EXPECT_EQ(layered->GetCurrentLayer(), c.layer);
    }
    EXPECT_EQ(layered->GetLayer(1).size(), 2u);
    EXPECT_EQ(layered->GetLayer(1).front()->GetName(), str("s")) << "front first";
    EXPECT_FALSE(TWindow::CreateFromId(TLayeredWindow::ClassId())) << "no factory";
    EXPECT_TRUE(layered->GetCast<TLayeredWindow>());
    EXPECT_TRUE(layered->IsKindOf(TWindow::ClassId()));
}

TEST_F(LayeredWindowTest, SelectingTheCurrentLayerChangesNothing) {
    TProbe* a = Child("a");
    TProbe* b = Child("b");
    // Hiding b by hand bypasses the layer lists. Selecting the current layer again returns early
    // in effect, but leaving and coming back makes all of layer 0 visible, b included.
    b->SetFlags(b->GetFlags() & ~TWindow::kWindowVisible);
    layered->SetCurrentLayer(0);
    EXPECT_EQ(Shown(), "a") << "b stays hidden though it is in layer 0";
    layered->SetCurrentLayer(1);
    layered->SetCurrentLayer(0);
    EXPECT_EQ(Shown(), "ab");
    EXPECT_TRUE(a->GetFlags() & TWindow::kWindowVisible);
}

TEST_F(LayeredWindowTest, AnOrphanedChildLeavesEveryLayer) {
    layered->SetCurrentLayer(TLayeredWindow::kAllLayers);
    TProbe* s = Child("s");
    layered->SetCurrentLayer(0);
    Child("a");
    // Orphaning doesn't delete the child, so the test may go on using s. It must vanish from all
    // three lists, since it was adopted into every layer.
    layered->OrphanChild(s);
    for (int layer = 0; layer < 3; ++layer) {
        for (TWindow* w : layered->GetLayer(layer)) {
            EXPECT_NE(w, s) << "layer " << layer;
        }
    }
    // Hidden and back in the tree through another parent: no layer change of
    // this window shows it again.
    s->SetFlags(s->GetFlags() & ~TWindow::kWindowVisible);
    root->AdoptChild(s, true);
    layered->SetCurrentLayer(2);
    layered->SetCurrentLayer(0);
    EXPECT_FALSE(s->GetFlags() & TWindow::kWindowVisible);
    EXPECT_EQ(Shown(), "a");

    // Adopted twice into the same layer, it is listed once, so orphaning it
    // leaves nothing behind that could outlive it.
    TProbe* twice = Child("twice");
    layered->AdoptChild(twice, true);
    EXPECT_EQ(layered->GetLayer(0).size(), 2u);
    layered->OrphanChild(twice);
    delete twice;
    for (TWindow* w : layered->GetLayer(0)) {
        EXPECT_NE(w->GetName(), str("twice"));
    }
    // Switching away and back goes through layer 0's list, where a leftover pointer to the deleted
    // probe would be used.
    layered->SetCurrentLayer(1);
    layered->SetCurrentLayer(0);
    EXPECT_EQ(Shown(), "a");
}

TEST_F(LayeredWindowTest, ALayerOutOfRangeIsLoggedAndIgnored) {
    Child("a");
    layered->SetCurrentLayer(1);
    Child("b");
    DbgCapture dbg;
    // The values lie just past the last layer, below zero without being kAllLayers, and far beyond
    // the range. Each rejected call logs one line, which gives the three counted below.
    for (int layer : {3, -2, 1000000}) {
        layered->SetCurrentLayer(layer);
        EXPECT_EQ(layered->GetCurrentLayer(), 1) << layer;
        EXPECT_EQ(Shown(), "b") << layer;
    }
    EXPECT_EQ(dbg.lines().size(), 3u);
    EXPECT_TRUE(dbg.contains("layer 3 out of range in layered window 'tabs' of 3 layers"));

    // A window without layers has no current layer to put children in.
    TLayeredWindow* none = new TLayeredWindow(0);
    root->AdoptChild(none, true);
    dbg.clear();
    TProbe* c = new TProbe(&log, "c");
    EXPECT_TRUE(none->AdoptChild(c, true)) << "still a child";
    EXPECT_EQ(c->GetParent(), none);
    EXPECT_TRUE(dbg.contains("has no layer 0 for child 'c'"));
    // With zero layers kAllLayers is still accepted, but it shows the children of layer 0, and
    // there is none, so c ends up hidden.
    none->SetCurrentLayer(TLayeredWindow::kAllLayers);
    EXPECT_FALSE(c->GetFlags() & TWindow::kWindowVisible) << "no layer 0 to show";
    EXPECT_TRUE(none->GetLayer(0).empty());
}

}  // namespace
