// VCustomerVendor: the shop's catalogue of customer kinds. It holds one
// loaded template customer per kind (the posse, who appear in every
// location, and the current location's locals, each by "name") and the
// templates of the four objects every customer carries: the thought
// bubble, the menu card, the money on the table and the item that shows a
// sauce or drink order. It hands out fresh copies of them. Lives in a
// boost::shared_ptr (Create). Main thread only.
#ifndef GK_GAME_CUSTOMERS_VCUSTOMERVENDOR_H
#define GK_GAME_CUSTOMERS_VCUSTOMERVENDOR_H

#include <map>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class VCarriable;
class VCustomer;
class VLuaStyle;
class VObject;
class VThoughtBubble;

class VCustomerVendor : public boost::enable_shared_from_this<VCustomerVendor> {
public:
    typedef std::map<str, boost::shared_ptr<VCustomer>> KindMap;

    static boost::shared_ptr<VCustomerVendor> Create();
    ~VCustomerVendor();

    // The "thought_bubble", "anim_menu", "anim_money" and "orderables"
    // sub-tables define the four templates (a missing one leaves its
    // template empty); nothing for an empty style.
    void LoadObjectsFromTable(boost::shared_ptr<VLuaStyle> style);
    // Replaces the locals by the kinds of the table; nothing for an empty
    // style.
    void LoadLocalsFromTable(boost::shared_ptr<VLuaStyle> style);
    // Empties the posse, then reads the table's kinds, skipping the entries
    // "thought_bubble", "anim_menu" and "anim_money" (any case).
    void LoadPosseFromTable(boost::shared_ptr<VLuaStyle> style);

    // A new customer of the named kind, the posse first; empty when none.
    boost::shared_ptr<VCustomer> GetCustomer(str name);
    // A new customer of a random kind: the posse kinds then the locals, each
    // in name order, entry Rand() modulo their number; empty when none.
    boost::shared_ptr<VCustomer> GetRandomCustomer();

    // New copies of the templates; empty without a template.
    boost::shared_ptr<VThoughtBubble> GetThoughtBubble();
    boost::shared_ptr<VObject> GetMenu();
    boost::shared_ptr<VObject> GetMoney();
    boost::shared_ptr<VCarriable> GetOrderables();

    const KindMap& GetPosse() const { return mPosse; }
    const KindMap& GetLocals() const { return mLocals; }

private:
    VCustomerVendor();
    boost::shared_ptr<VCustomer> MakeFrom(boost::shared_ptr<VCustomer> kind);
    // One kind per table entry (its "name"), skipping the object keys when
    // `skipObjects`.
    void LoadKinds(boost::shared_ptr<VLuaStyle> style, KindMap* kinds, bool skipObjects);

    KindMap mPosse;
    KindMap mLocals;
    boost::shared_ptr<VObject> mMenu;
    boost::shared_ptr<VThoughtBubble> mThoughtBubble;
    boost::shared_ptr<VObject> mMoney;
    boost::shared_ptr<VCarriable> mOrderables;
};

#endif  // GK_GAME_CUSTOMERS_VCUSTOMERVENDOR_H
