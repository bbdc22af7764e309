// Sprite buttons: the name and the click message, the look for hover,
// selection and disabling, toggles, the caption laid out over or beside the
// image, and the click sound through the game's sound layer.
#include "game/scene/vbutton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/render/texture.h"
#include "core/script/luatable.h"
#include "core/ui/message.h"
#include "core/ui/messagelistener.h"
#include "core/ui/windowmanager.h"
#include "game/app/vsoundmanager.h"
#include "game/scene/vassetmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritewindow.h"
#include "game/scene/vtextsprite.h"
#include "game/support/gametestenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"

namespace {

// Notes "<type> <name>" of every untargeted message and takes it.
class Recorder : public TMessageListener {
public:
    // The log is borrowed, not owned, so it has to stay alive for as long as messages are
    // dispatched to this listener.
    explicit Recorder(std::vector<std::string>* log) : mLog(log) {}
    bool OnMessage(TMessage* m) override {
        mLog->push_back(std::to_string(m->GetType()) + " " + m->GetName().c_str());
        return true;
    }

private:
    std::vector<std::string>* mLog;
};

// A sprite window that notes the button presses it is sent.
class TargetWindow : public VSpriteWindow {
public:
    bool OnMessage(TMessage* m) override {
        // Other message types go on to the base class, so the window keeps its normal handling and
        // only button presses are diverted into the list.
        if (m->GetType() != TMessage::kButtonPress) return VSpriteWindow::OnMessage(m);
        pressed.push_back(m->GetName().c_str());
        return true;
    }
    std::vector<std::string> pressed;
};

// A button whose pressed flag the test sets.
class PressableButton : public VButton {
public:
    // GetRef yields a pointer to a base type. The static downcast holds because the object was
    // created as a PressableButton in the same expression.
    static boost::shared_ptr<PressableButton> Make(int id, const char* name) {
        return boost::static_pointer_cast<PressableButton>((new PressableButton(id, name))->GetRef());
    }
    PressableButton(int id, const char* name) : VButton(id, name) {}
    // Writes the flag and nothing more. The look is not refreshed here, so a press or release
    // shows its effect only at the next hover or selection change.
    void SetPressed(bool pressed) { mPressed = pressed; }
};

// The last field of a definition table, without a closing brace for that table, since Loaded adds
// it. The entry with no state is the default look, and the file names must match those registered
// by the fixture.
const char* const kStates =
    "assets = {anim = false, look = {{file = 'b_default.png'}, {state = 'over', file = 'b_over.png'},"
    " {state = 'on', file = 'b_on.png'}, {state = 'on_over', file = 'b_on_over.png'},"
    " {state = 'disabled', file = 'b_disabled.png'}}}";

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        // The asset manager is a singleton shared between tests, so it is emptied before the
        // fixture adds its own textures and again in the destructor.
        VAssetManager::GetInstance()->ReleaseAssets();
        for (const char* state : {"default", "over", "on", "on_over", "disabled"}) {
            boost::shared_ptr<TTexture> t = TTexture::Create(40, 30, true);
            VAssetManager::GetInstance()->AddAsset(str("b_") + state + ".png", t);
            // The map keeps the same texture object that the manager was given, which lets Look
            // identify a state by comparing pointers, although all five pictures have the same
            // size.
            textures[state] = t;
        }
        g.env.Manager()->AdoptMessageListener(new Recorder(&messages));
    }
    ~ButtonTest() override { VAssetManager::GetInstance()->ReleaseAssets(); }

    // The code has to assign the global "def", which is then read back from the Lua stack. The
    // empty parent means a lookup cannot reach beyond this definition.
    boost::shared_ptr<VLuaStyle> Def(const std::string& code) {
        EXPECT_EQ(LuaRun(g.L(), code.c_str()), "");
        lua_getglobal(g.L(), "def");
        return VLuaStyle::Adopt(new TLuaTable(g.L()), boost::shared_ptr<VLuaStyle>());
    }
    template <class Button>
    boost::shared_ptr<Button> Loaded(boost::shared_ptr<Button> button, const std::string& fields) {
        // The comma is added only when there are fields: "type = 1" gives "def = {type = 1, assets
        // = ...}", while an empty string gives "def = {assets = ...}".
        button->LoadFromTable(Def("def = {" + fields + (fields.empty() ? "" : ", ") + kStates + "}"));
        button->Init();
        return button;
    }
    // The state the button shows, by its texture.
    std::string Look(const boost::shared_ptr<VButton>& button) {
        for (const auto& t : textures)
            if (t.second == button->mTexture) return t.first;
        return "?";
    }
    std::vector<std::string> Dispatched() {
        g.env.Manager()->DispatchMessages();
        std::vector<std::string> out;
        // Swapping empties the log, so each call returns just the messages dispatched since the
        // one before.
        out.swap(messages);
        return out;
    }

    GameTestEnv g;
    std::map<std::string, boost::shared_ptr<TTexture>> textures;
    std::vector<std::string> messages;
};

TEST_F(ButtonTest, NamedByNameAndIdUntilTheDefinitionNamesIt) {
    boost::shared_ptr<VButton> ok = VButton::Create(3, "ok");
    EXPECT_STREQ(ok->GetName().c_str(), "ok_3");
    EXPECT_STREQ(ok->GetType().c_str(), "vbutton");
    EXPECT_TRUE(ok->IsClickable());
    ok->SetText("ignored");  // no caption before a definition
    EXPECT_FALSE(ok->GetCaption());
    ok->OnClick();
    // The leading 3 is the message type, not the button id. The id appears in the name, "ok" and 3
    // making "ok_3".
    EXPECT_EQ(Dispatched(), std::vector<std::string>({"3 ok_3"}));

    // A name in the definition replaces the composed one outright: the new id 8 is not appended,
    // and the click message carries "buy".
    boost::shared_ptr<VButton> named = Loaded(VButton::Create(3, "ok"), "name = 'buy', id = 8, scale = 2");
    EXPECT_STREQ(named->GetName().c_str(), "buy");
    EXPECT_EQ(named->GetButtonId(), 8);
    EXPECT_EQ(named->GetScale().x, 2);
    named->OnClick();
    EXPECT_EQ(Dispatched(), std::vector<std::string>({"3 buy"}));
}

TEST_F(ButtonTest, TheLookFollowsHoverSelectionAndDisabling) {
    boost::shared_ptr<PressableButton> b = Loaded(PressableButton::Make(1, "b"), "");
    EXPECT_EQ(Look(b), "default");
    // Each step: what happens, then the look it leaves.
    struct Step {
        const char* what;
        const char* look;
    } steps[] = {
        {"enter", "over"},       {"leave", "default"},    {"select", "on"},        {"enter", "on_over"},
        {"leave", "on"},         {"disable", "disabled"}, {"enter", "disabled"},   {"unselect", "over"},
        {"enable", "over"},      {"select", "on_over"},   {"disable", "disabled"}, {"enable", "on_over"},
        {"press", "on_over"},    {"leave", "on_over"},    {"release", "on_over"},  {"leave", "on"},
        {"unselect", "default"},
    };
    // The steps run on one button, so each row depends on the state left by the rows above it. For
    // example, "unselect" gives "over" because the pointer entered two steps earlier, and it does
    // so although the button is still disabled.
    for (const Step& s : steps) {
        const std::string what = s.what;
        if (what == "enter" || what == "leave") {
            // The scene sets the hover flag before it calls the hook.
            b->SetHover(what == "enter");
            what == "enter" ? b->OnMouseEnter() : b->OnMouseLeave();
        } else if (what == "select" || what == "unselect") {
            b->SetSelected(what == "select");
        } else if (what == "disable" || what == "enable") {
            b->SetDisabled(what == "disable");
        } else {
            // Pressing holds the hover look: the "leave" after "press" still shows "on_over".
            // "release" changes only the flag, so it takes the second "leave" to bring back "on".
            b->SetPressed(what == "press");
        }
        EXPECT_EQ(Look(b), s.look) << "after " << s.what;
    }
    b->SetDisabled(true);
    EXPECT_FALSE(b->IsClickable());
    b->OnClick();
    EXPECT_TRUE(Dispatched().empty()) << "a disabled button posts nothing";
    // The steps ended with the button unselected and not hovered, so selecting it now gives "on"
    // and not "on_over". Only the picture changes; clicks stay blocked.
    b->SetSelected(true);
    EXPECT_EQ(Look(b), "on") << "selection shows although disabled";
    EXPECT_TRUE(b->IsDisabled());
    EXPECT_FALSE(b->IsClickable());
}

TEST_F(ButtonTest, AnAssetWithoutOverKeepsItsDefaultLookOnHover) {
    boost::shared_ptr<VButton> b = VButton::Create(1, "plain");
    b->LoadFromTable(Def("def = {assets = {anim = false, look = {{file = 'b_default.png'}}}}"));
    b->Init();
    b->SetHover(true);
    b->OnMouseEnter();
    EXPECT_EQ(Look(b), "default");
}

TEST_F(ButtonTest, AToggleClickedTwiceFlipsAndPostsTwice) {
    boost::shared_ptr<VButton> toggle = Loaded(VButton::Create(2, "music"), "type = 1");
    EXPECT_EQ(toggle->GetButtonType(), 1);
    // With a type in the definition GetType returns that number as text, where a button without a
    // definition answers "vbutton".
    EXPECT_STREQ(toggle->GetType().c_str(), "1") << "the object type as text";
    toggle->OnClick();
    EXPECT_TRUE(toggle->IsSelected());
    EXPECT_EQ(Look(toggle), "on");
    toggle->OnClick();
    EXPECT_FALSE(toggle->IsSelected());
    EXPECT_EQ(Look(toggle), "default");
    // A toggle posts the same message for switching on and off, so a receiver has to ask the
    // button for its state.
    EXPECT_EQ(Dispatched(), std::vector<std::string>({"3 music_2", "3 music_2"}));
}

// An image 40 x 30 centred on the position: a push button's caption covers
// it, a toggle's reads to its right.
TEST_F(ButtonTest, CaptionBoxesOfPushAndToggleButtons) {
    // The registration point (20, 15) is half of 40 x 30, so the image's top left corner lies at
    // (-20, -15) from the button's position.
    const char* centred =
        "assets = {anim = false, look = {{file = 'b_default.png', regX = 20, regY = 15},"
        " {state = 'over', file = 'b_over.png', regX = 20, regY = 15}}}";
    // The box gives the caption's size, while x and y are relative to the button. A toggle's
    // caption starts at the image's right edge, -20 + 40 = 20, and keeps the image's height of 30.
    struct Case {
        int type;
        TRect box;
        float x, y;
        unsigned flags;
    } cases[] = {
        {0, TRect(0, 0, 40, 30), -20, -15, 5},
        {1, TRect(0, 0, 800, 30), 20, -15, 4},
        {2, TRect(0, 0, 800, 30), 20, -15, 4},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VButton> b = VButton::Create(1, "c");
        // The definition asks for flags 0 and position (100, 50). Neither shows up in the expected
        // caption values: the button sets the caption's flags itself, and the caption's position
        // is relative to its parent.
        b->LoadFromTable(Def("def = {label = '#Go', flags = 0, x = 100, y = 50, type = " +
                             std::to_string(c.type) + ", " + centred + "}"));
        b->Init();
        boost::shared_ptr<VTextSprite> caption = b->GetCaption();
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->GetParent(), b);
        EXPECT_EQ(caption->mLayer, 2);
        EXPECT_STREQ(caption->GetText().c_str(), "Go");
        EXPECT_EQ(caption->GetBox(), c.box) << "type " << c.type;
        EXPECT_EQ(caption->GetPosition().x, c.x) << "type " << c.type;
        EXPECT_EQ(caption->GetPosition().y, c.y) << "type " << c.type;
        EXPECT_EQ(caption->GetFlags(), c.flags) << "type " << c.type;
        b->SetHover(true);
        b->OnMouseEnter();  // every switch lays the caption out again
        EXPECT_EQ(caption->GetBox(), c.box);
        b->SetText("Now");
        EXPECT_STREQ(caption->GetText().c_str(), "Now");
    }
}

TEST_F(ButtonTest, AClickPlaysItsSoundThroughTheSoundLayer) {
    boost::shared_ptr<VButton> b = Loaded(VButton::Create(1, "ding"), "sound = 'audio/sfx/nothere.ogg'");
    EXPECT_STREQ(b->GetSound().c_str(), "audio/sfx/nothere.ogg");
    b->OnClick();  // no sound layer yet: nothing to play with
    VSoundManager::CreateSoundManager();
    {
        // The sound file does not exist, so the missing-asset line in the debug output is the
        // proof that the click reached the sound manager.
        DbgCapture dbg;
        b->OnClick();
        EXPECT_TRUE(dbg.contains("VSoundManager: Asset Missing (audio/sfx/nothere.ogg)"));
    }
    VSoundManager::DeleteSoundManager();
    // Both clicks posted their message, so neither an absent sound manager nor a missing file
    // holds it back.
    EXPECT_EQ(Dispatched().size(), 2u);
}

TEST_F(ButtonTest, TheMessageGoesToTheWindowHostingTheScene) {
    TModalWindow* modal = g.env.PushDialog();
    TargetWindow* window = new TargetWindow;
    // The dialog takes ownership of the window; the raw pointer is kept only to inspect it while
    // the dialog lives.
    modal->AdoptChild(window, true);
    TWindowStyle& style = g.env.Style("{ name = 'shop', x = 0, y = 0, w = 800, h = 600 }");
    window->Init(style);
    window->PostChildrenInit(style);
    boost::shared_ptr<VButton> b = Loaded(VButton::Create(5, "go"), "");
    // Adding the button ties it to the window's sprite manager, and that link is what gives its
    // message a target. The Recorder therefore sees nothing.
    window->AddObject(b);
    ASSERT_EQ(b->GetManager(), window->GetManager());
    b->OnClick();
    EXPECT_TRUE(Dispatched().empty()) << "not untargeted";
    EXPECT_EQ(window->pressed, std::vector<std::string>({"go_5"}));
}

}  // namespace
