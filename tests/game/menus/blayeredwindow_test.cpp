// The three-layer window of the scripts: its identity, and that it starts
// on layer 0 whichever layer the script left selected.
#include "game/menus/blayeredwindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gklib/core/ui/widgetenv.h"

namespace {

class LayeredGaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        modal = env.PushDialog();
        gauge = static_cast<BLayeredWindow*>(TWindow::CreateFromId(BLayeredWindow::ClassId()));
        modal->AdoptChild(gauge, true);
    }
    // A child adopted into `layer`, as the window script's layer selection
    // does.
    void Child(int layer, const char* name) {
        gauge->SetCurrentLayer(layer);
        TWindow* w = new TWindow;
        w->SetName(name);
        gauge->AdoptChild(w, true);
    }
    std::string Shown() {
        std::string out;
        for (auto it = gauge->GetChildren().rbegin(); it != gauge->GetChildren().rend(); ++it) {
            if ((*it)->GetFlags() & TWindow::kWindowVisible) out += (*it)->GetName().c_str();
        }
        return out;
    }
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
    BLayeredWindow* gauge = nullptr;
};

TEST(LayeredGaugeIdentity, ThreeLayersUnderItsOwnName) {
    std::unique_ptr<TWindow> made(BLayeredWindowDynamicCreate());
    EXPECT_STREQ(made->GetTypeName(), "BLayeredWindow");
    EXPECT_TRUE(made->IsKindOf(BLayeredWindow::ClassId()));
    EXPECT_TRUE(made->IsKindOf(TLayeredWindow::ClassId()));
    EXPECT_TRUE(made->IsKindOf(TWindow::ClassId()));
    ASSERT_TRUE(made->GetCast<BLayeredWindow>());
    EXPECT_EQ(made->GetCast<BLayeredWindow>()->GetLayerCount(), 3u);
}

// The script ends on layer 2 (or never selects a layer): after the
// children are built only layer 0 shows.
TEST_F(LayeredGaugeTest, StartsOnTheFirstLayer) {
    Child(0, "a");
    Child(1, "b");
    Child(2, "c");
    ASSERT_EQ(gauge->GetCurrentLayer(), 2);
    gauge->PostChildrenInit(env.Style("{}"));
    EXPECT_EQ(gauge->GetCurrentLayer(), 0);
    EXPECT_EQ(Shown(), "a");
    gauge->SetCurrentLayer(1);
    EXPECT_EQ(Shown(), "b");
}

}  // namespace
