/*
 * Adds the shop's own settings to the level reading done by VLevel: LoadLevel walks the file and
 * hands each element it does not know to LoadCustomNode, which fills plain fields or appends to
 * the customer and order lists. The scores go through the base class's truncation before they
 * become money text.
 */
#include "game/levels/sflevel.h"

#include "core/files/xmlnode.h"
#include "game/shop/vcustomerdata.h"
#include "kit/util/rlocalizer.h"

SFLevel::SFLevel(int level) : VLevel(level) { mNeedPrelevel = level > 3; }

boost::shared_ptr<SFLevel> SFLevel::Create(int level, str file) {
    boost::shared_ptr<SFLevel> created(new SFLevel(level));
    if (file.length() > 0) {
        // Loading waits until the constructor is done, so that the virtual LoadCustomNode reaches
        // this class.
        created->LoadLevel(file);
    }
    return created;
}

void SFLevel::LoadCustomNode(str name, TXmlNode* node) {
    if (!node) {
        return;
    }
    if (name == str("maxlayers")) {
        mMaxLayers = node->GetContent().to_int();
    } else if (name == str("chocolatedecay")) {
        mChocolateDecay = node->GetContent().to_int();
    } else if (name == str("customerdecay")) {
        mCustomerDecay = node->GetContent().to_float();
    } else if (name == str("lockdown")) {
        mLockdownMin = node->GetAttribute("min").to_float();
        mLockdownMax = node->GetAttribute("max").to_float();
    } else if (name == str("customer")) {
        boost::shared_ptr<VCustomerData> customer = VCustomerData::Create();
        customer->ParseNode(node);
        mCustomers.push_back(customer);
    } else if (name == str("zeppelin")) {
        // Children other than `order` are passed over, and a second `zeppelin` element adds to the
        // same list.
        node->ResetChildren();
        str childName;
        TXmlNode* child = nullptr;
        while (node->GetNextChild(&childName, &child)) {
            if (child && childName == str("order")) {
                VOrderInfo order;
                order.ParseNode(child);
                mZeppelinOrders.push_back(order);
            }
        }
    }
}

str SFLevel::GetGoalScore() { return RLocalizer::LocalizeCurrency(TruncatedScore(mGoal)); }

str SFLevel::GetMasteryScore() { return RLocalizer::LocalizeCurrency(TruncatedScore(mMastery)); }

// With both ends at their default of -1, no percent from 0 up lies inside.
bool SFLevel::InLockDown(float percent) const { return mLockdownMin <= percent && percent <= mLockdownMax; }
