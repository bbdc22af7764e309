/*
 * Passes clicks and pointer moves on to the owning machine, and swaps the button between a resting
 * picture and an icon. Init builds the pictures and so has to run after SetUpgraded, which strips
 * them together with their fades. Hovering and leaving both end in SwapVisual, which starts two
 * opposite fades; Update then polls them and hides the picture that has faded out. mShowIcon
 * records which picture is wanted, and both methods decide by it.
 */
#include "game/machines/vmachinebutton.h"

#include "core/render/drawspec.h"
#include "game/machines/vmachine.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vhoverglow.h"

const char* const VMachineButton::kClickSound = "audio/sfx/buttonclick.ogg";

namespace {

const unsigned int kFadeMs = 300;
const unsigned int kHoverMs = 500;

// The alpha a fade had reached, or `none` without one.
float Reached(const boost::shared_ptr<VAlphaEffect>& fade, float none) {
    return fade ? fade->GetAlpha() : none;
}

}  // namespace

boost::shared_ptr<VMachineButton> VMachineButton::Create(boost::shared_ptr<VMachine> machine) {
    boost::shared_ptr<VMachineButton> button = (new VMachineButton(machine))->GetCast<VMachineButton>();
    button->AddEffect(VHoverGlow::Create(0.05f, true, true, true));
    return button;
}

// The machine is held weakly, so the button does not keep it alive; click, enter and leave lock it
// first and skip the call when it is gone.
VMachineButton::VMachineButton(boost::shared_ptr<VMachine> machine)
    : VButton(0, str()), mMachine(machine), mUpgraded(false), mShowIcon(false) {
    mType = "machine button";
    SetLayer(10);
}

VMachineButton::~VMachineButton() {}

void VMachineButton::Init() {
    const str icon = GetAttribute(str("icon"), str());
    mIcon = AddAssetLeaf(str("icon"), icon, 1);
    if (mIcon && icon == "dark") {
        mIcon->mDrawSpec.mTint = TColor(0.5f, 0.5f, 1.0f, 1.0f);
    }
    const str stripe = GetAttribute(str("stripe"), str());
    if (stripe.length() != 0) {
        mStripe = AddAssetLeaf(str("stripe"), stripe, 1);
        // With a stripe the icon starts hidden and waits for a hover; without one it stays in
        // view.
        if (mIcon) {
            mIcon->SetVisible(false);
        }
    }
}

void VMachineButton::SetUpgraded(bool upgraded) {
    RemoveChildren();
    mIcon.reset();
    mStripe.reset();
    // The fades must go with the pictures: Update calls RemoveEffect on the picture of a set fade
    // without testing that the picture exists.
    mIconFade.reset();
    mStripeFade.reset();
    mShowIcon = false;
    SwitchAsset(str("button"), str("default"), str("default"));
    mUpgraded = upgraded;
    if (upgraded) {
        mDrawSpec.mTint = TColor(0.0f, 1.0f, 1.0f, 1.0f);
    }
}

void VMachineButton::OnClick() {
    PlaySound(str(kClickSound), false);
    if (boost::shared_ptr<VMachine> machine = mMachine.lock()) {
        machine->ChooseOption(GetButtonId());
    }
}

void VMachineButton::OnMouseEnter() {
    VButton::OnMouseEnter();
    if (boost::shared_ptr<VMachine> machine = mMachine.lock()) {
        machine->DoEvent(kSpriteMouseEnter, TPoint(0, 0), TDrawSpec(), -1);
    }
}

void VMachineButton::OnMouseLeave() {
    VButton::OnMouseLeave();
    if (boost::shared_ptr<VMachine> machine = mMachine.lock()) {
        machine->DoEvent(kSpriteMouseLeave, TPoint(0, 0), TDrawSpec(), -1);
    }
    SwapVisual(false);
}

void VMachineButton::OnMouseHover(unsigned int ms) {
    // Strictly more than 500: at 500 ms nothing happens, at 501 the icon comes in. Further calls
    // stop at the first test in SwapVisual.
    if (ms > kHoverMs) {
        SwapVisual(true);
    }
}

void VMachineButton::SwapVisual(bool showIcon) {
    if (mShowIcon == showIcon) {
        return;
    }
    mShowIcon = showIcon;
    if (!mIcon || !mStripe) {
        return;
    }
    mIcon->RemoveEffect(mIconFade);
    mStripe->RemoveEffect(mStripeFade);
    // The picture coming in starts from the alpha it had reached (0 when it
    // was not fading), the one going out from its own (1 when not fading).
    boost::shared_ptr<VObject> in = showIcon ? mIcon : mStripe;
    boost::shared_ptr<VObject> out = showIcon ? mStripe : mIcon;
    // References to the members, so the assignments below store the new fades. If the pointer
    // leaves when the icon has reached 0.4 and the stripe 0.6, the stripe returns from 0.6 and the
    // icon goes out from 0.4, without a jump.
    boost::shared_ptr<VAlphaEffect>& inFade = showIcon ? mIconFade : mStripeFade;
    boost::shared_ptr<VAlphaEffect>& outFade = showIcon ? mStripeFade : mIconFade;
    inFade = VAlphaEffect::Create(true, 1.0f, kFadeMs, Reached(inFade, 0.0f), 0);
    in->SetVisible(true);
    in->AddEffect(inFade);
    outFade = VAlphaEffect::Create(false, 1.0f, kFadeMs, Reached(outFade, 1.0f), 0);
    out->AddEffect(outFade);
}

void VMachineButton::Update(bool paused) {
    // A finished fade-out hides its picture (the icon fades out while the
    // stripe is wanted, and the other way round).
    if (mIconFade && !mShowIcon && !mIconFade->InProgress()) {
        mIcon->RemoveEffect(mIconFade);
        mIconFade.reset();
        mIcon->SetVisible(false);
    }
    if (mStripeFade && mShowIcon && !mStripeFade->InProgress()) {
        mStripe->RemoveEffect(mStripeFade);
        mStripeFade.reset();
        mStripe->SetVisible(false);
    }
    VSprite::Update(paused);
}
