// RDisableButton: a button that can be disabled. Disabled it shows its
// fourth layer (3, the disabled look), ignores presses and never runs its
// Lua command; enabled it behaves as a button whose command is run in the
// window script's screen flow.
//
// Style keys (PostChildrenInit, after TButton's): "command" (a Lua
// function run when the enabled button is pressed), "disabled" (false).
#ifndef GK_KIT_CONTROL_RDISABLEBUTTON_H
#define GK_KIT_CONTROL_RDISABLEBUTTON_H

#include "core/ui/button.h"

class TLuaFunction;

// The factory: a new RDisableButton.
TWindow* RDisableButtonDynamicCreate();

class RDisableButton : public TButton {
public:
    // The layer of the disabled look.
    static const int kDisabledLayer = 3;

    // Enabled, no command.
    RDisableButton();
    // Deletes the command.
    ~RDisableButton() override;

    static TWindowClassId ClassId();
    // "RDisableButton".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TButton::Init; a push button, which gets pictures for layers 0-2
    // only, also gets its disabled look: the fourth "graphics" picture in
    // layer 3, or (without one) the picture of layer 2 repeated there, as
    // missing pictures are repeated for the other layers.
    void Init(TWindowStyle& style) override;
    // TButton::PostChildrenInit; a "command" function becomes the command
    // (an RDisableButtonAction replaces the button's action); "disabled"
    // true disables the button.
    void PostChildrenInit(TWindowStyle& style) override;
    // Enabled: as a button, then the pressed layer. Disabled: layer 3.
    // Handled either way.
    bool OnMouseDown(const TPoint& point) override;
    // Enabled: as a button (a press runs the command); then a push or radio
    // button shows layer 2 (disabled: 3). Handled.
    bool OnMouseUp(const TPoint& point) override;
    // As a button; then a push or radio button shows layer 2 (disabled: 3).
    // Handled.
    bool OnMouseMove(const TPoint& point) override;
    // As a button; then a push button shows layer 0, a radio button its
    // on-state (1 on, 0 off); disabled: 3. Handled.
    bool OnMouseLeave() override;
    // Enabled: as a button (sounds and layers); disabled: layer 3 only.
    void StateUpdate(EMouseState newState, EMouseState oldState) override;

    // Disabled shows layer 3; enabled shows the layer of the current mouse
    // state.
    void ToggleState(bool disabled);
    bool IsDisabled() const { return mDisabled; }
    TLuaFunction* GetLuaCommand() const { return mCommand; }

private:
    // The layer for a push or radio button after a move or release.
    void ShowHoverOrDisabled();

    bool mDisabled = false;
    TLuaFunction* mCommand = nullptr;
};

#endif  // GK_KIT_CONTROL_RDISABLEBUTTON_H
