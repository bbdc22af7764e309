// Orders read from level-file `order` elements, and the order-type names.
#include "game/shop/vorderinfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "core/files/xmlnode.h"

namespace {

// Checks how a VOrderInfo is filled by its constructors and by ParseNode, and how RequestsLayer
// reads the result. Parse() turns a line of XML into an order, and OptionsOf() copies its five
// layer options into an array that can be compared in one go. In those options -2 means the layer
// is not requested, -1 that any option will do, and 0 or more names one option.
typedef std::array<int, 5> Options;

// Comparing the plain member arrays would compare addresses, while std::array compares its
// elements. The count of 5 has to match the size of mLayerOptions.
Options OptionsOf(const VOrderInfo& order) {
    Options options;
    for (int i = 0; i < 5; ++i) options[i] = order.mLayerOptions[i];
    return options;
}

// The test texts quote attributes with ' for readability; the parser reads ".
std::string Quoted(std::string xml) {
    std::replace(xml.begin(), xml.end(), '\'', '"');
    return xml;
}

const Options kNone = {-2, -2, -2, -2, -2};

// A non-fatal check is used because the fatal gtest macros need a function returning void. If the
// element is missing, ParseNode gets null and the order comes back with its defaults.
VOrderInfo Parse(const std::string& xml) {
    TXmlNode document;
    document.ParseString(Quoted(xml).c_str());
    TXmlNode* node = document.GetChild("order");
    VOrderInfo order;
    EXPECT_NE(node, nullptr) << xml;
    order.ParseNode(node);
    return order;
}

TEST(VOrderInfo, ConstructorsLeaveEverythingOpen) {
    const VOrderInfo none;
    EXPECT_EQ(none.mType, -1);
    const VOrderInfo drink(kDrinkOrder);
    const VOrderInfo copy(drink);
    for (const VOrderInfo* order : {&none, &drink, &copy}) {
        // The open values differ by field: -2 for the shape and the layer options, but -1 for the
        // mix and the layer count.
        EXPECT_EQ(order->mShape, -2);
        EXPECT_EQ(order->mMix, -1);
        EXPECT_EQ(order->mLayerCount, -1);
        EXPECT_EQ(OptionsOf(*order), kNone);
    }
    EXPECT_EQ(copy.mType, kDrinkOrder);
}

TEST(VOrderInfo, OrderTypeNames) {
    // Case is ignored and one leading k is accepted, so KChocolate and ksauce match. The rest must
    // match in full: drinks has a letter too many, kk leaves nothing known after its k, and bar is
    // a shape, not an order type.
    const struct {
        const char* name;
        int type;
    } cases[] = {{"chocolate", 0}, {"KChocolate", 0}, {"SAUCE", 1}, {"ksauce", 1}, {"Drink", 2},
                 {"kdrink", 2},    {"drinks", -1},    {"", -1},     {"kk", -1},    {"bar", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(VOrderInfo::GetOrderTypeFromString(str(c.name)), c.type) << c.name;
    }
}

TEST(VOrderInfo, ParseNode) {
    // Layer counts are held to 1 through 3: 5 becomes 3, while 0, -4 and the word two become 1. An
    // empty mix stays at -1, but a mix of 0 is kept as 0. In the options, ingredient, chocolate,
    // infusion and topping stand at places 1 to 4, so a topping without an option gives -1 in the
    // last place. Elements with other names, such as garnish, are passed over.
    const struct {
        const char* xml;
        int type, shape, mix, layers;
        Options options;
    } cases[] = {
        // Anything but a chocolate stops after the type.
        {"<order type='Sauce' shape='bar' mix='1' layers='2'><layer type='topping'/></order>", 1, -2, -1, -1,
         kNone},
        {"<order type='drink' layers='3'/>", 2, -2, -1, -1, kNone},
        {"<order type='tea' shape='bar' layers='3'/>", -1, -2, -1, -1, kNone},
        {"<order shape='bar'/>", -1, -2, -1, -1, kNone},
        // A bare chocolate: any shape, random mix, one layer, nothing requested.
        {"<order type='chocolate'/>", 0, -2, -1, 1, kNone},
        {"<order type='chocolate' layers='5'/>", 0, -2, -1, 3, kNone},
        {"<order type='chocolate' layers='0'/>", 0, -2, -1, 1, kNone},
        {"<order type='chocolate' layers='-4'/>", 0, -2, -1, 1, kNone},
        {"<order type='chocolate' layers='2'/>", 0, -2, -1, 2, kNone},
        {"<order type='chocolate' layers='two'/>", 0, -2, -1, 1, kNone},
        {"<order type='kchocolate' shape='KTruffle' mix='2' layers='3'/>", 0, 1, 2, 3, kNone},
        {"<order type='chocolate' shape='filling'/>", 0, -2, -1, 1, kNone},
        {"<order type='chocolate' mix=''/>", 0, -2, -1, 1, kNone},
        {"<order type='chocolate' mix='0'/>", 0, -2, 0, 1, kNone},
        // Layers: the bucket and unknown names are skipped; no option is any option.
        {"<order type='chocolate' shape='bar'><layer type='bucket' option='1'/><layer "
         "type='topping'/></order>",
         0,
         0,
         -1,
         1,
         {-2, -2, -2, -2, -1}},
        {"<order type='chocolate'><LAYER type='kIngredientLayer' option='2'/><Layer type='infusion' "
         "option=''/>"
         "<layer type='sprinkles' option='1'/><garnish type='topping' option='1'/></order>",
         0,
         -2,
         -1,
         1,
         {-2, 2, -2, -1, -2}},
        // A later layer of the same kind wins.
        {"<order type='chocolate'><layer type='topping' option='1'/><layer type='topping' "
         "option='0'/></order>",
         0,
         -2,
         -1,
         1,
         {-2, -2, -2, -2, 0}},
        {"<order type='chocolate'><layer type='chocolate' option='1'/></order>",
         0,
         -2,
         -1,
         1,
         {-2, -2, 1, -2, -2}},
        // Attribute names are read in lower case only.
        {"<order TYPE='chocolate'/>", -1, -2, -1, -1, kNone},
        {"<order type='chocolate' Layers='3' SHAPE='bar'/>", 0, -2, -1, 1, kNone},
    };
    // The XML is the failure message, since all rows share this loop and a line number alone would
    // not tell which one failed.
    for (const auto& c : cases) {
        const VOrderInfo order = Parse(c.xml);
        EXPECT_EQ(order.mType, c.type) << c.xml;
        EXPECT_EQ(order.mShape, c.shape) << c.xml;
        EXPECT_EQ(order.mMix, c.mix) << c.xml;
        EXPECT_EQ(order.mLayerCount, c.layers) << c.xml;
        EXPECT_EQ(OptionsOf(order), c.options) << c.xml;
    }
}

TEST(VOrderInfo, RequestedLayersAreThoseAtAnyOptionOrAbove) {
    // Topping has no option and reads as -1, infusion has option 0; both count as requested. The
    // ingredient layer is not mentioned and stays at -2.
    VOrderInfo order =
        Parse("<order type='chocolate'><layer type='topping'/><layer type='infusion' option='0'/></order>");
    EXPECT_FALSE(order.RequestsLayer(kIngredientLayer));
    EXPECT_TRUE(order.RequestsLayer(kInfusionLayer));
    EXPECT_TRUE(order.RequestsLayer(kToppingLayer));
    // Both numbers lie outside the five options, whose places run from 0 to 4, so the answer has
    // to be false without reading the array.
    EXPECT_FALSE(order.RequestsLayer(-1));
    EXPECT_FALSE(order.RequestsLayer(5));
    // As a signed int this is -16843010. A test for -2 alone would take it for a request, so the
    // comparison has to be with -1 as the lower bound.
    order.mLayerOptions[kIngredientLayer] = static_cast<int>(0xFEFEFEFEu);  // any value below -1 is unset
    EXPECT_FALSE(order.RequestsLayer(kIngredientLayer));
}

TEST(VOrderInfo, NullNodeChangesNothing) {
    // Starting from a sauce order makes a reset visible, because a default order has type -1.
    VOrderInfo order(kSauceOrder);
    order.ParseNode(nullptr);
    EXPECT_EQ(order.mType, kSauceOrder);
}

}  // namespace
