/*
 * A button whose disabled state is a flag laid over the base button's layer switching. Init
 * supplies the picture for layer 3, and PostChildrenInit binds the Lua command and applies the
 * starting state. The mouse handlers pass events to TButton first and pick the layer afterwards,
 * so their choice replaces whatever TButton showed.
 */
#include "kit/control/rdisablebutton.h"

#include <list>
#include <memory>

#include <lua.hpp>

#include "core/render/texture.h"
#include "core/script/luatable.h"
#include "core/ui/image.h"

#include "core/script/luafunction.h"
#include "core/ui/windowstyle.h"
#include "kit/control/rdisablebuttonaction.h"

TWindow* RDisableButtonDynamicCreate() { return new RDisableButton; }

RDisableButton::RDisableButton() {}

RDisableButton::~RDisableButton() { delete mCommand; }

TWindowClassId RDisableButton::ClassId() { return FactoryId(&RDisableButtonDynamicCreate); }

const char* RDisableButton::GetTypeName() { return "RDisableButton"; }

bool RDisableButton::IsKindOf(TWindowClassId id) { return id == ClassId() || TButton::IsKindOf(id); }

void RDisableButton::Init(TWindowStyle& style) {
    TButton::Init(style);
    if (GetType() != kPush) {
        return;  // toggle and radio buttons have their fourth layer already
    }
    std::unique_ptr<TLuaTable> graphics(style.GetTable("graphics"));
    if (!graphics) {
        return;
    }
    // Without it a disabled push button would show no picture at all.
    TWindow* look = nullptr;
    const str name = graphics->GetString(4.0, str(""));
    if (name.length() != 0) {
        TImage* image = new TImage(true);
        image->SetName(str("image3"));
        image->SetRotate(style.GetBool("rotate", false));
        image->SetTexture(TTexture::Get(name, 0), static_cast<float>(style.GetNumber("scale", 1.0)));
        // The flip flags are separate bits: horizontal is 1, vertical is 2, and both together give
        // 3.
        image->SetDrawFlags((style.GetBool("hflip", false) ? 1u : 0u) |
                            (style.GetBool("vflip", false) ? 2u : 0u));
        look = image;
    } else {
        const std::list<TWindow*> hover = GetLayer(2);
        // The front window of layer 2 is reused as it is, so no second image is created; an empty
        // layer 2 leaves the button without a disabled look.
        look = hover.empty() ? nullptr : hover.front();
    }
    if (look) {
        // Layer 3 is current during the adoption so that the picture lands there. All layers are
        // selected again before the button is fitted to its children.
        SetCurrentLayer(kDisabledLayer);
        AdoptChild(look, true);
        SetCurrentLayer(kAllLayers);
        FitToChildren();
    }
}

void RDisableButton::PostChildrenInit(TWindowStyle& style) {
    TButton::PostChildrenInit(style);
    if (TLuaFunction* command = style.GetFunction("command")) {
        // The value is pushed just to test its type, and the pop leaves the Lua stack as it was.
        command->Push();
        const bool isFunction = lua_isfunction(command->GetState(), -1);
        lua_pop(command->GetState(), 1);
        if (isFunction) {
            // The button owns its command, so an earlier one is freed before it is replaced.
            delete mCommand;
            mCommand = command;
            SetCommand(new RDisableButtonAction);
        } else {
            // Something other than a function is dropped here, and the existing command and action
            // stay in place.
            delete command;
        }
    }
    if (style.GetBool("disabled", false)) {
        ToggleState(true);
    }
}

void RDisableButton::ToggleState(bool disabled) {
    // The flag must change before StateUpdate runs, since StateUpdate reads it and would otherwise
    // keep showing layer 3 on enabling.
    mDisabled = disabled;
    if (disabled) {
        SetCurrentLayer(kDisabledLayer);
    } else {
        StateUpdate(GetMouseState(), kStateNormal);
    }
}

void RDisableButton::StateUpdate(EMouseState newState, EMouseState oldState) {
    // Moves and leaves reach TButton even while disabled; this guard keeps a state change made
    // there from altering the look.
    if (mDisabled) {
        SetCurrentLayer(kDisabledLayer);
        return;
    }
    TButton::StateUpdate(newState, oldState);
}

bool RDisableButton::OnMouseDown(const TPoint& point) {
    if (!mDisabled) {
        TButton::OnMouseDown(point);
    }
    // A disabled button still reports the press as handled, so it absorbs the click.
    SetCurrentLayer(mDisabled ? kDisabledLayer : 1);
    return true;
}

void RDisableButton::ShowHoverOrDisabled() {
    if (GetType() == kPush || GetType() == kRadio) {
        // Other button types keep the layer TButton chose.
        SetCurrentLayer(mDisabled ? kDisabledLayer : 2);
    }
}

bool RDisableButton::OnMouseUp(const TPoint& point) {
    if (!mDisabled) {
        TButton::OnMouseUp(point);
    }
    // The flag is read again after TButton has handled the release, so a button disabled by its
    // own command ends on layer 3 and not on the hover layer.
    ShowHoverOrDisabled();
    return true;
}

bool RDisableButton::OnMouseMove(const TPoint& point) {
    TButton::OnMouseMove(point);
    ShowHoverOrDisabled();
    return true;
}

bool RDisableButton::OnMouseLeave() {
    TButton::OnMouseLeave();
    if (GetType() == kPush) {
        SetCurrentLayer(mDisabled ? kDisabledLayer : 0);
    } else if (GetType() == kRadio) {
        SetCurrentLayer(mDisabled ? kDisabledLayer : (IsOn() ? 1 : 0));
    }
    return true;
}
