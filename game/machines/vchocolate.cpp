/*
 * Builds a chocolate out of child layer sprites, then compares, prices and ages it. mLayers is
 * indexed by layer kind (0 bucket, 1 ingredient, 2 chocolate, 3 infusion, 4 topping), and
 * mTopLayer decides what may come next. Mix and ingredient are first kept as plain option numbers;
 * the shaping step in AddLayer reads them to make further layers, so they must be set before it.
 * AddLayer does not consult CanAddLayer: that check is left to the caller.
 */
#include "game/machines/vchocolate.h"

#include "core/base/debug.h"
#include "core/render/texture.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolatevendor.h"
#include "game/machines/vshopservices.h"
#include "game/scene/valphaeffect.h"
#include "game/scene/vspriteeffect.h"

namespace {

// The index is the eChocolateType value, for GetTypeFromString and ToString alike, so the order
// must follow the enum.
const char* const kShapeNames[kNumChocolateTypes] = {"bar", "truffle", "novelty", "infusion"};
const char* const kMixNames[] = {"dark", "milk", "white"};

bool ValidSlot(int slot) { return slot >= 0 && slot < kNumChocolateLayers; }

// Both empty, or both filled with equal layers.
bool SlotsMatch(const boost::shared_ptr<VChocolateLayer>& a, const boost::shared_ptr<VChocolateLayer>& b) {
    if (!a || !b) {
        return !a && !b;
    }
    return a->Compare(b);
}

}  // namespace

int VChocolate::mChocCnt = 0;

eChocolateType VChocolate::GetTypeFromString(str name) {
    name.downcase();
    for (int shape = 0; shape < kNumChocolateTypes; ++shape) {
        const str base(kShapeNames[shape]);
        if (name == base || name == str("k") + base) {
            return static_cast<eChocolateType>(shape);
        }
    }
    return kNoShape;
}

boost::shared_ptr<VChocolate> VChocolate::Create(boost::shared_ptr<VChocolateVendor> vendor) {
    return (new VChocolate(vendor))->GetCast<VChocolate>();
}

VChocolate::VChocolate(boost::shared_ptr<VChocolateVendor> vendor)
    : VCarriable(1),
      mTopLayer(-1),
      mShape(kNoShape),
      mVendor(vendor),
      mIngredientOption(-1),
      mMixOption(-1),
      mFreshness(100.0f),
      mDecays(false) {
    ++mChocCnt;
    SetName(str::getFormatted("chocolate_%i", mChocCnt));
    SetType(str("chocolate"));
    SetLeaf(true);
    SetSpriteLayer(2);
    boost::shared_ptr<TTexture> texture = TTexture::Get(str("anim/transparent"));
    if (texture) {
        SetTexture(texture);
    }
}

VChocolate::~VChocolate() = default;

boost::shared_ptr<VChocolateLayer> VChocolate::GetLayer(int slot) const {
    return ValidSlot(slot) ? mLayers[slot] : boost::shared_ptr<VChocolateLayer>();
}

// A plain bucket (top 0) takes an ingredient, chocolate or an infusion; with an ingredient stirred
// in (top 1) only chocolate remains; a bar (top 2) can take a topping, and after that (top 4)
// nothing fits.
bool VChocolate::CanAddLayer(eChocolateLayer layer) {
    if (layer < 0) {
        return false;
    }
    if (layer <= kChocolateLayer) {
        return layer > mTopLayer;
    }
    if (layer == kInfusionLayer) {
        return mTopLayer <= 0;
    }
    return mTopLayer >= kChocolateLayer && layer > mTopLayer;
}

bool VChocolate::IsBucket() { return mTopLayer <= 1; }

int VChocolate::GetNumLayers() {
    int count = 0;
    for (int slot = 1; slot < kNumChocolateLayers; ++slot) {
        if (mLayers[slot]) {
            ++count;
        }
    }
    return count;
}

boost::shared_ptr<VChocolateLayer> VChocolate::AddLayer(eChocolateType shape, eChocolateLayer layer,
                                                        int option) {
    if (!mVendor) {
        return boost::shared_ptr<VChocolateLayer>();
    }
    boost::shared_ptr<VChocolateLayer> copy = mVendor->GetLayer(shape, layer, option);
    if (copy) {
        copy->Init();
        AddLayer(copy);
    }
    return copy;
}

void VChocolate::AddLayer(boost::shared_ptr<VChocolateLayer> layer) {
    if (!layer) {
        return;
    }
    const int kind = layer->GetLayer();
    if (!ValidSlot(kind)) {
        // A slot outside the chocolate: never indexes the layer array.
        WriteDbg("VChocolate::AddLayer: layer kind %d has no slot\n", kind);
        return;
    }
    std::map<int, TColor>::const_iterator tint = VChocolateLayer::mChocTint.find(kind);
    if (tint != VChocolateLayer::mChocTint.end()) {
        layer->SetTint(tint->second);
    }
    // The old sprite must leave the child list before its slot is overwritten; otherwise it would
    // remain a child with no slot pointing at it.
    if (mLayers[kind]) {
        RemoveChild(mLayers[kind]);
    }
    AddChild(layer);
    mLayers[kind] = layer;
    if (kind > mTopLayer) {
        mTopLayer = kind;
    }
    // Shaping calls back into AddLayer for the ingredient (kind 1) and, for an infusion, the
    // chocolate layer (kind 2). The latter passes through this block once more and replaces the
    // ingredient layer with a new copy; the recursion ends there, since kind 2 adds no infusion.
    // The top layer stays 3, as adding a lower kind does not reduce it.
    if (kind == kChocolateLayer || kind == kInfusionLayer) {
        const eChocolateType shape = layer->GetShape();
        if (mLayers[kBucketLayer]) {
            RemoveChild(mLayers[kBucketLayer]);
            mLayers[kBucketLayer].reset();
        }
        if (mIngredientOption >= 0) {
            AddLayer(shape, kIngredientLayer, mIngredientOption);
        }
        if (kind == kInfusionLayer && !mLayers[kChocolateLayer]) {
            AddLayer(shape, kChocolateLayer, mMixOption);
        }
        mShape = shape;
    }
}

void VChocolate::RemoveLayer(eChocolateLayer layer) {
    if (!ValidSlot(layer)) {
        return;
    }
    if (mLayers[layer]) {
        RemoveChild(mLayers[layer]);
        mLayers[layer].reset();
    }
    // With only chocolate (2) left under a removed topping (4), the top goes 4, 3, 2; with all
    // slots empty it stops at -1.
    while (mTopLayer >= 0 && !mLayers[mTopLayer]) {
        --mTopLayer;
    }
}

// Sets the top layer to 1 though slot 1 is still empty, which makes CanAddLayer refuse a second
// ingredient and an infusion. Call it on a bucket only: on a shaped chocolate it would lower the
// top layer.
void VChocolate::AddIngredient(int option) {
    mIngredientOption = option;
    mTopLayer = kIngredientLayer;
    if (!mLayers[kBucketLayer]) {
        return;
    }
    boost::shared_ptr<VObject> icon = mLayers[kBucketLayer]->GetChildObject(str("icon"));
    if (icon) {
        icon->AddAssetLeaf(str("overlay"), str::getFormatted("option_%i", option), 0);
    }
}

bool VChocolate::Compare(boost::shared_ptr<VChocolate> other) {
    if (!other) {
        return false;
    }
    for (int slot = 0; slot < kNumChocolateLayers; ++slot) {
        if (!SlotsMatch(other->mLayers[slot], mLayers[slot])) {
            return false;
        }
    }
    return true;
}

bool VChocolate::CompareWithLayer(boost::shared_ptr<VChocolate> other, eChocolateLayer layer, int option) {
    if (!other || option < 0 || layer < 1 || !ValidSlot(layer)) {
        return false;
    }
    // For a topping (4), slots 0 to 3 must match; what `other` holds in slot 4 itself is not
    // looked at.
    for (int slot = 0; slot < layer; ++slot) {
        if (!SlotsMatch(other->mLayers[slot], mLayers[slot])) {
            return false;
        }
    }
    return mLayers[layer] && mLayers[layer]->GetOption() == option;
}

float VChocolate::GetCost() {
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    const float price = values->GetReal(str("layer_price"), 0.0f);
    const float bonus = price * values->GetReal(str("layer_quality_modifier"), 1.0f);
    // The quality upgrade of each slot; the chocolate slot's option is its
    // mix, so an ordered chocolate (which has no machine-set mix) is priced
    // like the same chocolate made at the machines.
    static const char* const kQuality[kNumChocolateLayers] = {nullptr, "kIngredientQ%i", "kMixerQ%i",
                                                              "kInfusionQ%i", "kToppingQ%i"};
    float cost = 0.0f;
    // Slot 0 has no quality name, so the loop must start at 1. With a price of 10 and a modifier
    // of 0.5, a bar with an ingredient, where only the ingredient upgrade is active, costs 10 + 5
    // + 10 = 25.
    for (int slot = 1; slot < kNumChocolateLayers; ++slot) {
        if (!mLayers[slot]) {
            continue;
        }
        cost += price;
        const str name = str::getFormatted(kQuality[slot], mLayers[slot]->GetOption() + 1);
        if (VShopServices::UpgradeActive(name, str("station"))) {
            cost += bonus;
        }
    }
    return cost;
}

// Without a fade effect, freshness at 0 or below counts as decayed at once.
bool VChocolate::HasDecayed() { return mFreshness <= 0.0f && (!mFadeEffect || !mFadeEffect->InProgress()); }

void VChocolate::Update(bool paused) {
    const boost::shared_ptr<VSprite> keep = GetRef();
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    const float rate = values->GetReal(str("chocolate_decay_rate"), 0.0f);
    // The test for freshness above 0 keeps the fade and the decay count from starting again at the
    // next update. At a rate of 0.002 a full 100 lasts 50000 ms.
    if (!paused && !IsBucket() && mFreshness > 0.0f && rate > 0.0f && mDecays) {
        mFreshness -= static_cast<float>(GetElapsed()) * rate;
        if (mFreshness <= 0.0f) {
            mFadeEffect =
                VAlphaEffect::Create(false, 1.0f, values->GetUint(str("chocolate_fade_time"), 1000), -1, 0);
            AddEffect(mFadeEffect);
            values->AddToValue(str("decayed_this_level"), 1.0f, 0.0f, false);
        }
    }
    VCarriable::Update(paused);
}

void VChocolate::CancelEffects() {
    // The decay fade is taken off the table untouched and put back after.
    uint32_t id = 0;
    EffectTable::mapped_type kept;
    bool keep = false;
    if (mFadeEffect) {
        // The fade has to be out of the table before the base call, which works on what is left
        // there; a fade no longer in the table is not put back.
        EffectTable::iterator it = mEffects.find(mFadeEffect->GetId());
        if (it != mEffects.end()) {
            id = it->first;
            kept = it->second;
            keep = true;
            mEffects.erase(it);
        }
    }
    VCarriable::CancelEffects();
    if (keep) {
        mEffects[id] = kept;
    }
}

str VChocolate::ToString() {
    str text("(");
    if (mMixOption >= 0 && mMixOption < 3) {
        text += str(kMixNames[mMixOption]);
    }
    // Read from the option, not from slot 1, so the ingredient shows while the chocolate is still
    // a bucket.
    if (mIngredientOption >= 0) {
        text += str::getFormatted(",ingredient:%i", mIngredientOption);
    }
    if (mShape >= 0 && mShape < kNumChocolateTypes) {
        text += str(",") + str(kShapeNames[mShape]);
    }
    if (mLayers[kInfusionLayer]) {
        text += str::getFormatted(",filling:%i", mLayers[kInfusionLayer]->GetOption());
    }
    if (mLayers[kToppingLayer]) {
        text += str::getFormatted(",topping:%i", mLayers[kToppingLayer]->GetOption());
    }
    text += str(")");
    return text;
}
