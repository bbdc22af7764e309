// VCustomerData: one scripted customer of a level file: which kind comes,
// when, to which table, with which patience, tip and orders.
#ifndef GK_GAME_SHOP_VCUSTOMERDATA_H
#define GK_GAME_SHOP_VCUSTOMERDATA_H

#include <list>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/shop/vorderinfo.h"

class TXmlNode;

class VCustomerData : public boost::enable_shared_from_this<VCustomerData> {
public:
    static boost::shared_ptr<VCustomerData> Create();
    boost::shared_ptr<VCustomerData> GetRef() { return shared_from_this(); }

    // Empties the orders, then (for a node) sets the fields from the
    // `customer` element's children, their names compared lower-cased:
    // `name`, `type`, `station` as text, `start`, `end`, `decay`, `tip` as
    // numbers; each `order` child appends one order. Others are ignored.
    void ParseNode(TXmlNode* node);

    // Whether the customer may come at this share of the level time: percent
    // >= start. The end is the customer's own test when it orders.
    bool InRange(float percent) const;

    str mType;                      // kind in the customer catalogue
    str mName;                      // name of the customer object; empty: the kind's
    str mStation;                   // "station%02i" table; empty: any free table
    float mStart;                   // percent of the level time; FLT_MAX: never
    float mEnd;                     // percent of the level time; FLT_MAX: never
    float mDecay;                   // patience lost per ms; negative: the kind's
    float mTip;                     // tip factor; negative: the kind's
    std::list<VOrderInfo> mOrders;  // file order; empty: orders at random

private:
    VCustomerData();
};

#endif  // GK_GAME_SHOP_VCUSTOMERDATA_H
