#include "game/machines/vchocolate.h"

namespace {

const char* const kShapeNames[kNumChocolateTypes] = {"bar", "truffle", "novelty", "infusion"};

}  // namespace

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
