#include "kit/control/rdisablebutton.h"

#include <lua.hpp>

#include "core/script/luafunction.h"
#include "core/ui/windowstyle.h"
#include "kit/control/rdisablebuttonaction.h"

TWindow* RDisableButtonDynamicCreate() { return new RDisableButton; }

RDisableButton::RDisableButton() {}

RDisableButton::~RDisableButton() { delete mCommand; }

TWindowClassId RDisableButton::ClassId() { return FactoryId(&RDisableButtonDynamicCreate); }

const char* RDisableButton::GetTypeName() { return "RDisableButton"; }

bool RDisableButton::IsKindOf(TWindowClassId id) { return id == ClassId() || TButton::IsKindOf(id); }

void RDisableButton::PostChildrenInit(TWindowStyle& style) {
    TButton::PostChildrenInit(style);
    if (TLuaFunction* command = style.GetFunction("command")) {
        command->Push();
        const bool isFunction = lua_isfunction(command->GetState(), -1);
        lua_pop(command->GetState(), 1);
        if (isFunction) {
            delete mCommand;
            mCommand = command;
            SetCommand(new RDisableButtonAction);
        } else {
            delete command;
        }
    }
    if (style.GetBool("disabled", false)) {
        ToggleState(true);
    }
}

void RDisableButton::ToggleState(bool disabled) {
    mDisabled = disabled;
    if (disabled) {
        SetCurrentLayer(kDisabledLayer);
    } else {
        StateUpdate(GetMouseState(), kStateNormal);
    }
}

void RDisableButton::StateUpdate(EMouseState newState, EMouseState oldState) {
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
    SetCurrentLayer(mDisabled ? kDisabledLayer : 1);
    return true;
}

void RDisableButton::ShowHoverOrDisabled() {
    if (GetType() == kPush || GetType() == kRadio) {
        SetCurrentLayer(mDisabled ? kDisabledLayer : 2);
    }
}

bool RDisableButton::OnMouseUp(const TPoint& point) {
    if (!mDisabled) {
        TButton::OnMouseUp(point);
    }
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
