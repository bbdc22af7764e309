#include "game/machines/vchocolatelayer.h"

namespace {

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
