// Scripted customers read from level-file `customer` elements.
#include "game/shop/vcustomerdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "core/files/xmlnode.h"

namespace {

// The test texts quote attributes with ' for readability; the parser reads ".
std::string Quoted(std::string xml) {
    std::replace(xml.begin(), xml.end(), '\'', '"');
    return xml;
}

// The document is destroyed on return, so the tests read the customer's fields when the parsed
// tree no longer exists.
boost::shared_ptr<VCustomerData> Parse(const std::string& xml) {
    TXmlNode document;
    document.ParseString(Quoted(xml).c_str());
    boost::shared_ptr<VCustomerData> customer = VCustomerData::Create();
    customer->ParseNode(document.GetChild("customer"));
    return customer;
}

TEST(VCustomerData, DefaultsNeverComeAndKeepTheKindsRates) {
    boost::shared_ptr<VCustomerData> customer = VCustomerData::Create();
    EXPECT_EQ(customer->GetRef(), customer);
    // With the start at FLT_MAX no percentage of a level can reach it, which is why InRange is
    // false for all four values below, 100 included.
    EXPECT_EQ(customer->mStart, FLT_MAX);
    EXPECT_EQ(customer->mEnd, FLT_MAX);
    // A rate of -1 keeps one that was not given apart from one given as 0.
    EXPECT_EQ(customer->mDecay, -1.0f);
    EXPECT_EQ(customer->mTip, -1.0f);
    EXPECT_TRUE(customer->mType.length() == 0 && customer->mName.length() == 0 &&
                customer->mStation.length() == 0);
    EXPECT_TRUE(customer->mOrders.empty());
    for (float percent : {-1.0f, 0.0f, 50.0f, 100.0f}) {
        EXPECT_FALSE(customer->InRange(percent)) << percent;
    }
}

TEST(VCustomerData, ParseNodeReadsEveryFieldWhateverTheCaseOfItsName) {
    // The element names mix upper and lower case on purpose, and the unknown hat element has to be
    // passed over without disturbing the fields around it. The three order elements differ in case
    // too, yet all must land in one list.
    boost::shared_ptr<VCustomerData> customer = Parse(
        "<customer><Type>granny</Type><NAME>first</NAME><station>station03</station><start>12.5</start>"
        "<end>80</end><DECAY>0.002</DECAY><tip>1.5</tip><hat>red</hat>"
        "<order type='chocolate' shape='bar'/><Order type='sauce'/><ORDER type='drink'/></customer>");
    EXPECT_STREQ(customer->mType.c_str(), "granny");
    EXPECT_STREQ(customer->mName.c_str(), "first");
    EXPECT_STREQ(customer->mStation.c_str(), "station03");
    EXPECT_FLOAT_EQ(customer->mStart, 12.5f);
    EXPECT_FLOAT_EQ(customer->mEnd, 80.0f);
    EXPECT_FLOAT_EQ(customer->mDecay, 0.002f);
    EXPECT_FLOAT_EQ(customer->mTip, 1.5f);
    ASSERT_EQ(customer->mOrders.size(), 3u);
    // The orders keep their sequence in the document, so stepping the iterator meets chocolate,
    // sauce and drink in turn.
    auto order = customer->mOrders.begin();
    EXPECT_EQ(order->mType, kChocolateOrder);
    EXPECT_EQ(order->mShape, kBar);
    EXPECT_EQ((++order)->mType, kSauceOrder);
    EXPECT_EQ((++order)->mType, kDrinkOrder);

    // Only the start is compared: 12 is before 12.5, while 95 still counts as in range although
    // the end is 80.
    EXPECT_FALSE(customer->InRange(12.0f));
    EXPECT_TRUE(customer->InRange(12.5f)) << "the start is included";
    EXPECT_TRUE(customer->InRange(95.0f)) << "the end is the ordering's own test";
}

TEST(VCustomerData, ParseNodeEmptiesTheOrdersFirst) {
    // The first parse leaves one order and a start of 5, so that the second, which has no order
    // element and a bad number, shows both being replaced.
    boost::shared_ptr<VCustomerData> customer =
        Parse("<customer><order type='sauce'/><start>5</start></customer>");
    TXmlNode document;
    document.ParseString("<customer><type>kid</type><start>abc</start></customer>");
    customer->ParseNode(document.GetChild("customer"));
    EXPECT_TRUE(customer->mOrders.empty());
    EXPECT_EQ(customer->mStart, 0.0f) << "a number that does not parse reads as 0";
    EXPECT_STREQ(customer->mType.c_str(), "kid");

    // The list is already empty here, so an order is added first; otherwise the check after the
    // null node would prove nothing.
    customer->mOrders.push_back(VOrderInfo(kDrinkOrder));
    customer->ParseNode(nullptr);
    EXPECT_TRUE(customer->mOrders.empty());
    EXPECT_STREQ(customer->mType.c_str(), "kid") << "a null node keeps the other fields";
}

}  // namespace
