/*
 * Stores what later visits read; the upgrade is held weakly, so the visitor never prolongs its
 * life.
 */
#include "game/progress/vupgradespider.h"

#include "game/progress/vupgrade.h"

VUpgradeSpider::VUpgradeSpider() = default;

VUpgradeSpider::~VUpgradeSpider() = default;

void VUpgradeSpider::SetUpgrade(boost::shared_ptr<VUpgrade> upgrade) { mUpgrade = upgrade; }

void VUpgradeSpider::SetRecursive(bool recursive) { mRecursive = recursive; }
