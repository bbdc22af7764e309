// The floating-text layer: texts updated with the tick's elapsed time and
// dropped when finished, in order; texts that adopt, clear or finish others
// during the walk.
#include "kit/text/ractivetextlayer.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "kit/text/ractivetext.h"

namespace {

int gLiveTexts = 0;

// A text that notes its updates and answers what it is told.
class TScriptedText : public RActiveText {
public:
    TScriptedText(std::vector<std::string>* log, const char* name)
        : RActiveText(str(name), TPoint(50, 50), 100, 20, 0, str(RActiveText::DEFAULT_FONT), 12,
                      RActiveText::DEFAULT_COLOR),
          mLog(log),
          mName(name) {
        ++gLiveTexts;
    }
    ~TScriptedText() override { --gLiveTexts; }
    bool Update(unsigned ms) override {
        mLog->push_back(mName + " " + std::to_string(ms));
        if (onUpdate) {
            onUpdate();
        }
        return keep;
    }
    bool keep = true;
    std::function<void()> onUpdate;

private:
    std::vector<std::string>* mLog;
    std::string mName;
};

class RActiveTextLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        modal = env.PushDialog();
        layer = new RActiveTextLayer;
        modal->AdoptChild(layer, true);
        TWindowStyle& s = env.Style("{}");
        layer->Init(s);
        layer->PostChildrenInit(s);
    }
    void TearDown() override {
        modal->OrphanChild(layer);
        delete layer;
        EXPECT_EQ(gLiveTexts, 0) << "every text deleted, with the layer at the latest";
    }
    TScriptedText* Add(const char* name) {
        TScriptedText* t = new TScriptedText(&log, name);
        layer->AdoptText(t);
        return t;
    }
    void Frame(int ms) {
        env.ui.Advance(static_cast<uint64_t>(ms));
        env.ui.Send(TEvent::kIdle);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (RActiveText* t : layer->GetTexts()) {
            out.push_back(t->GetTextGraphic() ? "text" : "none");
        }
        return out;
    }

    std::vector<std::string> log;
    TWidgetEnv env;
    TModalWindow* modal = nullptr;
    RActiveTextLayer* layer = nullptr;
};

TEST_F(RActiveTextLayerTest, AFinishedTextGoesAndTheOthersKeepTheirOrder) {
    TScriptedText* a = Add("a");
    TScriptedText* b = Add("b");
    TScriptedText* c = Add("c");
    layer->AdoptText(nullptr);
    Frame(16);
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0", "b 0", "c 0", "a 16", "b 16", "c 16"}));
    b->keep = false;
    log.clear();
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a 16", "b 16", "c 16"}));
    EXPECT_EQ(layer->GetTexts(), (std::list<RActiveText*>{a, c}));
    EXPECT_EQ(gLiveTexts, 2);
    log.clear();
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a 16", "c 16"}));

    layer->ClearText();
    EXPECT_EQ(gLiveTexts, 0);
    Add("d");  // deleted with the layer
}

TEST_F(RActiveTextLayerTest, TextsChangedDuringTheWalk) {
    TScriptedText* a = Add("a");
    Add("b");
    // a adopts a new text and finishes; the new one is updated from the next
    // tick on.
    a->keep = false;
    a->onUpdate = [this] { Add("n"); };
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"a 0", "b 0"}));
    ASSERT_EQ(layer->GetTexts().size(), 2u);
    log.clear();
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"b 16", "n 16"}));

    // The first clears the layer from inside its own update: nobody else is
    // updated, nothing is touched after it was deleted.
    TScriptedText* first = static_cast<TScriptedText*>(layer->GetTexts().front());
    first->onUpdate = [this] { layer->ClearText(); };
    first->keep = false;
    log.clear();
    Frame(16);
    EXPECT_EQ(log, (std::vector<std::string>{"b 16"}));
    EXPECT_TRUE(layer->GetTexts().empty());
    EXPECT_EQ(gLiveTexts, 0);
}

TEST(RActiveText, WithoutAnEnvironmentItStillHasItsFields) {
    TUiEnv ui;
    RActiveText text(str("Hello"), TPoint(10, 20), 64, 16, 1, str(RActiveText::DEFAULT_FONT), 14,
                     RActiveText::DEFAULT_COLOR);
    EXPECT_EQ(text.GetCentre(), TPoint(10, 20));
    EXPECT_EQ(text.GetScale(), RActiveText::DEFAULT_SCALE);
    EXPECT_EQ(text.GetAlpha(), RActiveText::DEFAULT_ALPHA);
    EXPECT_EQ(text.GetLineSpacing(), 0);
    EXPECT_TRUE(text.Update(16));
    EXPECT_STREQ(RActiveText::DEFAULT_FONT, "fonts/myriad_pro.mvec");
    EXPECT_EQ(RActiveText::DEFAULT_DESTPOINT, TPoint(0, 0));
}

}  // namespace
