/*
 * Loads customer kinds and their accessory objects from style tables, keeps them as preloaded
 * templates and hands out copies. Two maps hold the kinds, locals and posse, and both are
 * consulted when a customer is asked for. A customer made here is created with this catalogue and
 * draws its bubble, menu, money and orderables from the getters at the end, so the object
 * templates have to be loaded before the first customer is requested; until then those getters
 * return null.
 */
#include "game/customers/vcustomervendor.h"

#include <vector>

#include "core/platform/platform.h"
#include "game/customers/vcustomer.h"
#include "game/customers/vthoughtbubble.h"
#include "game/machines/vcarriable.h"
#include "game/scene/vluastyle.h"
#include "game/scene/vstyleentries.h"

namespace {

// A template loaded from the sub-table (left empty without one), all its
// textures loaded.
void LoadTemplate(boost::shared_ptr<VObject> object, boost::shared_ptr<VLuaStyle> style, const char* key) {
    // A missing sub-table is not an error: the object stays created but empty, so its getter later
    // returns an empty copy rather than null.
    boost::shared_ptr<VLuaStyle> entry = style->GetStyle(key, 0);
    if (entry && entry->Exists()) {
        object->LoadFromTable(entry);
        object->Preload("all", "all", true);
    }
}

}  // namespace

boost::shared_ptr<VCustomerVendor> VCustomerVendor::Create() {
    return boost::shared_ptr<VCustomerVendor>(new VCustomerVendor());
}

VCustomerVendor::VCustomerVendor() {}

VCustomerVendor::~VCustomerVendor() {}

void VCustomerVendor::LoadObjectsFromTable(boost::shared_ptr<VLuaStyle> style) {
    if (!style || !style->Exists()) {
        return;
    }
    mThoughtBubble = VThoughtBubble::Create();
    mMenu = VObject::Create(str(), str(), 0);
    mMoney = VObject::Create(str(), str(), 0);
    mOrderables = VCarriable::Create(1);
    LoadTemplate(mThoughtBubble, style, "thought_bubble");
    LoadTemplate(mMenu, style, "anim_menu");
    LoadTemplate(mMoney, style, "anim_money");
    LoadTemplate(mOrderables, style, "orderables");
}

void VCustomerVendor::LoadKinds(boost::shared_ptr<VLuaStyle> style, KindMap* kinds, bool skipObjects) {
    // Kinds are stored under their "name" value, not their table key, so of two entries with the
    // same name the later one replaces the earlier.
    ForEachStyleEntry(style, [&](const str& key, boost::shared_ptr<VLuaStyle> entry) {
        if (skipObjects &&
            (key == str("thought_bubble") || key == str("anim_menu") || key == str("anim_money"))) {
            return;
        }
        const str name = entry->GetString("name", str(), 0);
        // Templates are created without a catalogue, so they take no accessories and hold no
        // shared pointer back to the vendor that owns them.
        boost::shared_ptr<VCustomer> kind = VCustomer::Create(boost::shared_ptr<VCustomerVendor>());
        kind->LoadFromTable(entry);
        kind->Preload("all", "all", true);
        (*kinds)[name] = kind;
    });
}

void VCustomerVendor::LoadLocalsFromTable(boost::shared_ptr<VLuaStyle> style) {
    if (!style || !style->Exists()) {
        return;
    }
    mLocals.clear();
    LoadKinds(style, &mLocals, false);
}

void VCustomerVendor::LoadPosseFromTable(boost::shared_ptr<VLuaStyle> style) {
    // Cleared before the table is checked, so a missing table empties the posse, whereas the
    // locals survive one.
    mPosse.clear();
    if (style && style->Exists()) {
        LoadKinds(style, &mPosse, true);
    }
}

boost::shared_ptr<VCustomer> VCustomerVendor::MakeFrom(boost::shared_ptr<VCustomer> kind) {
    // shared_from_this needs the vendor to be owned by a shared_ptr already, which Create ensures.
    // Init runs after the copy so that the template's values cannot overwrite the starting state
    // it sets.
    boost::shared_ptr<VCustomer> customer = VCustomer::Create(shared_from_this());
    kind->CopyTo(customer);
    customer->Init();
    return customer;
}

boost::shared_ptr<VCustomer> VCustomerVendor::GetCustomer(str name) {
    // The posse is searched first, so a posse kind hides a local of the same name; an unknown name
    // gives null.
    auto posse = mPosse.find(name);
    if (posse != mPosse.end()) {
        return MakeFrom(posse->second);
    }
    auto local = mLocals.find(name);
    if (local != mLocals.end()) {
        return MakeFrom(local->second);
    }
    return boost::shared_ptr<VCustomer>();
}

boost::shared_ptr<VCustomer> VCustomerVendor::GetRandomCustomer() {
    std::vector<boost::shared_ptr<VCustomer>> candidates;
    // A name present in both maps is entered twice and is that much likelier to be drawn. With 2
    // posse kinds and 3 locals, a random value of 13 gives 13 % 5 = 3, the second local.
    for (const KindMap::value_type& kind : mPosse) candidates.push_back(kind.second);
    for (const KindMap::value_type& kind : mLocals) candidates.push_back(kind.second);
    if (candidates.empty()) {
        return boost::shared_ptr<VCustomer>();
    }
    // A single candidate is taken without drawing a random number.
    const size_t index = candidates.size() == 1
                             ? 0
                             : TPlatform::GetInstance()->Rand() % static_cast<uint32_t>(candidates.size());
    return MakeFrom(candidates[index]);
}

boost::shared_ptr<VThoughtBubble> VCustomerVendor::GetThoughtBubble() {
    if (!mThoughtBubble) {
        return boost::shared_ptr<VThoughtBubble>();
    }
    boost::shared_ptr<VThoughtBubble> copy = VThoughtBubble::Create();
    mThoughtBubble->CopyTo(boost::static_pointer_cast<VObject>(copy));
    copy->SwitchAsset("transparent", "default", "default");
    copy->SetLeaf(true);
    return copy;
}

boost::shared_ptr<VObject> VCustomerVendor::GetMenu() {
    if (!mMenu) {
        return boost::shared_ptr<VObject>();
    }
    boost::shared_ptr<VObject> copy = VObject::Create(str(), str(), 0);
    mMenu->CopyTo(copy);
    copy->SetLeaf(true);
    copy->SwitchAsset("menu", "default", "default");
    return copy;
}

boost::shared_ptr<VObject> VCustomerVendor::GetMoney() {
    if (!mMoney) {
        return boost::shared_ptr<VObject>();
    }
    boost::shared_ptr<VObject> copy = VObject::Create(str(), str(), 0);
    mMoney->CopyTo(copy);
    copy->SetLeaf(true);
    copy->SwitchAsset("money", "default", "default");
    return copy;
}

boost::shared_ptr<VCarriable> VCustomerVendor::GetOrderables() {
    if (!mOrderables) {
        return boost::shared_ptr<VCarriable>();
    }
    boost::shared_ptr<VCarriable> copy = VCarriable::Create(1);
    mOrderables->CopyTo(boost::static_pointer_cast<VObject>(copy));
    copy->SetLeaf(true);
    return copy;
}
