/*
 * Turns hover, selection and disabling into named states of one asset and reports clicks to the
 * hosting window. The mouse handlers, SetSelected and SetDisabled choose a state from the button's
 * flags and hand it to SwitchState with a fallback. LoadFromTable makes the caption and
 * SwitchAsset places it against the button; until a definition is loaded there is no caption and
 * SetText does nothing.
 */
#include "game/scene/vbutton.h"

#include "core/ui/message.h"
#include "core/ui/windowmanager.h"
#include "game/app/vsoundmanager.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritewindow.h"
#include "game/scene/vtextsprite.h"

boost::shared_ptr<VButton> VButton::Create(int id, str name) {
    return boost::static_pointer_cast<VButton>((new VButton(id, name))->GetRef());
}

VButton::VButton(int id, str name)
    : VObject(str::getFormatted("%s_%i", name.c_str(), id), "vbutton", 0), mButtonId(id) {
    mClickable = true;
}

VButton::~VButton() {}

void VButton::Draw(const TDrawSpec& spec, int depth) { VObject::Draw(spec, depth); }

void VButton::LoadFromTable(boost::shared_ptr<VLuaStyle> definition) {
    if (definition && definition->Exists()) {
        // The id and type keep their current values when the keys are absent, whereas the scale
        // goes back to 1 and the sound to empty, so a reload without those two resets them.
        mButtonId = definition->GetNumber<int>("id", mButtonId, 0);
        mButtonType = definition->GetNumber<int>("type", mButtonType, 0);
        mButtonScale = definition->GetNumber<float>("scale", 1.0f, 0);
        mSound = definition->GetString("sound", str(), -1);
        SetScale(mButtonScale, mButtonScale);
        if (!mCaption) {
            mCaption = VTextSprite::Create();
            mCaption->SetLayer(2);
            AddChild(mCaption);
        }
        mCaption->LoadFromTable(definition);
        // Set after the caption's own load, so these flags win over whatever the definition gave
        // it.
        mCaption->SetFlags(5);
    }
    VObject::LoadFromTable(definition);
}

void VButton::SwitchAsset(str asset, str state, str fallback) {
    VObject::SwitchAsset(asset, state, fallback);
    if (!mCaption) {
        return;
    }
    const TRect rect = GetRect(TDrawSpec(TVec2(0, 0), 1, 1, 0), -1);
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    // With w 100 and h 40 a push button's caption is 100 by 40 at (-50, -20), over the button;
    // other types get 800 by 40 at (50, -20), starting at the right edge. Both placements take the
    // rectangle as centred on the origin.
    if (mButtonType == 0) {
        mCaption->SetSize(w, h);
        mCaption->SetPosition(TVec2(-0.5f * w, -0.5f * h));
    } else {
        mCaption->SetSize(800, h);
        mCaption->SetFlags(4);
        mCaption->SetPosition(TVec2(0.5f * w, -0.5f * h));
    }
}

void VButton::OnMouseEnter() {
    if (mPressed || mDisabled) {
        return;
    }
    if (mSelected) {
        SwitchState("on_over", "on");
    } else {
        SwitchState("over", "over");
    }
}

void VButton::OnMouseLeave() {
    if (mPressed || mDisabled) {
        return;
    }
    if (mSelected) {
        SwitchState("on", "default");
    } else {
        SwitchState("default", "default");
    }
}

void VButton::SetText(str text) {
    if (mCaption) {
        mCaption->SetText(text);
    }
}

// While disabled, the mouse handlers return without switching, so enabling picks the look anew
// from mSelected and mHover. If mHover is set by then, an unselected button goes straight to
// "over".
void VButton::SetDisabled(bool disabled) {
    if (disabled == mDisabled) {
        return;
    }
    mDisabled = disabled;
    mClickable = !disabled;
    if (disabled) {
        SwitchState("disabled", "default");
    } else if (mSelected) {
        if (mHover) {
            SwitchState("on_over", "over");
        } else {
            SwitchState("on", "default");
        }
    } else if (mHover) {
        SwitchState("over", "default");
    } else {
        SwitchState("default", "default");
    }
}

void VButton::SetSelected(bool selected) {
    if (selected == mSelected) {
        return;
    }
    mSelected = selected;
    if (mHover) {
        if (selected) {
            SwitchState("on_over", "on");
        } else {
            SwitchState("over", "default");
        }
    } else if (selected) {
        SwitchState("on", "default");
    } else {
        SwitchState("default", "default");
    }
}

void VButton::OnClick() {
    if (mDisabled) {
        return;
    }
    // Flipped before the message is posted, so a handler that asks IsSelected sees the new value.
    if (mButtonType == 1 || mButtonType == 2) {
        SetSelected(!mSelected);
    }
    if (mSound.length() != 0 && gSoundManager) {
        gSoundManager->PlaySFX(mSound, false);
    }
    TWindowManager* windows = TWindowManager::GetInstance();
    if (!windows) {
        return;
    }
    boost::shared_ptr<VSpriteManager> manager = GetManager();
    TWindow* target = manager ? manager->GetParentWindow() : nullptr;
    windows->PostWindowMessage(new TMessage(TMessage::kButtonPress, mName, target));
}
