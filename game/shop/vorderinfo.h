// VOrderInfo: one order, as a level file scripts it or a customer makes it
// up: a chocolate with some of its properties fixed and the rest left to the
// chocolate vendor, or a sauce, or a drink. A plain value, copied freely.
#ifndef GK_GAME_SHOP_VORDERINFO_H
#define GK_GAME_SHOP_VORDERINFO_H

#include "core/base/str.h"
#include "game/machines/vchocolatelayer.h"

class TXmlNode;

enum eOrderType : int { kNoOrder = -1, kChocolateOrder = 0, kSauceOrder = 1, kDrinkOrder = 2 };

class VOrderInfo {
public:
    // The unset values. A layer option is tested by range: below kAnyOption
    // the layer is not requested, kAnyOption any option of it, 0 and up that
    // option.
    static const int kAnyShape = -2;
    static const int kNotRequested = -2;
    static const int kAnyOption = -1;
    static const int kRandomMix = -1;
    static const int kRandomLayerCount = -1;

    // Order type -1, everything else unset.
    VOrderInfo();
    // That order type, everything else unset.
    explicit VOrderInfo(eOrderType type);

    // "chocolate" / "kchocolate" 0, "sauce" / "ksauce" 1, "drink" / "kdrink"
    // 2, compared lower-cased; -1 for anything else.
    static eOrderType GetOrderTypeFromString(str name);

    // Fills the order from an `order` element: the attribute "type"; for a
    // chocolate also "shape", "mix", "layers" (clamped to 1-3, 1 when absent)
    // and the `layer` children (attributes "type" and "option"). Any other
    // order type leaves the rest unset. A null node changes nothing.
    void ParseNode(TXmlNode* node);

    // Whether the order asks for that layer (with any option or a given one).
    bool RequestsLayer(int layer) const;

    eOrderType mType;
    int mShape;                              // eChocolateType, or kAnyShape
    int mLayerOptions[kNumChocolateLayers];  // by eChocolateLayer
    int mMix;
    int mLayerCount;
};

#endif  // GK_GAME_SHOP_VORDERINFO_H
