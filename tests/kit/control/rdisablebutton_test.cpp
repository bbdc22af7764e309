// The disable button: its layers under the mouse while enabled and
// disabled, and its Lua command run in the screen flow only while enabled.
#include "kit/control/rdisablebutton.h"

#include <gtest/gtest.h>

#include "core/ui/modalwindow.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/control/rdisablebuttonaction.h"
#include "kit/support/kitstyles.h"

namespace {

class RDisableButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        modal = new TModalWindow;
        Place(modal, 0, 0, 800, 600);
        env.Manager()->PushModal(modal);
        // A screen flow that runs the commands handed to it.
        if (startFlow) {
            env.Flow("while true do WaitForMessage() end");
        }
    }
    RDisableButton* Make(const std::string& style) {
        RDisableButton* button = new RDisableButton;
        modal->AdoptChild(button, true);
        TWindowStyle* s = styles.Style(style);
        EXPECT_TRUE(s) << style;
        button->Init(*s);
        button->PostChildrenInit(*s);
        return button;
    }
    // A press and a release inside the button.
    void Click(RDisableButton* b) {
        EXPECT_TRUE(b->OnMouseDown(TPoint(5, 5)));
        layers.push_back(b->GetCurrentLayer());
        EXPECT_TRUE(b->OnMouseUp(TPoint(5, 5)));
        layers.push_back(b->GetCurrentLayer());
        env.Pass();
    }
    TScriptEnv env;
    TKitStyles styles{env.L};
    TModalWindow* modal = nullptr;
    std::vector<int> layers;
    bool startFlow = true;
};

// The same, with the screen flow left to the test.
class RDisableButtonFlowTest : public RDisableButtonTest {
protected:
    RDisableButtonFlowTest() { startFlow = false; }
    const char* kButton =
        "{ name = 'ok', x = 0, y = 0, w = 40, h = 20, command = function() note('ran') end }";
};

TEST_F(RDisableButtonTest, AnEnabledButtonRunsItsCommandInTheScreenFlow) {
    RDisableButton* button =
        Make("{ name = 'ok', x = 0, y = 0, w = 40, h = 20, command = function() note('ran') end }");
    ASSERT_TRUE(button->GetLuaCommand());
    EXPECT_TRUE(dynamic_cast<RDisableButtonAction*>(button->GetCommand()))
        << "the kit's action replaced the Lua one";
    EXPECT_FALSE(button->IsDisabled());
    Click(button);
    EXPECT_EQ(env.log, std::vector<std::string>({"ran"}));
    EXPECT_EQ(layers, std::vector<int>({1, 2})) << "pressed, then hovered";
}

TEST_F(RDisableButtonTest, ADisabledButtonShowsItsDisabledLookAndRunsNothing) {
    RDisableButton* button = Make(
        "{ name = 'ok', x = 0, y = 0, w = 40, h = 20, disabled = true, command = function() note('ran') end "
        "}");
    EXPECT_TRUE(button->IsDisabled());
    EXPECT_EQ(button->GetCurrentLayer(), 3);
    EXPECT_TRUE(button->OnMouseMove(TPoint(5, 5)));
    layers.push_back(button->GetCurrentLayer());
    Click(button);
    EXPECT_TRUE(button->OnMouseLeave());
    layers.push_back(button->GetCurrentLayer());
    EXPECT_EQ(layers, std::vector<int>({3, 3, 3, 3}));
    EXPECT_TRUE(env.log.empty()) << "the command did not run";

    // The action itself refuses a disabled button too (a keyboard press).
    button->GetCommand()->DoAction(button);
    env.Pass();
    EXPECT_TRUE(env.log.empty());

    // Enabled again with the pointer over it: the hover look.
    button->OnMouseMove(TPoint(5, 5));
    button->ToggleState(false);
    EXPECT_EQ(button->GetCurrentLayer(), 2);
    Click(button);
    EXPECT_EQ(env.log, std::vector<std::string>({"ran"}));
}

TEST_F(RDisableButtonFlowTest, APressWhileTheFlowIsSuspendedElsewhereRunsTheCommandAtOnce) {
    // The flow waits in a Yield (as in an animation loop or a transition's
    // wait), not for a message: the command runs now, once, and the flow
    // goes on.
    env.Flow("while true do note('tick') Yield() end");
    env.Pass();
    ASSERT_FALSE(env.Script()->IsWaiting());
    RDisableButton* button = Make(kButton);
    env.log.clear();
    EXPECT_TRUE(button->OnMouseDown(TPoint(5, 5)));
    EXPECT_TRUE(button->OnMouseUp(TPoint(5, 5)));
    EXPECT_EQ(env.log, std::vector<std::string>({"ran"}));
    env.Passes(2);
    EXPECT_EQ(env.log, std::vector<std::string>({"ran", "tick", "tick"})) << "run once; the flow still runs";
}

TEST_F(RDisableButtonFlowTest, APressWithoutAWaitingFlowIsQueuedForItsNextWait) {
    // No flow yet (as while Lua of the window state runs): the command
    // waits in gCommandQueue and runs once the flow takes it.
    RDisableButton* button = Make(kButton);
    Click(button);
    EXPECT_TRUE(env.log.empty());
    EXPECT_EQ(env.Eval("table.getn(gCommandQueue)"), "1");
    env.Flow("while true do WaitForMessage() end");
    env.Pass();
    env.Post(TMessage::kCommandOnly, "wake");
    env.Pass();
    EXPECT_EQ(env.log, std::vector<std::string>({"ran"}));
    EXPECT_EQ(env.Eval("table.getn(gCommandQueue)"), "0");
}

TEST_F(RDisableButtonTest, APushButtonGetsItsDisabledPicture) {
    for (const char* name : {"up", "down", "over", "off"}) {
        env.WriteAsset(std::string(name) + ".png", MakeSolidPng(40, 20, 0x808080));
    }
    RDisableButton* four =
        Make("{ x = 0, y = 0, graphics = { 'up.png', 'down.png', 'over.png', 'off.png' } }");
    const std::list<TWindow*> disabled = four->GetLayer(3);
    ASSERT_EQ(disabled.size(), 1u) << "a push button's fourth picture is its disabled look";
    EXPECT_EQ(disabled.front()->GetName(), str("image3"));
    EXPECT_EQ(four->GetLayer(2).front()->GetName(), str("image2"));

    RDisableButton* three = Make("{ x = 0, y = 30, graphics = { 'up.png', 'down.png', 'over.png' } }");
    ASSERT_EQ(three->GetLayer(3).size(), 1u);
    EXPECT_EQ(three->GetLayer(3).front(), three->GetLayer(2).front())
        << "without one the hover picture repeats";
    EXPECT_EQ(three->GetChildren().size(), 3u) << "and is not made twice";
}

TEST_F(RDisableButtonTest, ARadioButtonShowsItsOnStateWhenThePointerLeaves) {
    RDisableButton* radio = Make("{ name = 'r', x = 0, y = 0, w = 40, h = 20, type = 2 }");
    radio->SetOn(true);
    radio->OnMouseMove(TPoint(5, 5));
    EXPECT_EQ(radio->GetCurrentLayer(), 2);
    radio->OnMouseLeave();
    EXPECT_EQ(radio->GetCurrentLayer(), 1);
    radio->SetOn(false);
    radio->OnMouseLeave();
    EXPECT_EQ(radio->GetCurrentLayer(), 0);
    radio->ToggleState(true);
    radio->OnMouseLeave();
    EXPECT_EQ(radio->GetCurrentLayer(), 3);
}

TEST_F(RDisableButtonTest, AnEnabledToggleButtonKeepsTheButtonsOwnLayers) {
    // The same toggle as a plain button and as a disable button, through
    // the same pointer moves: the layers agree while it is enabled.
    RDisableButton* toggle = Make("{ name = 't', x = 0, y = 0, w = 40, h = 20, type = 1 }");
    TButton* plain = new TButton;
    modal->AdoptChild(plain, true);
    TWindowStyle* s = styles.Style("{ name = 'p', x = 0, y = 30, w = 40, h = 20, type = 1 }");
    ASSERT_TRUE(s);
    plain->Init(*s);
    plain->PostChildrenInit(*s);
    std::vector<int> expected;
    for (TButton* b : {static_cast<TButton*>(toggle), plain}) {
        std::vector<int>& seen = b == plain ? expected : layers;
        for (int round = 0; round < 2; ++round) {  // turned on, then off
            b->OnMouseMove(TPoint(5, 5));
            seen.push_back(b->GetCurrentLayer());
            b->OnMouseDown(TPoint(5, 5));
            b->OnMouseUp(TPoint(5, 5));
            seen.push_back(b->GetCurrentLayer());
            b->OnMouseMove(TPoint(6, 6));
            seen.push_back(b->GetCurrentLayer());
            b->OnMouseLeave();
            seen.push_back(b->GetCurrentLayer());
        }
    }
    EXPECT_EQ(layers, expected);
    EXPECT_EQ(layers, std::vector<int>({2, 3, 3, 1, 3, 2, 2, 0})) << "a toggle's hover looks, not 2 and 0";
    EXPECT_FALSE(toggle->IsOn()) << "pressed twice";
}

}  // namespace
