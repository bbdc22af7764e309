// TButton: the push, toggle and radio button ("Button" in the window
// library).
//
// A layered window with four layers, one per look: 0 normal, 1 pressed,
// 2 hover, 3 hover while on (toggle and radio). Its pictures are image
// windows made from the style's "graphics" list, its label a text child
// named "label" (made in every layer). It follows the mouse through its
// states, capturing the mouse while it is not in the normal state, plays a
// sound on entering a state, may limit its clickable area with a mask
// picture, and when pressed runs its command: it posts a button-press
// message (and, for a close button, a close message for its dialog first)
// and calls its command object, usually a Lua function.
//
// Mouse states: 0 -(press)-> 1 -(release inside)-> Press -> 2 (or 0 when
// hidden); 0 -(move inside)-> 2 -(leave)-> 0; any state -(pointer leaves
// the clickable area)-> 0. A press from the keyboard, a hotkey or a link
// (Press) passes through state 3 without storing it.
//
// Radio buttons form groups among their siblings: a group starts at a
// sibling with the class bit kWindowBeginGroup (style key "beginGroup") and
// ends before the next such sibling; turning one on turns the others off.
#ifndef GK_CORE_UI_BUTTON_H
#define GK_CORE_UI_BUTTON_H

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/base/color32.h"
#include "core/ui/layeredwindow.h"

class TLuaFunction;
class TSound;
class TTexture;

// The factory: a new TButton.
TWindow* TButtonDynamicCreate();

class TButton : public TLayeredWindow {
public:
    enum EMouseState { kStateNormal = 0, kStatePressed = 1, kStateHover = 2, kStateKeyPressed = 3 };
    // The low four bits of the state byte (the window library's kPush,
    // kToggle, kRadio). Other types never change their layer.
    enum EType { kPush = 0, kToggle = 1, kRadio = 2 };
    // The flag byte.
    enum EButtonFlags : uint8_t { kOn = 0x1, kClose = 0x2, kDefault = 0x4, kCancel = 0x8 };

    // The command a button runs when pressed.
    class Action {
    public:
        virtual ~Action();
        virtual void DoAction(TButton* button) = 0;
    };
    // A Lua function as the command. The function gets the command-only
    // message "LuaAction:" + the button's name, and while it runs the Lua
    // function GetButtonName() answers the button's name.
    //
    // DoAction wakes the screen flow, which may give the button another
    // command and so delete this action while it runs: the call reads
    // nothing of the action after its start, and the function attached
    // when the press began is the one that runs (shared with the call).
    class LuaAction : public Action {
    public:
        // Takes the function over (deleted with the action, or after the
        // last call that runs it).
        explicit LuaAction(TLuaFunction* function);
        ~LuaAction() override;
        void DoAction(TButton* button) override;
        TLuaFunction* GetFunction() const { return mFunction.get(); }

    private:
        LuaAction(const LuaAction&) = delete;
        LuaAction& operator=(const LuaAction&) = delete;
        boost::shared_ptr<TLuaFunction> mFunction;
    };

    // A push button in state 0, off, with four empty layers.
    TButton();
    // Stops capturing the mouse; the state becomes 0 (silently); frees the
    // mask, deletes the command, releases the sounds.
    ~TButton() override;

    static TWindowClassId ClassId();
    // "TButton".
    const char* GetTypeName() override;
    // True for TButton, then as TLayeredWindow answers.
    bool IsKindOf(TWindowClassId id) override;

    // SetState(0); true.
    bool OnNewParent() override;
    // TWindow::Init first, then the keys: "sound" (click sound), "rolloversound",
    // "mask" (click mask picture), "type" (low four bits), "scale" (of the
    // pictures), "sendToParent", "beginGroup", "close", "default", "cancel",
    // "on", "graphics" (picture names for the layers, with "hflip", "vflip",
    // "rotate" for them) and "command" (a function). With "on" SetOn(true)
    // runs first, then the flags, sounds and mask are set. One cacheable
    // image "image<i>" is made per non-empty picture name, for layers 0-2
    // (push) or 0-3 (toggle, radio); a missing or empty name repeats the
    // picture before it. The button then fits its children, and the layer
    // becomes kAllLayers so that children made later belong to every layer.
    void Init(TWindowStyle& style) override;
    // The base's, then SetState(0) (showing the look of state 0).
    void PostChildrenInit(TWindowStyle& style) override;
    // In state 0 the button captures the mouse; state 1.
    bool OnMouseDown(const TPoint& point) override;
    // In state 1 a release inside the clickable area presses the button;
    // then state 2 when the button is still shown, else OnMouseLeave. Always
    // handled.
    bool OnMouseUp(const TPoint& point) override;
    // Outside the clickable area: not handled (after OnMouseLeave). In state
    // 0: state 2 and capture. Handled.
    bool OnMouseMove(const TPoint& point) override;
    // Releases the mouse unless in state 0; state 0; handled.
    bool OnMouseLeave() override;

    // Presses the button: the click sound (when it is shown), DoCommand,
    // then a radio button turns on and a toggle flips. True when the button
    // is still in the tree and its modal window is the top one; otherwise
    // OnMouseLeave and false.
    virtual bool Press();
    // The sound and look of a state change: entering state n from o plays
    // the sound of slot n when n differs from o, n is not 1 and o is not 3
    // (and the button is visible); the layer follows the type, state and on
    // flag.
    virtual void StateUpdate(EMouseState newState, EMouseState oldState);
    // Stores the state and calls StateUpdate(s, previous state).
    virtual void SetState(EMouseState state);

    // Runs the command. A close button first posts the close message for
    // its modal window (named with its "%8x" id) and sets the Lua global
    // gReturnValue to the button's name. The button-press message (type 3,
    // named after the button) goes to the button's parent (with send-to-
    // parent: to the parent of the top modal window). When the command took
    // the button out of the tree, the message is dropped (posted anyway
    // with send-to-parent) and the answer is true; otherwise it is posted
    // and the answer is false.
    bool DoCommand();
    // Sets the on flag; a radio button turned on turns the other buttons of
    // its group off. Refreshes the look and invalidates the screen.
    void SetOn(bool on);
    bool IsOn() const { return (mButtonFlags & kOn) != 0; }
    // Deletes the previous command and takes this one over (null: none).
    void SetCommand(Action* command);
    Action* GetCommand() const { return mCommand; }
    // The sound of a state's slot (0 back to normal, 1 click, 2 rollover):
    // TSound::Get(name, true, 0). Other states are ignored.
    void SetSound(EMouseState state, str name);
    boost::shared_ptr<TSound> GetSound(EMouseState state) const;
    // The clickable area from a picture's pixels: a pixel whose red, green
    // and blue are all 19 or less is not clickable. Nothing without a
    // texture or when it cannot be locked (the previous mask stays).
    void SetClickMask(boost::shared_ptr<TTexture> texture);
    // The text of the descendant "label" when it is a TText, else "".
    str GetLabel();
    // SetText on the descendant "label" when it is a TText.
    void SetLabel(str label);
    // True (after OnMouseLeave) when the point (client coordinates) lies
    // outside the clickable area; false inside.
    bool ReleaseCapture(const TPoint& point);
    // The button and every window up to and including its modal window are
    // visible.
    bool IsShownInModal() const;

    unsigned GetType() const { return mState & 0x0Fu; }
    void SetType(unsigned type) { mState = static_cast<uint8_t>((mState & 0xF0u) | (type & 0x0Fu)); }
    EMouseState GetMouseState() const { return static_cast<EMouseState>((mState >> 4) & 0x7u); }
    bool IsSendToParent() const { return (mState & 0x80u) != 0; }
    void SetSendToParent(bool on) { mState = static_cast<uint8_t>(on ? (mState | 0x80u) : (mState & 0x7Fu)); }
    uint8_t GetButtonFlags() const { return mButtonFlags; }
    // Sets or clears kClose, kDefault or kCancel (kOn through SetOn).
    void SetButtonFlag(EButtonFlags flag, bool on);
    bool IsClose() const { return (mButtonFlags & kClose) != 0; }
    bool IsDefault() const { return (mButtonFlags & kDefault) != 0; }
    bool IsCancel() const { return (mButtonFlags & kCancel) != 0; }

private:
    void StoreState(EMouseState state) {
        mState = static_cast<uint8_t>((mState & 0x8Fu) | ((static_cast<unsigned>(state) & 0x7u) << 4));
    }
    // The parent chain ends at the window manager's root screen.
    bool IsInTree() const;

    uint8_t mState = 0;
    uint8_t mButtonFlags = 0;
    Action* mCommand = nullptr;
    boost::shared_ptr<TSound> mSounds[3];
    std::vector<TColor32> mClickMask;
    unsigned mMaskWidth = 0;
    unsigned mMaskHeight = 0;
};

#endif  // GK_CORE_UI_BUTTON_H
