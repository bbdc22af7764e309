/*
 * Carries a chocolate through the work cycle that the concrete machines share. A chosen option is
 * stored and the click goes to the station; later OnArrival exchanges chocolates, and in the
 * subclasses ProcessChocolate calls Activate, which locks the machine and holds the station.
 * Subclasses move mStep on in OnResume, and Reset returns to idle and starts an option that is
 * still waiting. mOption, mProcessed, mLocked and mStep together describe the cycle, so change
 * them with all these methods in mind. ScanOptions ties buttons and looks to the player's
 * upgrades.
 */
#include "game/machines/vmachine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/base/debug.h"
#include "core/render/drawspec.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vdelivery.h"
#include "game/machines/vdrink.h"
#include "game/machines/vinfuse.h"
#include "game/machines/vingredient.h"
#include "game/machines/vmachinebutton.h"
#include "game/machines/vmixer.h"
#include "game/machines/voptionscan.h"
#include "game/machines/vpress.h"
#include "game/machines/vsauce.h"
#include "game/machines/vshopfloor.h"
#include "game/machines/vshopplayer.h"
#include "game/machines/vshopservices.h"
#include "game/machines/vstation.h"
#include "game/machines/vtopping.h"
#include "game/scene/vhoverglow.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vstyleentries.h"

const char* const VMachine::kDropSound = "audio/sfx/pickup_drop.ogg";

namespace {

// Compares just the prefix's length: "anim_top1" begins with "anim_", while the shorter "anim"
// does not.
bool Begins(const str& name, const char* prefix) {
    const std::string text(name.c_str());
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

}  // namespace

boost::shared_ptr<VMachine> VMachine::Create(eStationType type) {
    switch (type) {
        case kStationMixer:
            return VMixer::Create();
        case kStationIngredient:
            return VIngredient::Create();
        case kStationPress:
            return VPress::Create();
        case kStationTopping:
            return VTopping::Create();
        case kStationSauce:
            return VSauce::Create();
        case kStationInfuser:
            return VInfuse::Create();
        case kStationDrink:
            return VDrink::Create();
        case kStationDelivery:
            return VDelivery::Create();
        default:
            return Create();
    }
}

boost::shared_ptr<VMachine> VMachine::Create() { return (new VMachine())->GetCast<VMachine>(); }

// An mOption of -1 means no choice, and values from 0 up count as one. Step 0 is idle; work counts
// from step 1.
VMachine::VMachine()
    : VSuspendable(str(), str()),
      mOption(-1),
      mUnlocked(false),
      mProcessed(false),
      mNumSelections(0),
      mStep(0),
      mLocked(false),
      mFrameDelay(30.0f),
      mInitDone(false) {
    mSpriteLayer = 7;
    mClickable = true;
}

VMachine::~VMachine() {}

boost::shared_ptr<VMachineButton> VMachine::GetButton(const str& key) const {
    ButtonMap::const_iterator it = mButtons.find(key);
    return it == mButtons.end() ? boost::shared_ptr<VMachineButton>() : it->second;
}

boost::shared_ptr<VObject> VMachine::Part(const char* name) const { return GetChildObject(str(name)); }

boost::shared_ptr<VObject> VMachine::RequiredPart(const str& name) const {
    boost::shared_ptr<VObject> part = GetChildObject(name);
    if (!part) {
        WriteDbg("machine \"%s\": definition error: no child \"%s\"", GetName().c_str(), name.c_str());
    }
    return part;
}

boost::shared_ptr<VMachineButton> VMachine::RequiredButton(const str& key) const {
    boost::shared_ptr<VMachineButton> button = GetButton(key);
    if (!button) {
        WriteDbg("machine \"%s\": definition error: no selection \"%s\"", GetName().c_str(), key.c_str());
    }
    return button;
}

void VMachine::WaitFor(boost::shared_ptr<VSprite> sprite) {
    if (sprite) {
        SuspendWhilePlaying(sprite);
    } else {
        // Some hold is needed even without a sprite, because the next step runs when a hold ends.
        // Without it a locked machine would stay at its step.
        Suspend(1);
    }
}

// Negative delays become 0 before the cast, since converting a negative float to unsigned is
// undefined. Fractions are cut off, so 28.8 gives 28.
void VMachine::ApplyFrameDelay(float ms) { SetDelay(static_cast<unsigned int>(std::max(0.0f, ms)), true); }

void VMachine::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    DetachChocolate(true);

    // Buttons are matched by key so that a reload keeps existing objects. With old keys button1
    // and button2 and new keys button2 and button3, button2 is reused, button3 is created, and
    // button1 stays in old and is removed below.
    ButtonMap old;
    old.swap(mButtons);
    mNumSelections = 0;
    if (style && style->Exists()) {
        boost::shared_ptr<VLuaStyle> selections = style->GetStyle("selections", 0);
        ForEachStyleEntry(selections, [&](const str& key, boost::shared_ptr<VLuaStyle> entry) {
            ++mNumSelections;
            boost::shared_ptr<VMachineButton> button;
            ButtonMap::iterator found = old.find(key);
            if (found != old.end()) {
                button = found->second;
                old.erase(found);
            } else {
                button = VMachineButton::Create(GetCast<VMachine>());
                AddChild(button);
            }
            button->LoadFromTable(entry);
            button->Init();
            // Hidden until ScanOptions shows the buttons whose upgrades are active.
            button->SetVisible(false);
            mButtons[key] = button;
        });
    }
    // Buttons no longer named by the definition leave the machine.
    for (const auto& button : old) {
        RemoveChild(button.second);
    }

    // Old effects go first, or each reload would add one more glow.
    CancelEffects();
    boost::shared_ptr<VHoverGlow> glow = VHoverGlow::Create(0.15f, true, true, true);
    AddEffect(glow);
    // The machine's glow is taken off the option buttons.
    for (const auto& button : mButtons) {
        button.second->RemoveEffect(glow);
    }

    VObject::LoadFromTable(style);
}

void VMachine::Init() {
    // Runs its body once. Subclasses call ScanOptions on every Init, so upgrades are read again
    // without resetting a machine that may be at work.
    if (mInitDone) {
        return;
    }
    mInitDone = true;
    VObject::Init();
    SwitchAsset(str("base"), str("default"), str("default"));
    Reset();
    ApplyFrameDelay(mFrameDelay);
    Preload(str("all"), str("all"), true);
}

void VMachine::SetStation(boost::shared_ptr<VStation> station) {
    mStation = station;
    mClickable = true;
    mLeaf = false;
}

void VMachine::OnClick() {
    // The station is held weakly, so a click after it is gone does nothing.
    if (boost::shared_ptr<VStation> station = mStation.lock()) {
        station->OnMachineClick(GetName());
    }
}

void VMachine::ChooseOption(int option) {
    // A machine at work ignores the choice, but the click event still goes out. The option is used
    // later, on arrival or at the next Reset.
    if (!mLocked) {
        mOption = option;
    }
    DoEvent(kSpriteClick, TPoint(0, 0), TDrawSpec(), -1);
}

void VMachine::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    if (!mChocolate || mLocked || !player) {
        return;
    }
    // A chocolate may need more than one hand; if too few are free it stays on the machine.
    if (player->NumHandsFree() < mChocolate->GetHands()) {
        return;
    }
    player->AttachObject(DetachChocolate(true));
}

bool VMachine::AttachChocolate(boost::shared_ptr<VChocolate> chocolate, int layer, bool playSound) {
    // A newly placed chocolate counts as unworked, which allows a waiting option to be applied to
    // it at the next Reset.
    mProcessed = false;
    if (!chocolate || (mChocolate && mChocolate != chocolate)) {
        return false;
    }
    mChocolate = chocolate;
    chocolate->SetSpriteLayer(layer);
    AddChild(chocolate);
    chocolate->AttachToAnchor(str("chocolate"));
    if (playSound) {
        PlaySound(str(kDropSound), false);
    }
    return true;
}

boost::shared_ptr<VChocolate> VMachine::DetachChocolate(bool playSound) {
    mProcessed = false;
    // The local pointer keeps the chocolate alive after the machine lets go of it, so the caller
    // receives it intact.
    boost::shared_ptr<VChocolate> chocolate = mChocolate;
    if (!chocolate) {
        return chocolate;
    }
    RemoveChild(chocolate);
    mChocolate.reset();
    if (playSound) {
        PlaySound(str(kDropSound), false);
    }
    return chocolate;
}

bool VMachine::ProcessChocolate() { return false; }

void VMachine::Activate() {
    for (const auto& child : GetChildObjects()) {
        if (Begins(child.first, "static_")) {
            child.second->SetVisible(false);
        }
    }
    const bool steam = VShopServices::UpgradeActive(str("kSteam1"), str("gameplay"));
    mPlayAnim = "DoAnim";
    mReverseAnim = "Reverse";
    // The steam upgrade shortens each frame by a tenth: a delay of 30 ms becomes 27 ms. It is
    // computed from mFrameDelay each time, so the reduction does not add up over cycles.
    ApplyFrameDelay(steam ? mFrameDelay * 0.9f : mFrameDelay);
    if (boost::shared_ptr<VStation> station = mStation.lock()) {
        // The station stays held until Unlock calls its Reset.
        station->Suspend(0);
    }
    mStep = 1;
    mLocked = true;
    // Marks this chocolate as worked, so that Reset does not process it a second time. Clearing
    // the option makes room for a choice made after the unlock.
    mProcessed = true;
    mOption = -1;
}

void VMachine::Unlock() {
    // Reset calls this on idle machines too; the early return keeps the station from being reset
    // without a lock to end.
    if (!mLocked) {
        return;
    }
    mLocked = false;
    if (boost::shared_ptr<VStation> station = mStation.lock()) {
        station->Reset();
    }
}

void VMachine::Reset() {
    mStep = 0;
    Unlock();
    // The hold ends without another OnResume.
    mSuspended = false;
    VSuspendable::Reset();
    for (const auto& child : GetChildObjects()) {
        child.second->SetLeaf(true);
        if (Begins(child.first, "anim_")) {
            child.second->SetVisible(false);
            child.second->Stop(true);
        } else if (Begins(child.first, "static_")) {
            child.second->SetVisible(true);
        }
    }
    // This must come last. ProcessChocolate may start a new cycle that shows animations, locks and
    // suspends, and the code above would undo all of that. mProcessed is false here if a chocolate
    // was attached or detached since the last work began.
    if (mOption >= 0 && !mProcessed) {
        ProcessChocolate();
    }
}

bool VMachine::OnResume() {
    // The plain machine has a single step, so the end of its hold is the end of the work. Machines
    // with more steps override this.
    Reset();
    return true;
}

void VMachine::Update(bool paused) {
    // A decayed chocolate is removed without the drop sound. The call is virtual, so the infuser
    // can also free one riding its working top.
    if (mChocolate && mChocolate->HasDecayed()) {
        DetachChocolate(false);
    }
    VSuspendable::Update(paused);
}

int VMachine::GetWhichHand(boost::shared_ptr<VShopPlayer> player, eChocolateLayer layer) {
    if (!player) {
        return -1;
    }
    int firstHand = -1;
    boost::shared_ptr<VChocolate> first = player->GetObject<VChocolate>(kHandEither, &firstHand);
    int secondHand = -1;
    boost::shared_ptr<VChocolate> second =
        player->GetObject<VChocolate>(firstHand == kHandSecond ? kHandFirst : kHandSecond, &secondHand);
    if (!first) {
        firstHand = -1;
    }
    if (!second) {
        secondHand = -1;
    }
    // The same chocolate found twice (a two-handed one) is one chocolate.
    if (second && second == first) {
        second.reset();
        secondHand = -1;
    }
    // If one chocolate can take the layer, its hand is the answer. If both can, the open orders
    // decide.
    const bool secondTakes = second && second->CanAddLayer(layer);
    if (first && first->CanAddLayer(layer)) {
        if (!secondTakes) {
            return firstHand;
        }
        boost::shared_ptr<VShopFloor> floor = VShopFloor::Get();
        if (!floor) {
            return -1;
        }
        // An answer other than the first chocolate, an empty one included, selects the second
        // hand. Without a shop floor the tie cannot be settled and the result is -1.
        return floor->FindOrderWithLayer(first, second, layer, mOption) == first ? firstHand : secondHand;
    }
    return secondTakes ? secondHand : -1;
}

void VMachine::ScanOptions(const VOptionScan& scan) {
    mUnlocked = false;
    // Without the services no option counts as unlocked, so the machine ends up hidden.
    if (VShopServices::Get()) {
        const str station("station");
        // Options count from 1 up to the number of selections, so LoadFromTable must have run
        // before. For i = 2, a format "kIngredient%i" asks for the upgrade "kIngredient2" and the
        // button key is "button2".
        for (int i = 1; i <= mNumSelections; ++i) {
            const bool active =
                VShopServices::UpgradeActive(str::getFormatted(scan.upgradeFormat, i), station);
            if (scan.visuals == VOptionScan::kTanks) {
                if (boost::shared_ptr<VObject> tank = GetChildObject(str::getFormatted("tank%i", i))) {
                    tank->SetVisible(active);
                }
            } else if (scan.visuals == VOptionScan::kIngredientTops && active) {
                static const char* const kTops[] = {"static_top1", "static_top2", "anim_top1", "anim_top2"};
                for (const char* name : kTops) {
                    if (boost::shared_ptr<VObject> top = Part(name)) {
                        top->SwitchAsset(str("anim"), str::getFormatted("upgrade%i", i), str("default"));
                    }
                }
            }
            const str key = str::getFormatted("button%i", i);
            // A missing button is reported if its option is unlocked or the scan demands every
            // button; otherwise it is skipped silently.
            const bool required = active || scan.buttons == VOptionScan::kEveryButton;
            boost::shared_ptr<VMachineButton> button = required ? RequiredButton(key) : GetButton(key);
            if (button) {
                button->SetVisible(active);
                button->SetUpgraded(
                    scan.qualityFormat &&
                    VShopServices::UpgradeActive(str::getFormatted(scan.qualityFormat, i), station));
                if (active || scan.buttons == VOptionScan::kInitEveryButton) {
                    button->Init();
                }
            }
            if (active) {
                mUnlocked = true;
            }
        }
    }
    // Endless mode initializes the machine even with nothing unlocked, but the line below still
    // hides it.
    if (mUnlocked || VShopFloor::EndlessMode()) {
        VMachine::Init();
    }
    SetVisible(mUnlocked);
}
