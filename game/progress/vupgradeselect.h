// VUpgradeSelect: marks the objects an upgrade changes while it is active.
// It owns one endless pulsing glow (peak 1.0, 500 ms per rise or fall)
// shared by every sprite it marks: visiting a sprite adds the glow when the
// upgrade is active and takes it away otherwise, the glow reaching the
// sprite's children as the bound object's recursive flag says. The
// pre-level window hands it to previews, so what an upgrade would change
// glows in the shop picture. Destroying it stops the glow, which then fades
// out. Lives in a boost::shared_ptr made by Create.
#ifndef GK_GAME_PROGRESS_VUPGRADESELECT_H
#define GK_GAME_PROGRESS_VUPGRADESELECT_H

#include <boost/shared_ptr.hpp>

#include "game/progress/vupgradespider.h"

class VGlowEffect;

class VUpgradeSelect : public VUpgradeSpider {
public:
    static boost::shared_ptr<VUpgradeSelect> Create();
    ~VUpgradeSelect() override;

    // Nothing once the upgrade is gone; true in every case.
    bool Process(boost::shared_ptr<VSprite> sprite) override;

    boost::shared_ptr<VGlowEffect> GetGlow() const { return mGlow; }

private:
    VUpgradeSelect();

    boost::shared_ptr<VGlowEffect> mGlow;
};

#endif  // GK_GAME_PROGRESS_VUPGRADESELECT_H
