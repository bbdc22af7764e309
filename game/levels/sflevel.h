// SFLevel: the game's level: VLevel's settings and the shop's own ones:
// `maxlayers`, scripted `customer`s, `zeppelin` orders, the `lockdown`
// window, `chocolatedecay` and `customerdecay`.
#ifndef GK_GAME_LEVELS_SFLEVEL_H
#define GK_GAME_LEVELS_SFLEVEL_H

#include <list>

#include <boost/shared_ptr.hpp>

#include "game/levels/vlevel.h"
#include "game/shop/vorderinfo.h"

class VCustomerData;

class SFLevel : public VLevel {
public:
    // A level of that number, loaded from the file when one is named. Story
    // levels are loaded from str::getFormatted("levels/level%02d.xml", n).
    static boost::shared_ptr<SFLevel> Create(int level, str file);

    void LoadCustomNode(str name, TXmlNode* node) override;
    // The file's scores as money text.
    str GetGoalScore() override;
    str GetMasteryScore() override;

    // Whether percent (of the level time) lies in the lock-down window, both
    // ends included.
    bool InLockDown(float percent) const;

    std::list<boost::shared_ptr<VCustomerData>> mCustomers;
    int mMaxLayers = 3;
    std::list<VOrderInfo> mZeppelinOrders;
    float mLockdownMin = -1.0f;
    float mLockdownMax = -1.0f;
    float mCustomerDecay = 0.0f;
    int mChocolateDecay = 0;

private:
    // Levels 1-3 go straight into play; later ones show the pre-level window.
    explicit SFLevel(int level);
};

#endif  // GK_GAME_LEVELS_SFLEVEL_H
