// The alert: the close of its modal window queued after the delay on the
// window clock or on a click, once, with the modal window's name as a Lua
// string literal.
#include "kit/window/ralert.h"

#include <string>

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"

namespace {

class RAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LuaRun(env.L(),
                         "gCommandQueue = {}; gPopped = {};"
                         "function PopModal(n) table.insert(gPopped, n) end"),
                  "");
    }
    RAlert* Make(TModalWindow* modal, const std::string& style) {
        RAlert* w = new RAlert;
        modal->AdoptChild(w, true);
        TWindowStyle& s = env.Style(style);
        w->Init(s);
        w->PostChildrenInit(s);
        return w;
    }
    void Frames(int ms) {
        for (int t = 0; t < ms; t += 16) {
            env.ui.Advance(16);
            env.ui.Send(TEvent::kIdle);
        }
    }
    // Runs the queued commands (as the screen flow would) and returns what
    // PopModal was called with, joined by "|".
    std::string Popped() {
        EXPECT_EQ(LuaRun(env.L(), "for i, f in ipairs(gCommandQueue) do f() end gCommandQueue = {}"), "");
        return LuaEval(env.L(), "table.concat(gPopped, '|')");
    }
    std::string Queued() { return LuaEval(env.L(), "table.getn(gCommandQueue)"); }

    TWidgetEnv env;
};

TEST_F(RAlertTest, TheDelayClosesTheModalWindowOnce) {
    TModalWindow* modal = env.PushDialog("notice");
    RAlert* alert = Make(modal, "{ delay = 2000 }");
    Frames(992);
    env.PushDialog("cover");  // its time does not count
    Frames(3000);
    EXPECT_EQ(Queued(), "0");
    env.Manager()->PopModal(str("cover"));
    Frames(992);
    EXPECT_EQ(Queued(), "0");
    Frames(32);
    EXPECT_EQ(Queued(), "1");
    EXPECT_TRUE(alert->HasTerminated());
    EXPECT_EQ(Popped(), "notice");

    // A click after the delay fired queues nothing more.
    EXPECT_TRUE(alert->OnMouseUp(TPoint(1, 1)));
    Frames(64);
    EXPECT_EQ(Queued(), "0");
}

TEST_F(RAlertTest, ClicksAndHostileNames) {
    TModalWindow* modal = env.PushDialog("it's \"odd\"\n\\ ');--");
    RAlert* waits = Make(modal, "{ usedelay = false }");
    Frames(3000);
    EXPECT_EQ(Queued(), "0") << "no delay: waits for a click";
    EXPECT_TRUE(waits->OnMouseUp(TPoint(2, 2)));
    EXPECT_TRUE(waits->OnMouseUp(TPoint(2, 2)));
    EXPECT_EQ(Queued(), "1") << "once";
    EXPECT_EQ(Popped(), "it's \"odd\"\n\\ ');--");

    RAlert* deaf = Make(modal, "{ usedelay = false, allowclick = false }");
    EXPECT_FALSE(deaf->OnMouseUp(TPoint(2, 2)));
    EXPECT_EQ(Queued(), "0");
}

}  // namespace
