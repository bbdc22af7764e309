/*
 * Turns mouse and keyboard input into button looks, sounds and commands. The mouse handlers move
 * the state held in mState through SetState, which stores it and lets StateUpdate choose the sound
 * and layer. A release inside the clickable area reaches Press, which runs DoCommand and then
 * updates the on flag of a radio or toggle button. The button is a mouse listener of the window
 * manager just while its state is not normal, so handlers must compare the old state before they
 * store a new one. A command may change windows, so the code looks again at the tree and the modal
 * stack after it ran.
 */
#include "core/ui/button.h"

#include <memory>

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"
#include "core/render/texture.h"
#include "core/script/luacompat.h"
#include "core/script/luafunction.h"
#include "core/script/luatable.h"
#include "core/ui/image.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/radiobuttonspider.h"
#include "core/ui/screen.h"
#include "core/ui/text.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"

namespace {

TWindowManager* Manager() { return TWindowManager::GetInstance(); }

}  // namespace

// --- actions ---------------------------------------------------------------------

TButton::Action::~Action() = default;

// The shared pointer takes ownership, so DoAction can hold a second reference that outlives the
// action.
TButton::LuaAction::LuaAction(TLuaFunction* function) : mFunction(function) {}

TButton::LuaAction::~LuaAction() = default;

void TButton::LuaAction::DoAction(TButton* button) {
    // Everything the call needs is taken now: the statement below may wake
    // the flow, which may delete this action (SetCommand on the button).
    const boost::shared_ptr<TLuaFunction> function = mFunction;
    const str name = button->GetName();
    TWindowManager* wm = Manager();
    if (!wm) {
        return;
    }
    if (TWindowScript* script = wm->GetScript()) {
        // Each press redefines the global GetButtonName, so this chunk has to run before the
        // function is called below.
        script->DoLuaString(str("function GetButtonName() return ") + gkLuaStringLiteral(name) + " end");
    }
    // The manager and its script may not have survived what the flow did.
    wm = Manager();
    if (!wm) {
        return;
    }
    // The call gets a raw pointer; the local shared pointer keeps the function alive until it
    // returns, even if the action is deleted meanwhile.
    wm->OnScriptMessage(new TMessage(TMessage::kCommandOnly, str("LuaAction:") + name, nullptr),
                        function.get());
}

// --- the button --------------------------------------------------------------------

TWindow* TButtonDynamicCreate() { return new TButton; }

TButton::TButton() : TLayeredWindow(4) {}

TButton::~TButton() {
    if (TWindowManager* wm = Manager()) {
        wm->RemoveMouseListener(this);
    }
    // StoreState, unlike SetState, skips StateUpdate, so destruction plays no sound and switches
    // no layer.
    StoreState(kStateNormal);
    mClickMask.clear();
    delete mCommand;
    mCommand = nullptr;
    for (boost::shared_ptr<TSound>& sound : mSounds) {
        sound.reset();
    }
}

TWindowClassId TButton::ClassId() { return FactoryId(&TButtonDynamicCreate); }

const char* TButton::GetTypeName() { return "TButton"; }

bool TButton::IsKindOf(TWindowClassId id) { return id == ClassId() || TLayeredWindow::IsKindOf(id); }

bool TButton::OnNewParent() {
    SetState(kStateNormal);
    return true;
}

void TButton::Init(TWindowStyle& style) {
    TWindow::Init(style);
    const str sound = style.GetString("sound", str());
    const str rolloverSound = style.GetString("rolloversound", str());
    const str mask = style.GetString("mask", str());
    // The type has to be known before SetOn below, which treats radio buttons differently, and
    // before the number of layers is chosen.
    SetType(static_cast<unsigned>(style.GetInt("type", kPush)));
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    const bool sendToParent = style.GetBool("sendToParent", false);
    const bool beginGroup = style.GetBool("beginGroup", false);
    const bool close = style.GetBool("close", false);
    const bool isDefault = style.GetBool("default", false);
    const bool cancel = style.GetBool("cancel", false);
    if (style.GetBool("on", false)) {
        SetOn(true);
    }
    SetSendToParent(sendToParent);
    if (beginGroup) {
        AddClassFlags(kWindowBeginGroup);
    }
    SetButtonFlag(kClose, close);
    SetButtonFlag(kDefault, isDefault);
    SetButtonFlag(kCancel, cancel);
    if (sound.length() != 0) {
        SetSound(kStatePressed, sound);
    }
    if (rolloverSound.length() != 0) {
        SetSound(kStateHover, rolloverSound);
    }
    if (mask.length() != 0) {
        SetClickMask(TTexture::Get(mask, 0));
    }

    // The style hands over a table that this scope must delete, hence the unique_ptr.
    if (std::unique_ptr<TLuaTable> graphics{style.GetTable("graphics")}) {
        unsigned drawFlags = 0;
        if (style.GetBool("hflip", false)) {
            drawFlags |= 1;
        }
        if (style.GetBool("vflip", false)) {
            drawFlags |= 2;
        }
        const bool rotate = style.GetBool("rotate", false);
        // A push button never selects layer 3, so it gets pictures for three layers only.
        const int layers = GetType() == kPush ? 3 : 4;
        TImage* last = nullptr;
        for (int i = 0; i < layers; ++i) {
            // Lua lists count from 1 and layers from 0, so layer 0 takes entry 1.
            const str name = graphics->GetString(static_cast<double>(i + 1), str());
            if (name.length() != 0) {
                TImage* image = new TImage(true);
                image->SetName(str::getFormatted("image%d", i));
                image->SetRotate(rotate);
                image->SetTexture(TTexture::Get(name, 0), scale);
                image->SetDrawFlags(drawFlags);
                last = image;
            }
            SetCurrentLayer(i);
            // `last` carries over between rounds: with the names "a", "", "b", layers 0 and 1
            // share the image of "a" and layer 2 shows "b". Layers before the first non-empty name
            // stay without a picture.
            if (last) {
                AdoptChild(last, true);
            }
        }
        FitToChildren();
    }

    // release() passes ownership on to the LuaAction, which SetCommand in turn gives to the
    // button.
    if (std::unique_ptr<TLuaFunction> command{style.GetFunction("command")}) {
        SetCommand(new LuaAction(command.release()));
    }
    SetCurrentLayer(kAllLayers);
}

void TButton::PostChildrenInit(TWindowStyle& style) {
    TLayeredWindow::PostChildrenInit(style);
    SetState(kStateNormal);
}

// The old state is read before it is overwritten, since StateUpdate needs both. Calling this with
// the current state refreshes the layer without a sound, which SetOn and Press rely on.
void TButton::SetState(EMouseState state) {
    const EMouseState old = GetMouseState();
    StoreState(state);
    StateUpdate(state, old);
}

void TButton::StateUpdate(EMouseState n, EMouseState o) {
    // The test n < 3 must come before mSounds[n], because the array has three slots and the
    // key-pressed state is 3. Entering the pressed state is silent here; Press plays the click.
    if (n != o && n != kStatePressed && o != kStateKeyPressed && n < 3 && mSounds[n] &&
        (GetFlags() & kWindowVisible)) {
        mSounds[n]->Play(false);
    }
    const unsigned type = GetType();
    if (type == kPush) {
        if (n == kStatePressed) {
            SetCurrentLayer(1);
        } else if (n == kStateHover) {
            SetCurrentLayer(2);
        } else if (n == kStateNormal) {
            SetCurrentLayer(0);
        }
    } else if (type == kToggle || type == kRadio) {
        // While on, the looks are normal 1, pressed 0 and hover 3; while off they are 0, 1 and 2.
        // Pressing thus previews the opposite look.
        const int on = IsOn() ? 1 : 0;
        if (n == kStatePressed) {
            SetCurrentLayer(1 - on);
        } else if (n == kStateHover) {
            SetCurrentLayer(on ? 3 : 2);
        } else if (n == kStateNormal) {
            SetCurrentLayer(on);
        }
    }
}

bool TButton::IsShownInModal() const {
    for (const TWindow* w = this; w; w = w->GetParent()) {
        // Visibility is tested before the modal bit, so a hidden modal window also makes the
        // answer false. With no modal window above, the whole parent chain has to be visible.
        if (!(w->GetFlags() & kWindowVisible)) {
            return false;
        }
        if (w->GetFlags() & kWindowModal) {
            return true;
        }
    }
    return true;
}

bool TButton::IsInTree() const {
    const TWindow* root = this;
    while (root->GetParent()) {
        root = root->GetParent();
    }
    TWindowManager* wm = Manager();
    if (!wm) {
        return false;
    }
    if (TScreen* screen = wm->GetScreen()) {
        return root == screen;
    }
    // Without a root screen the bottom of the modal stack plays its part.
    return !wm->GetModalStack().empty() && root == wm->GetModalStack().back();
}

bool TButton::Press() {
    // State 3 has no sound slot and matches no layer, so in this class the call changes nothing;
    // it gives an overriding StateUpdate notice of the press.
    StateUpdate(kStateKeyPressed, kStatePressed);
    if (mSounds[kStatePressed] && IsShownInModal()) {
        mSounds[kStatePressed]->Play(false);
    }
    // True means that the command took the button out of the tree; the on flag is then left alone
    // and the mouse is released below.
    if (!DoCommand()) {
        if (GetType() == kRadio) {
            SetOn(true);
        } else if (GetType() == kToggle) {
            // The bit is flipped directly, and SetState with the unchanged state then shows the
            // matching layer.
            mButtonFlags ^= kOn;
            SetState(GetMouseState());
        }
        TWindowManager* wm = Manager();
        TModalWindow* modal = FindParentModal();
        // If the command opened another modal window on top, this test fails and the button
        // returns to normal instead of keeping the mouse.
        if (wm && modal && modal == wm->GetTopModalWindow()) {
            return true;
        }
    }
    OnMouseLeave();
    return false;
}

bool TButton::DoCommand() {
    TWindowManager* wm = Manager();
    if (IsClose()) {
        if (TModalWindow* modal = FindParentModal()) {
            if (wm) {
                wm->PostWindowMessage(new TMessage(TMessage::kCloseWindow, modal->GetIdText(), nullptr));
                if (TWindowScript* script = wm->GetScript()) {
                    script->SetGlobalString("gReturnValue", GetName());
                }
            }
        }
    }
    // Target and message are fixed before the command runs, so they describe the windows as they
    // were at the press, even if the command opens or closes a modal window.
    TWindow* target = GetParent();
    if (IsSendToParent()) {
        TModalWindow* top = wm ? wm->GetTopModalWindow() : nullptr;
        target = top ? top->GetParent() : nullptr;
    }
    TMessage* message = new TMessage(TMessage::kButtonPress, GetName(), target);
    if (mCommand) {
        mCommand->DoAction(this);
        if (!IsInTree()) {
            if (IsSendToParent() && wm) {
                wm->PostWindowMessage(message);
            } else {
                // The message was not posted, so it is still owned here and has to be deleted.
                delete message;
            }
            return true;
        }
    }
    if (wm) {
        wm->PostWindowMessage(message);
    } else {
        delete message;
    }
    return false;
}

void TButton::SetOn(bool on) {
    // The first walk looks for the start of the group, and the second runs only if one was found.
    // Turning a button off, or having no parent yet, skips both.
    if (GetType() == kRadio && on && GetParent()) {
        TRadioButtonSpider spider(this);
        GetParent()->ForEachChild(&spider, true);
        if (spider.GetGroupStart()) {
            spider.StartSecondPass();
            GetParent()->ForEachChild(&spider, true);
        }
    }
    mButtonFlags = static_cast<uint8_t>(on ? (mButtonFlags | kOn) : (mButtonFlags & ~kOn));
    SetState(GetMouseState());
    Invalidate();
}

void TButton::SetButtonFlag(EButtonFlags flag, bool on) {
    // The on flag must go through SetOn, which also handles the radio group and the look.
    if (flag == kOn) {
        return;
    }
    mButtonFlags = static_cast<uint8_t>(on ? (mButtonFlags | flag) : (mButtonFlags & ~flag));
}

void TButton::SetCommand(Action* command) {
    // Setting the same command again must not delete it, or the button would keep a dangling
    // pointer.
    if (command == mCommand) {
        return;
    }
    delete mCommand;
    mCommand = command;
}

void TButton::SetSound(EMouseState state, str name) {
    // The accepted states 0 to 2 are exactly the indexes of mSounds.
    if (state < kStateNormal || state > kStateHover) {
        return;
    }
    mSounds[state] = TSound::Get(name, true, 0);
}

boost::shared_ptr<TSound> TButton::GetSound(EMouseState state) const {
    return state >= kStateNormal && state <= kStateHover ? mSounds[state] : boost::shared_ptr<TSound>();
}

void TButton::SetClickMask(boost::shared_ptr<TTexture> texture) {
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    if (!texture || !texture->Lock(&pixels, &pitch)) {
        return;
    }
    const unsigned w = texture->GetWidth();
    const unsigned h = texture->GetHeight();
    std::vector<TColor32> mask(static_cast<size_t>(w) * h);
    for (unsigned y = 0; y < h; ++y) {
        for (unsigned x = 0; x < w; ++x) {
            // The pitch counts pixels, not bytes, and may exceed the width. The copy drops the
            // padding: with width 3 and pitch 4, row 1 moves from pixels[4] to mask[3].
            mask[static_cast<size_t>(y) * w + x] = pixels[static_cast<size_t>(y) * pitch + x];
        }
    }
    texture->Unlock();
    mClickMask.swap(mask);
    mMaskWidth = w;
    mMaskHeight = h;
}

bool TButton::ReleaseCapture(const TPoint& point) {
    TRect r;
    GetClientRect(&r);
    // The right and bottom edges lie outside. A point that passes also proves width and height
    // positive, so the divisions below cannot divide by zero.
    bool inside = point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    if (inside && mMaskWidth > 0 && mMaskHeight > 0) {
        // The mask is stretched over the client area: with a mask 50 wide and a client 100 wide,
        // an offset of 30 reads mask column 15.
        const float fx = static_cast<float>(mMaskWidth) / static_cast<float>(r.right - r.left) *
                         static_cast<float>(point.x - r.left);
        const float fy = static_cast<float>(mMaskHeight) / static_cast<float>(r.bottom - r.top) *
                         static_cast<float>(point.y - r.top);
        const int mx = static_cast<int>(fx);
        const int my = static_cast<int>(fy);
        if (mx < 0 || my < 0 || static_cast<unsigned>(mx) >= mMaskWidth ||
            static_cast<unsigned>(my) >= mMaskHeight) {
            inside = false;
        } else {
            const TColor32 p = mClickMask[static_cast<size_t>(my) * mMaskWidth + static_cast<unsigned>(mx)];
            // One component above 19 is enough to make a pixel clickable: (20, 0, 0) counts as
            // inside, (19, 19, 19) does not.
            inside = !(p.Red() <= 19 && p.Green() <= 19 && p.Blue() <= 19);
        }
    }
    if (!inside) {
        OnMouseLeave();
        return true;
    }
    return false;
}

bool TButton::OnMouseDown(const TPoint& point) {
    // From hover the button is already a listener, so it registers only when coming from normal.
    if (GetMouseState() == kStateNormal) {
        if (TWindowManager* wm = Manager()) {
            wm->AddMouseListener(this);
        }
    }
    // The state is stored before the area test, so that on a miss OnMouseLeave finds a state other
    // than normal and removes the listener again.
    SetState(kStatePressed);
    ReleaseCapture(point);
    return true;
}

bool TButton::OnMouseMove(const TPoint& point) {
    if (ReleaseCapture(point)) {
        return false;
    }
    // A pressed button stays pressed while the pointer moves inside it.
    if (GetMouseState() != kStateNormal) {
        return true;
    }
    SetState(kStateHover);
    if (TWindowManager* wm = Manager()) {
        wm->AddMouseListener(this);
    }
    return true;
}

bool TButton::OnMouseLeave() {
    // This must precede SetState, which would erase the state that tells whether the button is
    // listening.
    if (GetMouseState() != kStateNormal) {
        if (TWindowManager* wm = Manager()) {
            wm->RemoveMouseListener(this);
        }
    }
    SetState(kStateNormal);
    return true;
}

bool TButton::OnMouseUp(const TPoint& point) {
    if (GetMouseState() == kStateNormal || ReleaseCapture(point)) {
        return true;
    }
    // A release in the hover state is no press, because the button did not go down here.
    if (GetMouseState() != kStatePressed) {
        return true;
    }
    // On false, Press has already called OnMouseLeave, so nothing is left to do.
    if (!Press()) {
        return true;
    }
    if (IsShownInModal()) {
        SetState(kStateHover);
    } else {
        OnMouseLeave();
    }
    return true;
}

str TButton::GetLabel() {
    for (TWindow* child : GetChildren()) {
        if (TWindow* label = child->GetChildWindow("label", -1)) {
            TText* text = label->GetCast<TText>();
            return text ? text->GetText() : str();
        }
    }
    return str();
}

void TButton::SetLabel(str label) {
    // The search ends at the first child with a "label" descendant, even when that is no TText and
    // the text stays unchanged.
    for (TWindow* child : GetChildren()) {
        if (TWindow* found = child->GetChildWindow("label", -1)) {
            if (TText* text = found->GetCast<TText>()) {
                text->SetText(label);
            }
            return;
        }
    }
}
