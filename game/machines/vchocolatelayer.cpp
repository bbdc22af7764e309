/*
 * Layers pass through here in two ways: built directly from a kind, shape and option, or filled
 * from a style table and later duplicated with CopyTo. Kind, shape and option together form a
 * layer's identity, which is what Compare tests. The kind also decides the sprite layer, so the
 * constructor and LoadFromTable both derive it again.
 */
#include "game/machines/vchocolatelayer.h"

#include "game/scene/vluastyle.h"

namespace {

// The position in this array is cast straight to eChocolateLayer, so the order must match the
// enum.
const char* const kLayerNames[kNumChocolateLayers] = {"bucket", "ingredient", "chocolate", "infusion",
                                                      "topping"};

}  // namespace

eChocolateLayer VChocolateLayer::GetTypeFromString(str name) {
    name.downcase();
    for (int kind = 0; kind < kNumChocolateLayers; ++kind) {
        const str base(kLayerNames[kind]);
        const str layer = base + str("layer");
        const str k = str("k") + base;
        const str kLayer = k + str("layer");
        if (name == base || name == layer || name == k || name == kLayer) {
            return static_cast<eChocolateLayer>(kind);
        }
    }
    return kNoLayer;
}

std::map<int, TColor> VChocolateLayer::mChocTint;

boost::shared_ptr<VChocolateLayer> VChocolateLayer::Create(eChocolateLayer layer, eChocolateType shape,
                                                           int option) {
    return (new VChocolateLayer(layer, shape, option))->GetCast<VChocolateLayer>();
}

VChocolateLayer::VChocolateLayer(eChocolateLayer layer, eChocolateType shape, int option)
    : VObject(str(), str(), 0), mOption(option), mLayer(layer), mShape(shape) {
    SetSpriteLayer(SpriteLayerOf(layer));
    SetLeaf(true);
}

VChocolateLayer::~VChocolateLayer() = default;

int VChocolateLayer::SpriteLayerOf(int kind) {
    static const int kSpriteLayers[kNumChocolateLayers] = {0, 2, 1, 3, 4};
    return kind >= 0 && kind < kNumChocolateLayers ? kSpriteLayers[kind] : 0;
}

// Without a style the layer keeps its current identity, but the base class still gets the call.
// With one, absent keys read as 0, so an entry naming none of them becomes a bucket layer of shape
// kBar, option 0, whatever the constructor was given.
void VChocolateLayer::LoadFromTable(boost::shared_ptr<VLuaStyle> style) {
    if (style) {
        mLayer = static_cast<eChocolateLayer>(style->GetNumber<int>("layerType", 0, -1));
        mShape = static_cast<eChocolateType>(style->GetNumber<int>("barType", 0, -1));
        mOption = style->GetNumber<int>("option", 0, -1);
        SetSpriteLayer(SpriteLayerOf(mLayer));
    }
    VObject::LoadFromTable(style);
}

void VChocolateLayer::CopyTo(boost::shared_ptr<VChocolateLayer> target) {
    if (!target) {
        return;
    }
    target->mOption = mOption;
    target->mLayer = mLayer;
    target->mShape = mShape;
    VObject::CopyTo(boost::static_pointer_cast<VObject>(target));
}

bool VChocolateLayer::Compare(boost::shared_ptr<VChocolateLayer> other) {
    return other && other->mLayer == mLayer && other->mShape == mShape && other->mOption == mOption;
}
