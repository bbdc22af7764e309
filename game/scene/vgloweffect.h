// VGlowEffect: a pulsing additive glow. The intensity rises from 0 to the
// peak over one period and falls back over the next, again and again, or
// `count` periods long; acceleration makes the glow's time run faster the
// longer a frame is. Once stopped (Stop, or the count reached) it fades out
// at the same speed and destroys itself at 0. The glow is the sprite's own
// frame drawn once more, additively, at the intensity. Recursive.
#ifndef GAME_SCENE_VGLOWEFFECT_H
#define GAME_SCENE_VGLOWEFFECT_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "game/scene/vspriteeffect.h"

class VGlowEffect : public VSpriteEffect {
public:
    // count 0: endless. A period of 0 counts as 1 ms.
    static boost::shared_ptr<VGlowEffect> Create(float peak, unsigned int period, float count,
                                                 float acceleration);
    VGlowEffect(float peak, unsigned int period, float count, float acceleration);

    // False only in the update that destroys the effect.
    bool OnUpdate(bool paused) override;
    // The sprite alone once more at the intensity, additively.
    void OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    float GetIntensity() const { return mIntensity; }
    uint32_t GetAccumulated() const { return mAccumulated; }

private:
    float mIntensity = 0.0f;
    float mPeak;
    unsigned int mPeriod;
    float mCount;
    float mAcceleration;
    uint32_t mAccumulated = 0;
};

#endif  // GAME_SCENE_VGLOWEFFECT_H
