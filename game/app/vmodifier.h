// VModifier: one share a tuning value adds to itself while its condition
// holds. A plain value type; a value keeps its modifiers by copy, in the
// order of its definition file.
#ifndef GK_GAME_APP_VMODIFIER_H
#define GK_GAME_APP_VMODIFIER_H

#include "core/base/str.h"

class VModifier {
public:
    enum eModifierType {
        kUpgrade = 0,  // while the upgrade `name` of `category` is bought or previewed
        kPlot = 1,     // while the plot item `name` is active
        kByValue = 2,  // always; the amount is the other value `name`, read afresh
        kAlways = 3,
    };

    VModifier(float amount, eModifierType kind, str name, str category)
        : mAmount(amount), mType(kind), mName(name), mCategory(category) {}

    float mAmount;  // share of the base number added per application
    eModifierType mType;
    str mName;      // upgrade, plot item or other value; empty for kAlways
    str mCategory;  // upgrade category (kept for every kind)
};

#endif  // GK_GAME_APP_VMODIFIER_H
