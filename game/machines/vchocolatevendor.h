// VChocolateVendor: the shop's catalogue of chocolate layers and the
// composer of ordered chocolates, one per gameplay screen.
//
// It holds one template layer per (shape, layer kind, option) that the
// shop's "chocolates" definition table names (the templates never enter a
// scene; every layer in a level is a fresh copy of one), the options and
// shapes that can be made now (from the station upgrades), and the values of
// the chocolates on display, which orders lean towards.
//
// Random members: wherever a member of a set is drawn, it is the
// (TPlatform::Rand() % size)-th in ascending order. Orders: shape -2 any,
// -1 none; a layer option -1 any, below -1 not requested.
//
// Lives in a boost::shared_ptr (Create); no base class. Main thread only.
#ifndef GK_GAME_MACHINES_VCHOCOLATEVENDOR_H
#define GK_GAME_MACHINES_VCHOCOLATEVENDOR_H

#include <map>
#include <set>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/machines/vchocolatelayer.h"

class VChocolate;
class VLuaStyle;
class VOrderInfo;

class VChocolateVendor {
public:
    typedef std::map<int, std::map<int, std::map<int, boost::shared_ptr<VChocolateLayer>>>> TemplateMap;
    typedef std::map<int, std::map<int, std::set<int>>> CapabilityMap;
    typedef std::map<int, std::set<int>> DisplayMap;

    // Nothing loaded, nothing makeable, nothing on display; max layers 3.
    static boost::shared_ptr<VChocolateVendor> Create();
    ~VChocolateVendor();

    boost::shared_ptr<VChocolateVendor> GetRef() { return mRef.lock(); }

    // ClearVendor, then one template per table entry of the style: "barType",
    // "layerType", "option" (default 0), the rest the layer's own keys; the
    // entry's style is enclosed by the given one. Its textures are preloaded.
    // An entry with a layer kind outside 0..4 is skipped with a log line.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style);
    // Empties templates, capability and display lists.
    void ClearVendor();

    // Re-derives the capability from the sixteen station upgrades (the flag
    // changes nothing).
    void UpdateCapability(bool flag);
    // Clamped to 1..3.
    void SetMaxLayers(int count);
    // 3 from "endless_three_layers" minutes on, else 2 from
    // "endless_two_layers", else 1.
    void UpdateMaxLayers(float minutes);
    int GetMaxLayers() const { return mMaxLayers; }

    // The chocolate's values into / out of the display lists (not for empty
    // pointers and buckets): 0 mix, 1 ingredient, 2 shape, 3 infusion,
    // 4 topping options.
    void AddDisplayChocolate(boost::shared_ptr<VChocolate> chocolate);
    void RemoveDisplayChocolate(boost::shared_ptr<VChocolate> chocolate);
    void ClearDisplayChocolates();
    // A displayed value of the category when its "display_influence_*"
    // tuning value reaches a roll of Rand() % 101; else the fallback (also
    // for an empty list or a category outside 0..4).
    int GetDisplayInfluence(eChocolateLayer category, int fallback);

    // A fresh initialised copy of the template, or empty.
    boost::shared_ptr<VChocolateLayer> GetLayer(eChocolateType shape, eChocolateLayer layer, int option);
    // A copy of a displayed or else makeable option's template, or empty.
    boost::shared_ptr<VChocolateLayer> GetRandomLayer(eChocolateType shape, eChocolateLayer layer, bool flag);
    // A chocolate holding the bucket layer (-1, 0, 0) with its icon showing
    // the mix ("choc", "option_<n>", else "default"); decays by the switch.
    // Without a bucket template the chocolate has no layer.
    boost::shared_ptr<VChocolate> GetEmptyChocolate(int option, bool decays);
    // The chocolate the order describes, completed at random (see
    // vchocolatevendor.cpp); empty for orders that are not chocolates.
    boost::shared_ptr<VChocolate> GetChocolate(const VOrderInfo& order, bool flag);
    // Its shape and every option of slots 1-4 makeable now.
    bool CanCreate(boost::shared_ptr<VChocolate> chocolate);

    const TemplateMap& GetTemplates() const { return mTemplates; }
    const CapabilityMap& GetCapability() const { return mCapability; }
    const std::set<int>& GetCapabilityShapes() const { return mCapabilityShapes; }
    const DisplayMap& GetDisplayLists() const { return mDisplay; }

private:
    VChocolateVendor();
    VChocolateVendor(const VChocolateVendor&) = delete;
    VChocolateVendor& operator=(const VChocolateVendor&) = delete;

    // shape -3: each of 0-3; layer -1: the shape itself, else the option of
    // capability[shape][layer] (layers 1-4).
    void UpdatePool(bool add, int shape, int layer, int option);
    // The template, or null; never inserts.
    VChocolateLayer* FindTemplate(int shape, int layer, int option) const;
    // The makeable options of a shape's layer, or null; never inserts.
    const std::set<int>* FindCapability(int shape, int layer) const;
    // The (Rand() % size)-th member; the set must not be empty.
    static int RandomMember(const std::set<int>& members);

    boost::weak_ptr<VChocolateVendor> mRef;
    TemplateMap mTemplates;
    CapabilityMap mCapability;
    std::set<int> mCapabilityShapes;
    int mMaxLayers;
    DisplayMap mDisplay;
};

#endif  // GK_GAME_MACHINES_VCHOCOLATEVENDOR_H
