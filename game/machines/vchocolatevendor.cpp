/*
 * The vendor turns orders into chocolates by copying template layers. LoadFromTable fills the
 * templates, UpdateCapability derives what can be made, and the display methods record what is on
 * show. GetChocolate settles a shape first, then picks an option for each layer, where a displayed
 * value may displace the ordered one, and GetLayer makes each copy. Loading also wipes capability
 * and display lists, so both have to be filled again afterwards.
 */
#include "game/machines/vchocolatevendor.h"

#include "core/base/debug.h"
#include "core/platform/platform.h"
#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "game/app/vvaluemanager.h"
#include "game/machines/vchocolate.h"
#include "game/machines/vshopservices.h"
#include "game/scene/vluastyle.h"
#include "game/shop/vorderinfo.h"

namespace {

// Kept apart from -1 and -2, which already mean no shape and any shape in orders.
const int kAllShapes = -3;
const int kShapeItself = -1;

// The tuning value that weighs each display list.
const char* const kInfluenceNames[kNumChocolateLayers] = {
    "display_influence_mix", "display_influence_ingredient", "display_influence_shape",
    "display_influence_infusion", "display_influence_topping"};

bool ValidSlot(int kind) { return kind >= 0 && kind < kNumChocolateLayers; }

uint32_t Rand() { return TPlatform::GetInstance()->Rand(); }

// Requested with some option (-1 or more), or not at all (below -1).
bool Requested(int option) { return option >= VOrderInfo::kAnyOption; }

}  // namespace

// The weak self reference must be set here, because GetRef hands it to each chocolate the vendor
// creates. With the constructor private, outside code cannot skip this step.
boost::shared_ptr<VChocolateVendor> VChocolateVendor::Create() {
    boost::shared_ptr<VChocolateVendor> vendor(new VChocolateVendor());
    vendor->mRef = vendor;
    return vendor;
}

VChocolateVendor::VChocolateVendor() : mMaxLayers(3) {}

VChocolateVendor::~VChocolateVendor() = default;

void VChocolateVendor::ClearVendor() {
    mTemplates.clear();
    mCapability.clear();
    mCapabilityShapes.clear();
    mDisplay.clear();
}

void VChocolateVendor::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    ClearVendor();
    if (!style) {
        return;
    }
    TLuaObjectWrapper* key = nullptr;
    // The loop owns each value it receives and deletes it on both paths; the key is reused between
    // calls and deleted once after the loop.
    while (TLuaObjectWrapper* value = style->GetNext(&key)) {
        if (!value->IsTable()) {
            delete value;
            continue;
        }
        value->Push();
        TLuaTable* table = new TLuaTable(value->GetState());
        delete value;
        boost::shared_ptr<VLuaStyle> entry = VLuaStyle::Adopt(table, style);

        const int shape = entry->GetNumber<int>("barType", 0, -1);
        const int kind = entry->GetNumber<int>("layerType", 0, -1);
        const int option = entry->GetNumber<int>("option", 0, -1);
        if (!ValidSlot(kind)) {
            // No chocolate has a slot for it: such a template could never be
            // put on one.
            WriteDbg("VChocolateVendor: template (%d, %d, %d) has no layer slot, skipped\n", shape, kind,
                     option);
            continue;
        }
        // The -1 arguments are placeholders that LoadFromTable overwrites from the same entry. It
        // uses the same defaults as the reads above, so the layer's own fields agree with the map
        // keys it is stored under. A later entry with the same three numbers replaces the earlier
        // template.
        boost::shared_ptr<VChocolateLayer> layer = VChocolateLayer::Create(kNoLayer, kNoShape, -1);
        layer->LoadFromTable(entry);
        layer->Preload(str("all"), str("all"), true);
        mTemplates[shape][kind][option] = layer;
    }
    delete key;
}

// For all shapes the method calls itself once per real shape, so the recursion is one level deep.
// Removal searches with find rather than indexing, so switching off something never enabled
// creates no empty map entries.
void VChocolateVendor::UpdatePool(bool add, int shape, int layer, int option) {
    if (shape == kAllShapes) {
        for (int each = 0; each < kNumChocolateTypes; ++each) {
            UpdatePool(add, each, layer, option);
        }
        return;
    }
    // This test has to precede the range check below, which would otherwise reject -1 as an
    // invalid layer.
    if (layer == kShapeItself) {
        if (add) {
            mCapabilityShapes.insert(shape);
        } else {
            mCapabilityShapes.erase(shape);
        }
        return;
    }
    if (layer < kIngredientLayer || layer > kToppingLayer) {
        return;
    }
    if (add) {
        mCapability[shape][layer].insert(option);
        return;
    }
    CapabilityMap::iterator byShape = mCapability.find(shape);
    if (byShape == mCapability.end()) {
        return;
    }
    std::map<int, std::set<int>>::iterator byLayer = byShape->second.find(layer);
    if (byLayer != byShape->second.end()) {
        byLayer->second.erase(option);
    }
}

// Upgrade n of a family stands for option n - 1. With kMixer2 active, option 1 enters the
// chocolate layer's set for all four shapes; with it inactive, option 1 is erased from them.
// Because inactive upgrades are removed as well, the method can be run repeatedly without clearing
// first. Infusion options go only to the infusion shape, and kPress1 to kPress3 unlock shapes 0 to
// 2, leaving shape 3 to the separate call at the end.
void VChocolateVendor::UpdateCapability(bool) {
    const str station("station");
    const struct {
        const char* prefix;
        int layer;
        int shape;
    } families[] = {
        {"kMixer", kChocolateLayer, kAllShapes}, {"kIngredient", kIngredientLayer, kAllShapes},
        {"kTopping", kToppingLayer, kAllShapes}, {"kInfusion", kInfusionLayer, kInfusion},
        {"kPress", kShapeItself, kAllShapes},
    };
    for (const auto& family : families) {
        for (int n = 1; n <= 3; ++n) {
            const bool active =
                VShopServices::UpgradeActive(str::getFormatted("%s%i", family.prefix, n), station);
            if (family.layer == kShapeItself) {
                UpdatePool(active, n - 1, kShapeItself, 0);  // press n makes shape n - 1
            } else {
                UpdatePool(active, family.shape, family.layer, n - 1);
            }
        }
    }
    // The infuser's first upgrade also unlocks the infusion shape.
    UpdatePool(VShopServices::UpgradeActive(str("kInfusion1"), station), kInfusion, kShapeItself, 0);
}

void VChocolateVendor::SetMaxLayers(int count) { mMaxLayers = count < 1 ? 1 : (count > 3 ? 3 : count); }

// The three-layer threshold is tested first, so it wins when both are reached. With thresholds of
// 5 minutes for two layers and 10 for three, 7 minutes gives 2 and 12 gives 3.
void VChocolateVendor::UpdateMaxLayers(float minutes) {
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    if (minutes >= values->GetReal(str("endless_three_layers"), 0.0f)) {
        mMaxLayers = 3;
    } else if (minutes >= values->GetReal(str("endless_two_layers"), 0.0f)) {
        mMaxLayers = 2;
    } else {
        mMaxLayers = 1;
    }
}

// Two lists do not hold the option of the slot they are numbered after: list 0 takes the mix,
// since buckets are turned away here, and list 2 takes the shape instead of the chocolate layer's
// option. The lists are sets, so a value shown by several chocolates is no likelier to be drawn
// than one shown once.
void VChocolateVendor::AddDisplayChocolate(boost::shared_ptr<VChocolate> chocolate) {
    if (!chocolate || chocolate->IsBucket()) {
        return;
    }
    mDisplay[kBucketLayer].insert(chocolate->GetMixOption());
    for (int slot = kIngredientLayer; slot < kNumChocolateLayers; ++slot) {
        boost::shared_ptr<VChocolateLayer> layer = chocolate->GetLayer(slot);
        if (!layer) {
            continue;
        }
        mDisplay[slot].insert(slot == kChocolateLayer ? static_cast<int>(chocolate->GetShape())
                                                      : layer->GetOption());
    }
}

// Values are read from the chocolate as it is at this moment, so it must be called before the
// chocolate's layers, shape or mix change, or the wrong entries are erased.
void VChocolateVendor::RemoveDisplayChocolate(boost::shared_ptr<VChocolate> chocolate) {
    if (!chocolate || chocolate->IsBucket()) {
        return;
    }
    mDisplay[kBucketLayer].erase(chocolate->GetMixOption());
    for (int slot = kIngredientLayer; slot < kNumChocolateLayers; ++slot) {
        boost::shared_ptr<VChocolateLayer> layer = chocolate->GetLayer(slot);
        if (!layer) {
            continue;
        }
        mDisplay[slot].erase(slot == kChocolateLayer ? static_cast<int>(chocolate->GetShape())
                                                     : layer->GetOption());
    }
}

void VChocolateVendor::ClearDisplayChocolates() { mDisplay.clear(); }

// An empty set would mean a modulo by zero, which is why callers test for emptiness first. For {0,
// 2, 5} and a random number of 7, 7 % 3 is 1 and the result is 2.
int VChocolateVendor::RandomMember(const std::set<int>& members) {
    std::set<int>::const_iterator it = members.begin();
    std::advance(it, Rand() % members.size());
    return *it;
}

int VChocolateVendor::GetDisplayInfluence(eChocolateLayer category, int fallback) {
    if (!ValidSlot(category)) {
        return fallback;
    }
    DisplayMap::const_iterator list = mDisplay.find(category);
    if (list == mDisplay.end() || list->second.empty()) {
        return fallback;
    }
    // The roll runs from 0 to 100 inclusive and a tie counts as a win. A weight of 50 therefore
    // wins on 51 of 101 rolls, a weight of 100 always wins, and a weight of 0 still wins on a roll
    // of 0. A win draws a second random number to choose the member.
    const float roll = static_cast<float>(Rand() % 101);
    const float weight = VValueManager::GetInstance()->GetReal(str(kInfluenceNames[category]), 0.0f);
    return weight >= roll ? RandomMember(list->second) : fallback;
}

VChocolateLayer* VChocolateVendor::FindTemplate(int shape, int layer, int option) const {
    TemplateMap::const_iterator byShape = mTemplates.find(shape);
    if (byShape == mTemplates.end()) {
        return nullptr;
    }
    std::map<int, std::map<int, boost::shared_ptr<VChocolateLayer>>>::const_iterator byLayer =
        byShape->second.find(layer);
    if (byLayer == byShape->second.end()) {
        return nullptr;
    }
    std::map<int, boost::shared_ptr<VChocolateLayer>>::const_iterator byOption = byLayer->second.find(option);
    return byOption == byLayer->second.end() ? nullptr : byOption->second.get();
}

const std::set<int>* VChocolateVendor::FindCapability(int shape, int layer) const {
    CapabilityMap::const_iterator byShape = mCapability.find(shape);
    if (byShape == mCapability.end()) {
        return nullptr;
    }
    std::map<int, std::set<int>>::const_iterator byLayer = byShape->second.find(layer);
    return byLayer == byShape->second.end() ? nullptr : &byLayer->second;
}

// The template itself is never handed out, so changes to the returned layer's identity or tint do
// not reach later copies. Init runs after CopyTo so that it sees the copied state rather than the
// placeholder values.
boost::shared_ptr<VChocolateLayer> VChocolateVendor::GetLayer(eChocolateType shape, eChocolateLayer layer,
                                                              int option) {
    VChocolateLayer* source = FindTemplate(shape, layer, option);
    if (!source) {
        return boost::shared_ptr<VChocolateLayer>();
    }
    boost::shared_ptr<VChocolateLayer> copy = VChocolateLayer::Create(kNoLayer, kNoShape, -1);
    source->CopyTo(copy);
    copy->Init();
    return copy;
}

boost::shared_ptr<VChocolateLayer> VChocolateVendor::GetRandomLayer(eChocolateType shape,
                                                                    eChocolateLayer layer, bool) {
    // The chocolate layer's option is its mix, shown in display list 0.
    const eChocolateLayer category = layer == kChocolateLayer ? kBucketLayer : layer;
    // A displayed option is taken without checking that it can be made now; only the fallback
    // draws from the capability set. If neither yields an option, the lookup runs with -1 and
    // comes back empty unless a template was loaded under that number.
    int option = GetDisplayInfluence(category, -1);
    if (option < 0) {
        const std::set<int>* makeable = FindCapability(shape, layer);
        option = makeable && !makeable->empty() ? RandomMember(*makeable) : -1;
    }
    return GetLayer(shape, layer, option);
}

boost::shared_ptr<VChocolate> VChocolateVendor::GetEmptyChocolate(int option, bool decays) {
    boost::shared_ptr<VChocolate> chocolate = VChocolate::Create(GetRef());
    chocolate->SetDecays(decays);
    // The bucket is looked up under shape -1, so its table entry must state barType -1 explicitly;
    // left out, the shape would default to 0 and this lookup would miss it.
    boost::shared_ptr<VChocolateLayer> bucket = GetLayer(kNoShape, kBucketLayer, 0);
    if (!bucket) {
        return chocolate;
    }
    chocolate->AddLayer(bucket);
    chocolate->SetMixOption(option);
    boost::shared_ptr<VObject> icon = bucket->GetChildObject(str("icon"));
    if (icon) {
        icon->SetSelfVisible(true);
        icon->SetVisible(true);
        icon->SwitchAsset(str("choc"), str::getFormatted("option_%i", option), str("default"));
    }
    return chocolate;
}

// Layers are added in stages: the chocolate layer, then what the order requests, then random fills
// while places remain. The order of steps matters because the shape decides which layers are
// allowed and keys each template lookup.
boost::shared_ptr<VChocolate> VChocolateVendor::GetChocolate(const VOrderInfo& order, bool) {
    if (order.mType != kChocolateOrder) {
        return boost::shared_ptr<VChocolate>();
    }
    boost::shared_ptr<VChocolate> chocolate = VChocolate::Create(GetRef());

    // An order without a count gets a random one. With a maximum of 3 it is 1 plus a remainder of
    // 0 to 2; with a maximum of 1 no random number is drawn.
    int count = order.mLayerCount;
    if (count < 1) {
        count = mMaxLayers <= 1 ? 1 : 1 + static_cast<int>(Rand() % static_cast<uint32_t>(mMaxLayers));
    }

    int shape = order.mShape;
    // Only an order for the infusion shape is certain to keep its shape. Any other, including
    // any-shape, may be swapped for a displayed one, and that can be the infusion shape.
    if (shape != kInfusion) {
        shape = GetDisplayInfluence(kChocolateLayer, shape);
    }
    // Still any-shape here means the display had no say, so the draw is among the shapes makeable
    // now. With none makeable the shape becomes -1.
    if (shape == VOrderInfo::kAnyShape) {
        shape = mCapabilityShapes.empty() ? kNoShape : RandomMember(mCapabilityShapes);
    }
    const eChocolateType s = static_cast<eChocolateType>(shape);

    // Even a specific mix is only a fallback: the display may replace it with a mix that is on
    // show.
    if (order.mMix < 0) {
        chocolate->AddLayer(GetRandomLayer(s, kChocolateLayer, true));
    } else {
        chocolate->AddLayer(s, kChocolateLayer, GetDisplayInfluence(kBucketLayer, order.mMix));
    }
    int remaining = count - 1;  // the chocolate layer counts whether or not it was found

    const eChocolateLayer extras[] = {kIngredientLayer, kInfusionLayer, kToppingLayer};
    for (eChocolateLayer layer : extras) {
        const int option = order.mLayerOptions[layer];
        if (Requested(option)) {
            // Ingredient and infusion exclude each other: the infusion shape takes no ingredient,
            // and other shapes take no infusion. A request dropped here leaves the remaining count
            // untouched, so its place can still go to a random fill.
            if ((layer == kIngredientLayer && s == kInfusion) ||
                (layer == kInfusionLayer && s != kInfusion)) {
                continue;
            }
            boost::shared_ptr<VChocolateLayer> added;
            if (option >= 0) {
                added = chocolate->AddLayer(s, layer, GetDisplayInfluence(layer, option));
            } else {
                added = GetRandomLayer(s, layer, true);
                chocolate->AddLayer(added);
            }
            // A requested layer uses up a place only if its template was found. Requests are not
            // capped by the count, so remaining can drop below zero.
            if (added) {
                --remaining;
            }
        } else if (layer == kInfusionLayer && s == kInfusion) {
            // An infusion-shaped chocolate always carries its filling.
            chocolate->AddLayer(GetRandomLayer(kInfusion, kInfusionLayer, true));
            // Unlike requested layers, the filling uses up a place even when no layer was found
            // for it.
            --remaining;
        }
    }
    if (remaining <= 0) {
        return chocolate;
    }

    // The fills below take only layers the order did not ask for: a layer
    // asked with any option was added above already.
    const int ingredient = order.mLayerOptions[kIngredientLayer];
    const int topping = order.mLayerOptions[kToppingLayer];
    // When one place is left and both ingredient and topping are open, a coin toss decides. For a
    // two-layer bar with no requests, remaining is 1: an odd random number skips to the topping,
    // an even one adds an ingredient and returns. With three layers remaining is 2, so there is no
    // toss and both are added.
    if (!Requested(ingredient) && s != kInfusion) {
        const bool coinSkips = remaining <= 1 && !Requested(topping) && (Rand() & 1u) != 0;
        if (!coinSkips) {
            chocolate->AddLayer(GetRandomLayer(s, kIngredientLayer, true));
            if (remaining - 1 <= 0) {
                return chocolate;
            }
        }
    }
    // Reached with a place still open. For the infusion shape this is the only fill available,
    // since ingredients are barred.
    if (!Requested(topping)) {
        chocolate->AddLayer(GetRandomLayer(s, kToppingLayer, true));
    }
    return chocolate;
}

// Slots without a layer pass, so a chocolate is judged only on the layers it carries. The
// chocolate layer is checked by its mix option, and the slot loop starts above the bucket.
bool VChocolateVendor::CanCreate(boost::shared_ptr<VChocolate> chocolate) {
    if (!chocolate) {
        return false;
    }
    const int shape = chocolate->GetShape();
    if (mCapabilityShapes.find(shape) == mCapabilityShapes.end()) {
        return false;
    }
    for (int slot = kIngredientLayer; slot < kNumChocolateLayers; ++slot) {
        boost::shared_ptr<VChocolateLayer> layer = chocolate->GetLayer(slot);
        if (!layer) {
            continue;
        }
        const std::set<int>* makeable = FindCapability(shape, slot);
        if (!makeable || makeable->find(layer->GetOption()) == makeable->end()) {
            return false;
        }
    }
    return true;
}
