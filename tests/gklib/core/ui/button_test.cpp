// Buttons without pixels: mouse states with their layers and capture,
// toggles and radio groups, the order of what a press does, the Lua
// command with GetButtonName, sounds on OpenAL Soft's null device, labels
// and the style keys.
#include "core/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/audiooutput.h"
#include "core/audio/sound.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundmanager.h"
#include "core/ui/image.h"
#include "core/ui/text.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/oggtone.h"
#include "sdl/openal/alaudiooutput.h"

namespace {

// A command that closes the button's dialog at once.
class TClosingAction : public TButton::Action {
public:
    // Pops the dialog while the button's own press is still running, so the button is out of the
    // window tree when control returns to the code that called the command.
    void DoAction(TButton* b) override {
        TWindowManager::GetInstance()->PopModal(b->FindParentModal()->GetIdText());
    }
};

// Runs buttons in a modal dialog and checks them by child names, layers, states, queued messages
// and command logs. The pictures are plain grey, since no test here looks at a pixel.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"n", "p", "h", "o"}) {
            env.tree.Write(std::string("assets/") + name + ".png", MakeSolidPng(60, 20, 0x808080));
        }
        // Differs in size from the other pictures, so that a button fitted to it can be told from
        // one fitted to them.
        env.tree.Write("assets/big.png", MakeSolidPng(80, 30, 0x808080));
        env.tree.Scan();
        modal = env.PushDialog();
    }
    // A button made as the window library makes it, inside `parent` (the
    // dialog by default).
    TButton* Make(const std::string& style, TWindow* parent = nullptr) {
        // CreateFromId returns the base window type. The cast holds because the id asked for is
        // the button's own.
        TButton* button = static_cast<TButton*>(TWindow::CreateFromId(TButton::ClassId()));
        (parent ? parent : modal)->AdoptChild(button, true);
        TWindowStyle& s = env.Style(style);
        button->Init(s);
        // Comes last, as in the window library: the layers are only complete once the children
        // made after Init are known.
        button->PostChildrenInit(s);
        return button;
    }
    // The names of the button's visible children.
    static std::string Shown(TButton* b) {
        std::string out;
        // The child list holds the newest child first. Walking it from the back gives creation
        // order, so a picture and a label adopted after it read "image0,label".
        for (auto it = b->GetChildren().rbegin(); it != b->GetChildren().rend(); ++it) {
            if ((*it)->GetFlags() & TWindow::kWindowVisible) {
                out += (out.empty() ? "" : ",") + std::string((*it)->GetName().c_str());
            }
        }
        return out;
    }
    // The queued messages as "type name".
    std::vector<std::string> Queued() {
        std::vector<std::string> out;
        for (TMessage* m : env.Manager()->GetQueuedMessages()) {
            // A button named done that posts a message of type 3 reads "3 done".
            out.push_back(std::to_string(m->GetType()) + " " + m->GetName().c_str());
        }
        return out;
    }
    // Delivers what is queued, so that a later look at the queue shows only newer messages.
    void Drop() { env.Manager()->DispatchMessages(); }

    TWidgetEnv env;
    // The default parent for Make. A test that closes this dialog has to store a new one here
    // before it makes another button.
    TModalWindow* modal = nullptr;
    std::vector<std::string> log;
};

TEST_F(ButtonTest, APushButtonFollowsTheMouseThroughItsStates) {
    // The style gives no size, so the 60 by 20 pictures set it: from (100, 100) the button reaches
    // to (160, 120).
    TButton* b = Make("{ name = 'ok', x = 100, y = 100, graphics = { 'n.png', 'p.png', 'h.png' } }");
    b->SetCommand(new TLogAction(&log));
    ASSERT_EQ(b->GetRect(), TRect(100, 100, 160, 120)) << "fitted to its pictures";
    TWindowManager* wm = env.Manager();
    struct Step {
        TEvent::EEventCode type;
        int x, y;
        const char* shown;
        TButton::EMouseState state;
        bool listening;
        // A running total and not a count for this step: it stays at 1 after the first full click,
        // which shows that the later steps run no command.
        size_t commands;
    } steps[] = {
        {TEvent::kMouseMove, 110, 110, "image2", TButton::kStateHover, true, 0},
        {TEvent::kMouseDown, 110, 110, "image1", TButton::kStatePressed, true, 0},
        {TEvent::kMouseUp, 111, 111, "image2", TButton::kStateHover, true, 1},
        {TEvent::kMouseMove, 10, 10, "image0", TButton::kStateNormal, false, 1},
        // Pressed, then released elsewhere: the pointer leaving the button
        // ends the press.
        {TEvent::kMouseDown, 120, 105, "image1", TButton::kStatePressed, true, 1},
        {TEvent::kMouseMove, 300, 300, "image0", TButton::kStateNormal, false, 1},
        {TEvent::kMouseUp, 300, 300, "image0", TButton::kStateNormal, false, 1},
        {TEvent::kMouseUp, 110, 110, "image0", TButton::kStateNormal, false, 1},  // a release alone
    };
    for (const Step& s : steps) {
        env.ui.Send(s.type, s.x, s.y);
        const std::string at =
            std::to_string(s.type) + " at " + std::to_string(s.x) + "," + std::to_string(s.y);
        EXPECT_EQ(Shown(b), s.shown) << at;
        EXPECT_EQ(b->GetMouseState(), s.state) << at;
        EXPECT_EQ(wm->IsMouseListener(b), s.listening) << at;
        EXPECT_EQ(log.size(), s.commands) << at;
    }
    // The log can hold other lines as well, so only those about messages are compared.
    std::vector<std::string> messages;
    for (const std::string& line : env.log) {
        if (line.find("message") != std::string::npos) messages.push_back(line);
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"dialog message 3 ok", "dialog message 4 mouse:up"}))
        << "the press went to its parent; the release far away reached the dialog";
}

TEST_F(ButtonTest, AToggleFlipsOnEachPressAndHoversOnLayerThree) {
    // While off, the toggle shows layer 0 at rest, 1 when pressed and 2 under the pointer. While
    // on, it shows 1, 0 and 3. The pressed look is thus the resting look of the state to come, and
    // IsOn changes on the release, not on the press.
    TButton* t = Make("{ x = 100, y = 100, type = 1, graphics = { 'n.png', 'p.png', 'h.png', 'o.png' } }");
    struct Step {
        TEvent::EEventCode type;
        int x, y;
        int layer;
        bool on;
    } steps[] = {
        {TEvent::kMouseMove, 110, 110, 2, false}, {TEvent::kMouseDown, 110, 110, 1, false},
        {TEvent::kMouseUp, 110, 110, 3, true},    {TEvent::kMouseMove, 5, 5, 1, true},
        {TEvent::kMouseMove, 110, 110, 3, true},  {TEvent::kMouseDown, 110, 110, 0, true},
        {TEvent::kMouseUp, 110, 110, 2, false},   {TEvent::kMouseMove, 5, 5, 0, false},
    };
    for (const Step& s : steps) {
        env.ui.Send(s.type, s.x, s.y);
        EXPECT_EQ(t->GetCurrentLayer(), s.layer) << s.type << " at " << s.x;
        EXPECT_EQ(t->IsOn(), s.on) << s.type << " at " << s.x;
    }
    // This one gets no mouse events, so the layer it shows comes from the style alone.
    TButton* on = Make("{ type = 1, on = true, graphics = { 'n.png', 'p.png', 'h.png', 'o.png' } }");
    EXPECT_TRUE(on->IsOn());
    EXPECT_EQ(Shown(on), "image1") << "a toggle made on shows its on look";
}

TEST_F(ButtonTest, RadioButtonsTurnOffTheOthersOfTheirGroupOnly) {
    // Siblings in creation order; groups begin at a1 and at b1.
    std::vector<TButton*> buttons;
    const char* names[] = {"x", "a1", "a2", "a3", "b1", "b2"};
    for (const char* name : names) {
        // For the one-letter name "x", index 1 is the terminating zero, so it does not begin a
        // group.
        const bool begins = name[1] == '1';
        buttons.push_back(Make(std::string("{ type = 2, name = '") + name +
                               "', beginGroup = " + (begins ? "1" : "0") + " }"));
    }
    EXPECT_TRUE(buttons[1]->GetFlags() & TWindow::kWindowBeginGroup);
    EXPECT_FALSE(buttons[2]->GetFlags() & TWindow::kWindowBeginGroup);
    // One digit per button in creation order: "100101" means that x, a3 and b2 are on.
    auto States = [&]() {
        std::string s;
        for (TButton* b : buttons) s += b->IsOn() ? '1' : '0';
        return s;
    };
    // Each SetOn turns off the one before it in the same group: a2 replaces a1, a3 replaces a2,
    // and b2 replaces b1. This leaves x, a3 and b2 on.
    for (TButton* b : buttons) b->SetOn(true);
    EXPECT_EQ(States(), "100101") << "one on per group; x belongs to none";
    struct Case {
        int pressed;
        const char* states;
    } cases[] = {
        {2, "101001"},  // a2: a1 and a3 off, b untouched
        {1, "110001"},  // the group's first button turns its own group off
        {3, "100101"}, {5, "100101"},
        {4, "100110"}, {0, "100110"},  // x: no group start before it, nothing else changes
    };
    // The cases build on each other, each starting from the states the last one left. Pressing a2
    // on "100101" turns a3 off and gives "101001", while b2 stays on.
    for (const Case& c : cases) {
        buttons[size_t(c.pressed)]->Press();
        EXPECT_EQ(States(), c.states) << "pressed " << names[c.pressed];
    }
    buttons[4]->Press();
    EXPECT_EQ(States(), "100110") << "a radio button pressed again stays on";
    // With x off first, the press has something to change: x comes back on, and a3 and b1 keep
    // their states because x stands before the first group.
    buttons[0]->SetOn(false);
    buttons[0]->Press();
    EXPECT_EQ(States(), "100110");
}

TEST_F(ButtonTest, GraphicsFillEveryLayerRepeatingTheLastPicture) {
    // A single picture serves all four layers, so every layer holds one child with the same name,
    // image0.
    TButton* one = Make("{ type = 1, graphics = { 'big.png' } }");
    for (int layer = 0; layer < 4; ++layer) {
        ASSERT_EQ(one->GetLayer(layer).size(), 1u) << layer;
        EXPECT_EQ(one->GetLayer(layer).front()->GetName(), str("image0")) << layer;
    }
    EXPECT_EQ(one->GetRect(), TRect(0, 0, 80, 30));

    // Pictures are named by their place in the list, so the empty second entry leaves no image1.
    // Layer 1 repeats image0, and layer 3, past the end of the list, repeats image2.
    TButton* gaps = Make(
        "{ type = 2, scale = 0.5, rotate = true, hflip = true, "
        "graphics = { 'n.png', '', 'h.png' } }");
    const char* expected[] = {"image0", "image0", "image2", "image2"};
    for (int layer = 0; layer < 4; ++layer) {
        EXPECT_EQ(gaps->GetLayer(layer).front()->GetName(), str(expected[layer])) << layer;
    }
    TImage* picture = gaps->GetLayer(0).front()->GetCast<TImage>();
    ASSERT_TRUE(picture);
    // The 60 by 20 picture is halved to 30 by 10, and the turn then swaps the sides to 10 by 30.
    EXPECT_EQ(picture->GetRect(), TRect(0, 0, 10, 30)) << "scaled and turned";
    EXPECT_EQ(picture->GetDrawFlags(), 1u);
    EXPECT_TRUE(picture->GetFlags() & TWindow::kWindowCacheable);

    // Children made from the definition after Init (the label) belong to
    // every layer.
    TButton* push = static_cast<TButton*>(TWindow::CreateFromId(TButton::ClassId()));
    // Built by hand and not with Make, which leaves no room for a child between Init and
    // PostChildrenInit.
    modal->AdoptChild(push, true);
    TWindowStyle& style = env.Style("{ graphics = { 'n.png', 'p.png', 'h.png', 'o.png' } }");
    push->Init(style);
    TText* label = new TText(false);
    label->SetName("label");
    push->AdoptChild(label, true);
    label->Create("Play", 60, 20, 0, nullptr, 16, TColor(1, 1, 1, 1));
    push->PostChildrenInit(style);
    // No type is given, so this is a push button.
    EXPECT_EQ(Shown(push), "image0,label");
    for (int layer = 0; layer < 4; ++layer) {
        ASSERT_FALSE(push->GetLayer(layer).empty()) << layer;
        EXPECT_EQ(push->GetLayer(layer).front(), label) << layer;
    }
    // The one child in layer 3 is the label, as the loop above has shown. The fourth picture is
    // therefore not used by a push button, though it was listed.
    EXPECT_EQ(push->GetLayer(3).size(), 1u) << "a push button has three looks";
    push->SetState(TButton::kStateHover);
    EXPECT_EQ(Shown(push), "image2,label");
    EXPECT_EQ(push->GetLabel(), str("Play"));
    // The button keeps no second copy that could differ: text set through it is read back from the
    // child.
    push->SetLabel("Stop");
    EXPECT_EQ(label->GetText(), str("Stop"));
    EXPECT_EQ(one->GetLabel(), str("")) << "no label";
    one->SetLabel("nothing happens");
}

TEST_F(ButtonTest, APressPostsTheCloseMessageFirstThenTheButtonPress) {
    // Cleared first, so that the name found there later can only come from this press.
    ASSERT_EQ(LuaRun(env.L(), "gReturnValue = nil"), "");
    TButton* close = Make("{ name = 'done', close = true }");
    close->SetCommand(new TLogAction(&log));
    EXPECT_TRUE(close->Press()) << "still in the tree, in the top modal window";
    // The close message carries the dialog's id text and comes before the button's own message.
    // Nothing has been dispatched yet, which is why the dialog is still there and Press could
    // answer true.
    EXPECT_EQ(Queued(), (std::vector<std::string>{"1 " + std::string(modal->GetIdText().c_str()), "3 done"}));
    EXPECT_EQ(env.Manager()->GetQueuedMessages().back()->GetTarget(), modal) << "to the parent";
    EXPECT_EQ(LuaEval(env.L(), "gReturnValue"), "done");
    EXPECT_EQ(log, std::vector<std::string>{"command done"});
    // The result has the opposite sense to that of Press: DoCommand answers true when the button
    // has gone, Press when it is still there.
    EXPECT_FALSE(close->DoCommand()) << "DoCommand: false while the button stays";

    // Send-to-parent: to the parent of the top modal window (here the root
    // screen, which the dialog lies on).
    TButton* up = Make("{ name = 'up', sendToParent = true }");
    EXPECT_TRUE(up->IsSendToParent());
    up->DoCommand();
    // Messages from the first button are still queued, so only the last one belongs to this press.
    EXPECT_EQ(env.Manager()->GetQueuedMessages().back()->GetTarget(), env.Manager()->GetScreen());
}

TEST_F(ButtonTest, ACommandThatTakesTheButtonAwayDropsItsMessage) {
    TButton* b = Make("{ name = 'quit' }");
    b->SetCommand(new TClosingAction);
    EXPECT_FALSE(b->Press()) << "the dialog is gone";
    EXPECT_EQ(Queued(), std::vector<std::string>{}) << "the press message is dropped";
    // The button can still be read although its dialog has been popped. It is not used again after
    // ClearDestroyedWindows below.
    EXPECT_EQ(b->GetMouseState(), TButton::kStateNormal);
    env.Manager()->ClearDestroyedWindows();
    Drop();

    // The first dialog is gone, so Make needs a new default parent.
    modal = env.PushDialog("second");
    TButton* s = Make("{ name = 'away', sendToParent = true }");
    s->SetCommand(new TClosingAction);
    // True because the command closed the dialog and took the button with it. The message survives
    // here because its target is the root screen, which is still there.
    EXPECT_TRUE(s->DoCommand());
    EXPECT_EQ(Queued(), std::vector<std::string>{"3 away"}) << "posted anyway with send-to-parent";
    EXPECT_EQ(env.Manager()->GetQueuedMessages().back()->GetTarget(), env.Manager()->GetScreen());
}

TEST_F(ButtonTest, APressBelowTheTopModalWindowAnswersFalse) {
    TButton* b = Make("{ name = 'below', graphics = { 'n.png', 'p.png', 'h.png' } }");
    // Starts from hover, so that the change back to normal can be seen after the press.
    b->SetState(TButton::kStateHover);
    env.PushDialog("over");
    // False speaks only of where the button stands, under another modal window. It does not mean
    // that the command was skipped.
    EXPECT_FALSE(b->Press());
    EXPECT_EQ(b->GetMouseState(), TButton::kStateNormal) << "it left its hover look";
    EXPECT_EQ(Queued().back(), "3 below") << "the command ran all the same";
}

TEST_F(ButtonTest, TheLuaCommandSeesTheButtonNameWhateverItHolds) {
    // Empty queues are set up for the command to wait in, together with a function that notes what
    // the command sees: the button's name, the message's name and its type.
    ASSERT_EQ(LuaRun(env.L(),
                     "gMessageQueue = {} gCommandQueue = {} gGot = {} "
                     "function gRecord(m) table.insert(gGot, { GetButtonName(), m.name, m.type }) end"),
              "");
    TButton* b = Make("{ name = 'x', command = function(m) gRecord(m) end }");
    ASSERT_TRUE(b->GetCommand());
    // Quotes, a backslash, line ends and long brackets would end or change a Lua string if the
    // name were pasted into script text unescaped.
    const std::string names[] = {"plain",        "say \"hi\"", "it's",     "back\\slash",
                                 "two\nlines\r", "]]--[[",     "tab\there"};
    int i = 0;
    for (const std::string& name : names) {
        b->SetName(name.c_str());
        b->DoCommand();
        // Without a running screen flow the command waits in the queue.
        ASSERT_EQ(LuaRun(env.L(), "local c = table.remove(gCommandQueue) c(table.remove(gMessageQueue))"), "")
            << name;
        // Raised before use because Lua tables count from 1.
        ++i;
        const std::string entry = "gGot[" + std::to_string(i) + "]";
        // Asked again outside the command, GetButtonName still gives the name the command saw.
        EXPECT_EQ(LuaEval(env.L(), entry + "[1] == " + "GetButtonName()"), "true");
        // The values are read from the Lua stack and not through a piece of script, so no quoting
        // in the test can hide a changed character.
        lua_State* L = env.L();
        lua_getglobal(L, "gGot");
        lua_rawgeti(L, -1, i);
        lua_rawgeti(L, -1, 1);
        lua_rawgeti(L, -2, 2);
        lua_rawgeti(L, -3, 3);
        // The stack now holds, from the top down, the type, the message name, the button name, the
        // entry and gGot. That makes five values to pop at the end.
        EXPECT_EQ(std::string(lua_tostring(L, -3)), name);
        EXPECT_EQ(std::string(lua_tostring(L, -2)), "LuaAction:" + name);
        EXPECT_EQ(lua_tonumber(L, -1), TMessage::kCommandOnly);
        lua_pop(L, 5);
        Drop();
    }
}

TEST_F(ButtonTest, SoundsPlayOnEnteringStatesOnTheNullDevice) {
    // The opener is needed only while InitSound runs. It is taken back right after, so that it
    // does not reach into other tests.
    TAudioOutput::SetOpener(&TALAudioOutput::OpenDefault);
    ASSERT_TRUE(env.ui.Platform().InitSound());
    TAudioOutput::SetOpener(nullptr);
    TSoundManager* sounds = env.ui.Platform().GetSoundManager();
    ToneSpec tone;
    env.tree.Write("assets/click.ogg", EncodeOggTone(tone));
    tone.frequency = 882;
    env.tree.Write("assets/roll.ogg", EncodeOggTone(tone));
    // SetUp scanned before these two files existed, so the tree has to be scanned again before a
    // style can name them.
    env.tree.Scan();
    TButton* b =
        Make("{ x = 100, y = 100, w = 60, h = 20, sound = 'click.ogg', rolloversound = 'roll.ogg' }");
    ASSERT_TRUE(b->GetSound(TButton::kStatePressed));
    ASSERT_TRUE(b->GetSound(TButton::kStateHover));
    EXPECT_FALSE(b->GetSound(TButton::kStateNormal));
    // Counts the instances made from one sound's data. Click and rollover come from separate
    // files, so their counts do not mix.
    auto Playing = [&](const boost::shared_ptr<TSound>& s) { return s->GetData()->GetInstanceCount(); };
    const boost::shared_ptr<TSound> click = b->GetSound(TButton::kStatePressed);
    const boost::shared_ptr<TSound> roll = b->GetSound(TButton::kStateHover);

    env.ui.Send(TEvent::kMouseMove, 110, 110);
    EXPECT_EQ(Playing(roll), 1u) << "rollover on entering hover";
    env.ui.Send(TEvent::kMouseDown, 110, 110);
    EXPECT_EQ(Playing(click), 0u) << "nothing on the press itself";
    env.ui.Send(TEvent::kMouseUp, 110, 110);
    EXPECT_EQ(Playing(click), 1u) << "the click on the release";
    EXPECT_EQ(Playing(roll), 2u) << "and the rollover on the way back to hover";
    // One click and two rollovers: the earlier sounds still count while the later ones start.
    EXPECT_EQ(sounds->GetStreamCount(), 3u);

    b->Press();
    EXPECT_EQ(Playing(click), 2u) << "a keyboard press clicks too";
    EXPECT_EQ(Playing(roll), 2u);

    // Slot 0 sounds on the way back to normal.
    b->SetSound(TButton::kStateNormal, "roll.ogg");
    b->SetState(TButton::kStateHover);
    // Taken after hover is set, so that a rollover played on entering hover does not count as the
    // sound of leaving.
    const size_t before = Playing(roll);
    b->OnMouseLeave();
    EXPECT_EQ(Playing(roll), before + 1) << "the sound of leaving";
    b->SetSound(TButton::kStateKeyPressed, "click.ogg");
    EXPECT_FALSE(b->GetSound(TButton::kStateKeyPressed)) << "state 3 has no slot";

    // Takes away only the visible bit and leaves the other flags as they were.
    b->SetFlags(b->GetFlags() & ~TWindow::kWindowVisible);
    const size_t rolls = Playing(roll);
    // Going to normal first makes hover a real change of state. Normal, hover and pressed all have
    // a sound by now, so a silent run proves that the flag decides.
    b->SetState(TButton::kStateNormal);
    b->SetState(TButton::kStateHover);
    b->Press();
    EXPECT_EQ(Playing(click), 2u) << "a hidden button is silent";
    EXPECT_EQ(Playing(roll), rolls);
}

TEST_F(ButtonTest, StyleFlagsAndTheMouseWithoutPictures) {
    // 17 is 16 + 1, so its low four bits give type 1. Cancel is given as a number to show that 1
    // works as well as true.
    TButton* b = Make("{ w = 10, h = 10, default = true, cancel = 1, type = 17 }");
    EXPECT_TRUE(b->IsDefault());
    EXPECT_TRUE(b->IsCancel());
    EXPECT_FALSE(b->IsClose());
    EXPECT_EQ(b->GetType(), 1u) << "the low four bits";
    EXPECT_EQ(b->GetCurrentLayer(), 0);
    EXPECT_FALSE(TButton().GetFlags() & TWindow::kWindowBeginGroup);
    EXPECT_TRUE(b->GetCast<TLayeredWindow>());
    EXPECT_TRUE(b->GetCast<TButton>());
    EXPECT_FALSE(b->GetCast<TText>());
    // Without a mask or pictures the whole 10 by 10 area takes clicks: 0 and 9 are inside, and 10
    // is the first column outside.
    EXPECT_FALSE(b->ReleaseCapture(TPoint(0, 0)));
    EXPECT_FALSE(b->ReleaseCapture(TPoint(9, 9)));
    b->SetState(TButton::kStateHover);
    // ReleaseCapture does more than answer: for a point outside it also takes the button out of
    // hover.
    EXPECT_TRUE(b->ReleaseCapture(TPoint(10, 9))) << "outside: true, after leaving";
    EXPECT_EQ(b->GetMouseState(), TButton::kStateNormal);
}

}  // namespace
