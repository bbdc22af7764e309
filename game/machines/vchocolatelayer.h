// The layer kinds and shapes a chocolate is described by, and the reading of
// their names as level files and console commands write them.
#ifndef GK_GAME_MACHINES_VCHOCOLATELAYER_H
#define GK_GAME_MACHINES_VCHOCOLATELAYER_H

#include "core/base/str.h"

// The kind of a layer, which is also its slot in a chocolate.
enum eChocolateLayer : int {
    kNoLayer = -1,
    kBucketLayer = 0,
    kIngredientLayer = 1,
    kChocolateLayer = 2,
    kInfusionLayer = 3,
    kToppingLayer = 4,
    kNumChocolateLayers = 5
};

// The shape of a chocolate.
enum eChocolateType : int {
    kNoShape = -1,
    kBar = 0,
    kTruffle = 1,
    kNovelty = 2,
    kInfusion = 3,
    kNumChocolateTypes = 4
};

class VChocolateLayer {
public:
    // The kind a name gives, compared lower-cased: "bucket", "ingredient",
    // "chocolate", "infusion", "topping", each also with the suffix "layer"
    // and a leading "k"; -1 for anything else.
    static eChocolateLayer GetTypeFromString(str name);
};

#endif  // GK_GAME_MACHINES_VCHOCOLATELAYER_H
