// VAlphaEffect: a delayed alpha fade. After the delay the alpha moves by
// `amount` per duration: a fade-in up to `amount` (its end alpha), a
// fade-out down to 0. The sprite shows the effect's alpha from the moment
// it is attached and keeps the last one after the end; the effect destroys
// itself at the drawing after its last step. Not recursive.
#ifndef GAME_SCENE_VALPHAEFFECT_H
#define GAME_SCENE_VALPHAEFFECT_H

#include <boost/shared_ptr.hpp>

#include "game/scene/vspriteeffect.h"

class VAlphaEffect : public VSpriteEffect {
public:
    // start < 0: 0 when fading in, 1 when fading out. A duration of 0 counts
    // as 1 ms.
    static boost::shared_ptr<VAlphaEffect> Create(bool fadeIn, float amount, unsigned int ms, float start,
                                                  unsigned int delay);
    VAlphaEffect(bool fadeIn, float amount, unsigned int ms, float start, unsigned int delay);

    // The sprite takes the current alpha.
    void AddedToSprite(boost::shared_ptr<VSprite> sprite) override;
    // The delay counts down, then the alpha moves; the in-progress flag.
    bool OnUpdate(bool paused) override;
    // The sprite's alpha becomes the current alpha.
    void OnPreRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;
    // Destroyed once no longer in progress.
    void OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    float GetAlpha() const { return mAlpha; }
    int GetDelay() const { return mDelay; }

private:
    bool mFadeIn;
    float mAmount;
    unsigned int mDuration;
    float mAlpha;
    int mDelay;
};

#endif  // GAME_SCENE_VALPHAEFFECT_H
