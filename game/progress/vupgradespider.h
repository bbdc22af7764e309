// VUpgradeSpider: the visitor an upgrade's activation hands each of its
// bound objects to (those whose effect flag is set). Before the visits the
// upgrade being switched is given to SetUpgrade (kept weakly), and before
// each visit the object's recursive flag to SetRecursive. Process is left
// to the kinds of visitor. Lives in a boost::shared_ptr.
#ifndef GK_GAME_PROGRESS_VUPGRADESPIDER_H
#define GK_GAME_PROGRESS_VUPGRADESPIDER_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/scene/vspritespider.h"

class VUpgrade;

class VUpgradeSpider : public VSpriteSpider {
public:
    VUpgradeSpider();
    ~VUpgradeSpider() override;

    bool Process(boost::shared_ptr<VSprite> sprite) override = 0;
    virtual void SetUpgrade(boost::shared_ptr<VUpgrade> upgrade);
    virtual void SetRecursive(bool recursive);

    // The upgrade being switched; empty once it is gone.
    boost::shared_ptr<VUpgrade> GetUpgrade() const { return mUpgrade.lock(); }
    bool IsRecursive() const { return mRecursive; }

protected:
    boost::weak_ptr<VUpgrade> mUpgrade;
    bool mRecursive = true;
};

#endif  // GK_GAME_PROGRESS_VUPGRADESPIDER_H
