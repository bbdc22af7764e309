/*
 * Reads an order from an XML node and answers which layers it asks for. ParseNode settles the type
 * first; a chocolate goes on to shape, mix, layer count and layer children, and RequestsLayer
 * later tests the options stored by layer kind.
 */
#include "game/shop/vorderinfo.h"

#include "core/files/xmlnode.h"
#include "game/machines/vchocolate.h"

VOrderInfo::VOrderInfo() : VOrderInfo(kNoOrder) {}

VOrderInfo::VOrderInfo(eOrderType type)
    : mType(type), mShape(kAnyShape), mMix(kRandomMix), mLayerCount(kRandomLayerCount) {
    for (int& option : mLayerOptions) {
        option = kNotRequested;
    }
}

eOrderType VOrderInfo::GetOrderTypeFromString(str name) {
    name.downcase();
    if (name == str("chocolate") || name == str("kchocolate")) {
        return kChocolateOrder;
    }
    if (name == str("sauce") || name == str("ksauce")) {
        return kSauceOrder;
    }
    if (name == str("drink") || name == str("kdrink")) {
        return kDrinkOrder;
    }
    return kNoOrder;
}

bool VOrderInfo::RequestsLayer(int layer) const {
    // The bounds are checked before the array is read, so a layer out of range counts as not
    // requested.
    return layer >= 0 && layer < kNumChocolateLayers && mLayerOptions[layer] >= kAnyOption;
}

void VOrderInfo::ParseNode(TXmlNode* node) {
    if (!node) {
        return;
    }
    mType = GetOrderTypeFromString(node->GetAttribute("type"));
    if (mType != kChocolateOrder) {
        return;
    }
    const int shape = VChocolate::GetTypeFromString(node->GetAttribute("shape"));
    mShape = shape == kNoShape ? kAnyShape : shape;

    const str mix = node->GetAttribute("mix");
    if (mix.length() > 0) {
        mMix = mix.to_int();
    }

    const int layers = node->GetAttribute("layers").to_int();
    // For example 0 becomes 1, 2 stays 2 and 5 becomes 3.
    mLayerCount = layers < 2 ? 1 : (layers > 3 ? 3 : layers);

    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        name.downcase();
        if (!child || name != str("layer")) {
            continue;
        }
        const int kind = VChocolateLayer::GetTypeFromString(child->GetAttribute("type"));
        if (kind <= kBucketLayer) {
            continue;  // the bucket is no layer of an order; an unknown name none at all
        }
        const str option = child->GetAttribute("option");
        // A layer named without an option is still requested, with kAnyOption; if a kind is named
        // twice, the later element wins.
        mLayerOptions[kind] = option.length() > 0 ? option.to_int() : kAnyOption;
    }
}
