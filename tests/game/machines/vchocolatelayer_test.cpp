// The layer and shape names of level files and console commands.
#include "game/machines/vchocolatelayer.h"

#include <gtest/gtest.h>

#include "game/machines/vchocolate.h"

namespace {

// A name must match whole once one leading "k" and one trailing "layer" are set aside:
// "ktoppinglayer" gives 4, but "kktopping", "toppings" and " topping" give -1. A "k" or "layer"
// with nothing else names no kind.
TEST(ChocolateNames, LayerNamesWithPrefixSuffixAndAnyCase) {
    const struct {
        const char* name;
        int kind;
    } cases[] = {
        {"bucket", 0},      {"kBucketLayer", 0},   {"Ingredient", 1},
        {"kingredient", 1}, {"chocolatelayer", 2}, {"KCHOCOLATE", 2},
        {"infusion", 3},    {"kInfusionLayer", 3}, {"Topping", 4},
        {"KTOPPING", 4},    {"toppingLayer", 4},   {"ktoppinglayer", 4},
        {"toppings", -1},   {"layer", -1},         {"", -1},
        {"k", -1},          {"toppinglayerk", -1}, {"kktopping", -1},
        {" topping", -1},   {"bar", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VChocolateLayer::GetTypeFromString(str(c.name)), c.kind) << c.name;
    }
}

// A shape takes the "k" prefix but no "layer" ending, so "barlayer" gives -1. "infusion" is in
// both name tables and gives 3 in each, here as a shape and above as a layer kind.
TEST(ChocolateNames, ShapeNamesWithPrefixAndAnyCase) {
    const struct {
        const char* name;
        int shape;
    } cases[] = {
        {"Bar", 0},       {"kbar", 0},     {"TRUFFLE", 1},   {"kTruffle", 1}, {"kNovelty", 2},
        {"novelty", 2},   {"infusion", 3}, {"KINFUSION", 3}, {"filling", -1}, {"", -1},
        {"barlayer", -1}, {"bars", -1},    {"topping", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VChocolate::GetTypeFromString(str(c.name)), c.shape) << c.name;
    }
}

}  // namespace
