// VTintEffect: a colour tint whose intensity (0: the sprite's own tint, 1:
// the effect's colour) moves to a target over the duration. Tints nest: the
// class statics keep the tint the sprite had before the outermost tint and
// the number of tints applied at this moment, so each post-render undoes its
// own pre-render (which assumes that pre- and post-render calls nest
// strictly, as the sprite's drawing does). Runs until Stop, then fades to 0
// and destroys itself. Recursive.
#ifndef GAME_SCENE_VTINTEFFECT_H
#define GAME_SCENE_VTINTEFFECT_H

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "game/scene/vspriteeffect.h"

class VTintEffect : public VSpriteEffect {
public:
    // Intensities 0..1; a duration of 0 counts as 1 ms.
    static boost::shared_ptr<VTintEffect> Create(float target, unsigned int ms, TColor const& colour,
                                                 float start);
    VTintEffect(float target, unsigned int ms, TColor const& colour, float start);

    // Moves the intensity toward the target (once stopped, toward 0) at
    // max(target, |start - target|) per duration, so a tint to 0 moves too;
    // false only in the update that destroys the effect.
    bool OnUpdate(bool paused) override;
    // Applies the tint (over the tints already applied).
    void OnPreRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;
    // Takes it off again; the last one restores the sprite's own tint.
    void OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    // Sets the target intensity (the tint moves there from where it is).
    void SetIntensity(float target);
    // Sets the current intensity at once, keeping the target; for a tint
    // that takes over where another one stands (the tutorial's dimming
    // copies the current intensity of the tint it replaces).
    void SetCurrentIntensity(float intensity);
    float GetIntensity() const { return mIntensity; }
    float GetTarget() const { return mTarget; }
    TColor GetColor() const { return mColor; }

    // The tint before the outermost tint changed it, and how many tints are
    // applied at this moment.
    static TColor mOldTint;
    static int mTintCount;

private:
    // The intensity change per duration.
    void UpdateRate();
    // The factor of one colour component at the current intensity.
    float Factor(float old, float colour) const { return old + (colour - old) * mIntensity; }

    float mIntensity;
    float mTarget;
    unsigned int mDuration;
    TColor mColor;
    float mRate = 0.0f;
};

#endif  // GAME_SCENE_VTINTEFFECT_H
