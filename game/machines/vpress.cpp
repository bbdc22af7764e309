/*
 * Presses a bucket into a shaped chocolate, driven partly by timers and partly by the Lua scripts
 * of its own parts. OnArrival goes through BucketExchange, which puts a carried bucket on the
 * machine and calls ProcessChocolate; that adds the new layer, hides the chocolate and calls
 * Activate for the pour. OnResume then starts door, weight and wheel as step 2, the only step in
 * which the script calls drop and unlock are accepted. When the weight is done, OnResume counts
 * the shape and resets. The static helpers take the machine as an argument, so they work for other
 * machines too.
 */
#include "game/machines/vpress.h"

#include <new>

#include <lua.hpp>

#include "core/script/script.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vchocolatelayer.h"
#include "game/machines/voptionscan.h"
#include "game/machines/vshopplayer.h"
#include "game/scene/vspritemove.h"
#include "game/scene/vwipeeffect.h"

const char* const VPress::kDoorSound = "audio/sfx/barrel_trap_door.ogg";
const char* const VPress::kStampSound = "audio/sfx/stamp.ogg";

namespace {

// The upvalue of a bound script call: the machine, held weakly.
struct ScriptCall {
    boost::weak_ptr<VMachine> machine;
    void (*call)(VMachine&);
};

const char* const kScriptCallMeta = "gk.machinecall";

int CollectScriptCall(lua_State* L) {
    // Lua frees the block itself but knows nothing of C++ destructors; without this call the weak
    // pointer's count would never be released.
    static_cast<ScriptCall*>(lua_touserdata(L, 1))->~ScriptCall();
    return 0;
}

int RunScriptCall(lua_State* L) {
    ScriptCall* call = static_cast<ScriptCall*>(lua_touserdata(L, lua_upvalueindex(1)));
    // The machine may be gone (its sprite's script outlives it): nothing.
    if (call) {
        // The locked pointer keeps the machine alive until the call has returned.
        if (boost::shared_ptr<VMachine> machine = call->machine.lock()) {
            call->call(*machine);
        }
    }
    return 0;
}

// A second call in the same cycle, or one outside a cycle, does nothing.
void PressDrop(VMachine& machine) {
    // The cast holds because PressDrop is bound only in VPress::BindScript, which passes the press
    // itself.
    VPress& press = static_cast<VPress&>(machine);
    if (press.GetStep() == 2 && !press.HasDropped()) {
        press.Drop();
    }
}

void PressUnlock(VMachine& machine) {
    // Unlock clears the way for the player and plays the stamp sound, so it must run once per
    // cycle; the lock test turns a repeated script call away.
    if (machine.IsLocked() && machine.GetStep() == 2) {
        static_cast<VPress&>(machine).Unlock();
    }
}

void Show(const boost::shared_ptr<VObject>& part, bool visible) {
    if (part) {
        part->SetVisible(visible);
    }
}

}  // namespace

boost::shared_ptr<VPress> VPress::Create() { return (new VPress())->GetCast<VPress>(); }

VPress::VPress() : mPressOption(-1), mFillAnim("DoAnim_0"), mDropped(false) {}

VPress::~VPress() {}

void VPress::BindScriptCall(const boost::shared_ptr<VObject>& child, const char* name,
                            boost::weak_ptr<VMachine> machine, void (*call)(VMachine&)) {
    if (!child) {
        return;
    }
    TScript* script = child->GetScript();
    lua_State* L = script ? script->GetState() : nullptr;
    if (!L) {
        return;
    }
    // At most three slots are in use at once: the userdata, the metatable and the collector
    // function. The stack is back at its old height after lua_setglobal.
    lua_checkstack(L, 4);
    void* memory = lua_newuserdata(L, sizeof(ScriptCall));
    // Constructed in Lua's memory before the metatable is attached, so the collector never meets a
    // block without a live ScriptCall in it.
    new (memory) ScriptCall{machine, call};
    // Pushes the metatable either way but returns nonzero only when it was just created, so "__gc"
    // is set once per Lua state.
    if (luaL_newmetatable(L, kScriptCallMeta)) {
        lua_pushcfunction(L, CollectScriptCall);
        lua_setfield(L, -2, "__gc");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, RunScriptCall, 1);
    lua_setglobal(L, name);
}

void VPress::BindScript() {
    boost::weak_ptr<VMachine> self = GetCast<VMachine>();
    BindScriptCall(Part("anim_largeweight"), "unlock", self, &PressUnlock);
    BindScriptCall(Part("anim_door"), "drop", self, &PressDrop);
}

void VPress::Init() {
    ScanOptions(VOptionScan::kPress);
    BindScript();
}

void VPress::NewScript() { VMachine::NewScript(); }

void VPress::Update(bool paused) {
    VMachine::Update(paused);
    if (mStep == 2) {
        boost::shared_ptr<VObject> weight = Part("anim_largeweight");
        SetCurrentFrame(weight && weight->GetCurrentFrame() == kImpactFrame ? kStrikeFrame : kRestFrame);
    }
}

void VPress::Reset() {
    mFillAnim = "DoAnim_0";
    mPressOption = -1;
    // The copy is a child of the press, added by CopyBucketLayer, so it has to be removed here as
    // well as released.
    if (mBucketLayer) {
        RemoveChild(mBucketLayer);
        mBucketLayer.reset();
    }
    mBucketIcon.reset();
    SetCurrentFrame(kRestFrame);
    VMachine::Reset();
}

boost::shared_ptr<VChocolateLayer> VPress::CopyBucketLayer(VMachine& machine,
                                                           const boost::shared_ptr<VChocolate>& chocolate,
                                                           int spriteLayer) {
    boost::shared_ptr<VChocolateLayer> source = chocolate ? chocolate->GetLayer(kBucketLayer) : nullptr;
    if (!source) {
        return boost::shared_ptr<VChocolateLayer>();
    }
    boost::shared_ptr<VChocolateLayer> copy = VChocolateLayer::Create(kBucketLayer, kNoShape, -1);
    copy->SetSpriteLayer(spriteLayer);
    source->CopyTo(copy);
    copy->SetSpriteLayer(spriteLayer);
    machine.AddChild(copy);
    copy->AttachToAnchor(str("bucket"));
    return copy;
}

bool VPress::ProcessChocolate() {
    if (mSuspended || !mChocolate || !mChocolate->CanAddLayer(kChocolateLayer) || mOption < 0) {
        return false;
    }
    // The pressing drains a copy of the bucket layer; a chocolate without
    // one stays here, unpressed, for the player to take back.
    if (!mChocolate->GetLayer(kBucketLayer)) {
        return false;
    }
    // The shape is kept apart from mOption, because OnArrival can set mOption to -1 while a
    // pressing runs and OnResume still needs the shape for its count.
    mPressOption = mOption;
    mBucketLayer = CopyBucketLayer(*this, mChocolate, 1);
    mBucketIcon = mBucketLayer ? mBucketLayer->GetChildObject(str("icon")) : boost::shared_ptr<VSprite>();
    const int mix = mChocolate->GetMixOption();
    // Mix 2 gives "DoAnim_2", which the fill, the weight and the wheel all play.
    mFillAnim = str::getFormatted("DoAnim_%i", mix);
    mChocolate->AddLayer(static_cast<eChocolateType>(mPressOption), kChocolateLayer, mix);
    // Hidden while the copy of its bucket drains in its place; Unlock shows it again.
    mChocolate->SetVisible(false);
    mChocolate->AttachToAnchor(str("chocolate"));
    Activate();
    VValueManager::GetInstance()->AddToValue(str("chocolates_made_this_level"), 1, 0, false);
    return true;
}

void VPress::Activate() {
    VMachine::Activate();
    // Cleared for each cycle, since PressDrop ignores a drop while it is set and Reset leaves it
    // alone.
    mDropped = false;
    // A child whose asset or state changed since Init has a fresh script.
    BindScript();
    Show(Part("static_door"), true);
    Show(Part("static_largeweight"), true);
    Show(Part("static_wheel"), true);
    if (mBucketIcon) {
        mBucketIcon->AddEffect(VWipeEffect::Create(VWipeEffect::kWipeDown, false, kPourMs));
    }
    if (boost::shared_ptr<VObject> fill = RequiredPart(str("anim_fill"))) {
        fill->SetVisible(true);
        fill->Play(mFillAnim, false, false, 0);
    }
    // The same 300 ms as the wipe of the bucket icon, so the door opens when the bucket looks
    // empty.
    Suspend(kPourMs);
}

bool VPress::OnResume() {
    if (mStep <= 0) {
        return true;
    }
    if (mStep == 1) {
        // Set before the animations start, because drop and unlock calls from their scripts are
        // ignored in any other step.
        mStep = 2;
        Show(Part("static_largeweight"), false);
        Show(Part("static_wheel"), false);
        Show(Part("static_door"), false);
        if (boost::shared_ptr<VObject> door = RequiredPart(str("anim_door"))) {
            door->SetVisible(true);
            door->Play(str("DoDoor"), false, false, 0);
        }
        boost::shared_ptr<VObject> weight = RequiredPart(str("anim_largeweight"));
        for (const boost::shared_ptr<VObject>& part : {weight, RequiredPart(str("anim_wheel"))}) {
            if (part) {
                part->SetVisible(true);
                part->Play(mFillAnim, false, false, 0);
            }
        }
        // Only the weight is waited for; the door and the wheel do not decide when the cycle ends.
        WaitFor(weight);
        return false;
    }
    // A weight whose script never called unlock(): the stamp counts as
    // landed, so the chocolate is never handed over invisible.
    if (mLocked) {
        Unlock();
    }
    // Counted before Reset, which puts mPressOption back to -1.
    if (mPressOption == kBar) {
        VValueManager::GetInstance()->AddToValue(str("num_bars"), 1, 0, true);
    } else if (mPressOption == kTruffle) {
        VValueManager::GetInstance()->AddToValue(str("num_truffles"), 1, 0, true);
    }
    Reset();
    return !mSuspended;
}

void VPress::OnArrival(boost::shared_ptr<VShopPlayer> player) {
    if (BucketExchange(*this, player, kChocolateLayer, 1)) {
        return;
    }
    mOption = -1;
    VMachine::OnArrival(player);
}

bool VPress::BucketExchange(VMachine& machine, boost::shared_ptr<VShopPlayer> player, eChocolateLayer layer,
                            int spriteLayer) {
    if (!player || machine.IsLocked()) {
        return false;
    }
    // A bucket may already be waiting from a visit without a chosen option; with one chosen since,
    // it is pressed now and the player's hands are left alone.
    if (machine.ProcessChocolate()) {
        return true;
    }
    int hand = -1;
    boost::shared_ptr<VChocolate> carried = player->GetObject<VChocolate>(kHandEither, &hand);
    if (!carried || !carried->CanAddLayer(layer)) {
        // The first lookup may return something that cannot take the layer, so the other hand is
        // tried. If it found the second hand, the first is next; in every other case, also with
        // hand still -1, the second is.
        const int other = hand == kHandSecond ? kHandFirst : kHandSecond;
        hand = -1;
        carried = player->GetObject<VChocolate>(other, &hand);
    }
    if (!carried || !carried->CanAddLayer(layer)) {
        return false;
    }
    // An unpressed chocolate keeps its place; the swap goes on only with an empty machine or a
    // finished chocolate.
    if (machine.GetChocolate() && !machine.IsProcessed()) {
        return false;
    }
    boost::shared_ptr<VChocolate> former = machine.DetachChocolate(true);
    // The hand is emptied before the former chocolate is given to the player, so there is room for
    // it.
    player->DetachObject(hand);
    machine.AttachChocolate(carried, spriteLayer, true);
    carried->AttachToAnchor(str("bucket"));
    if (former) {
        player->AttachObject(former);
    }
    // The result is ignored on purpose of the exchange: without a chosen option the bucket just
    // stays on the machine, and the arrival still counts as handled.
    machine.ProcessChocolate();
    return true;
}

void VPress::DropBucketLayer(VSprite& machine, const boost::shared_ptr<VChocolateLayer>& bucket) {
    if (bucket) {
        bucket->AddEffect(
            VSpriteMove::Create(bucket->GetPosition() + TVec2(0, kDropDistance), kDropMs, 0.0f, 0));
        bucket->AddEffect(VWipeEffect::Create(VWipeEffect::kWipeUp, false, kDropMs));
    }
    machine.PlaySound(str(kDoorSound), false);
}

void VPress::Drop() {
    // Set first, so that another drop call in this cycle is turned away by PressDrop.
    mDropped = true;
    DropBucketLayer(*this, mBucketLayer);
}

// Reached from the weight's script or, when that never called, from OnResume; both check the lock
// beforehand. It swaps the pouring picture for the finished chocolate.
void VPress::Unlock() {
    VMachine::Unlock();
    if (mChocolate) {
        mChocolate->SetVisible(true);
    }
    if (boost::shared_ptr<VObject> fill = Part("anim_fill")) {
        fill->SetVisible(false);
    }
    PlaySound(str(kStampSound), false);
}
