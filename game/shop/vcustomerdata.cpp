/*
 * Holds one customer's script as plain public fields, filled from XML by ParseNode; InRange then
 * compares the level's progress with the parsed start.
 */
#include "game/shop/vcustomerdata.h"

#include <cfloat>

#include "core/files/xmlnode.h"

VCustomerData::VCustomerData() : mStart(FLT_MAX), mEnd(FLT_MAX), mDecay(-1.0f), mTip(-1.0f) {}

boost::shared_ptr<VCustomerData> VCustomerData::Create() {
    // The constructor is private, so customers come from here already owned by a shared_ptr, which
    // shared_from_this in GetRef needs.
    return boost::shared_ptr<VCustomerData>(new VCustomerData());
}

bool VCustomerData::InRange(float percent) const { return percent >= mStart; }

void VCustomerData::ParseNode(TXmlNode* node) {
    // Orders are emptied so that a second parse does not append to the first; the other fields
    // keep their values when their child element is absent.
    mOrders.clear();
    if (!node) {
        return;
    }
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        if (!child) {
            continue;
        }
        name.downcase();
        const str content = child->GetContent();
        if (name == str("name")) {
            mName = content;
        } else if (name == str("type")) {
            mType = content;
        } else if (name == str("station")) {
            mStation = content;
        } else if (name == str("start")) {
            mStart = content.to_float();
        } else if (name == str("end")) {
            mEnd = content.to_float();
        } else if (name == str("decay")) {
            mDecay = content.to_float();
        } else if (name == str("tip")) {
            mTip = content.to_float();
        } else if (name == str("order")) {
            VOrderInfo order;
            order.ParseNode(child);
            mOrders.push_back(order);
        }
    }
}
