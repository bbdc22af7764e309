// VHoverGlow: a glow that follows the mouse. A listener on the sprite it is
// first attached to hears the pointer enter and leave; after an enter the
// intensity rises to the peak in 100 ms (a pointer that only passes over
// still gets the whole rise), stays there while the pointer is over the
// sprite, and falls in 100 ms once it left. The glow is the sprite's frame
// drawn four more times, additively, half a pixel apart in the directions
// that spread. Runs until Stop, then fades out and destroys itself.
#ifndef GAME_SCENE_VHOVERGLOW_H
#define GAME_SCENE_VHOVERGLOW_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/scene/vspriteeffect.h"
#include "game/scene/vspritelistener.h"

class VHoverGlow : public VSpriteEffect {
public:
    // Hears the sprite's pointer enter and leave for its glow.
    class VHoverListener : public VSpriteListener {
    public:
        explicit VHoverListener(boost::weak_ptr<VHoverGlow> glow) : mGlow(glow) {}
        // Hovering and rising.
        void OnMouseEnter(boost::shared_ptr<VSprite> sprite) override;
        // No longer hovering (a rise goes on to the peak).
        void OnMouseLeave(boost::shared_ptr<VSprite> sprite) override;

    private:
        boost::weak_ptr<VHoverGlow> mGlow;
    };

    static boost::shared_ptr<VHoverGlow> Create(float peak, bool recursive, bool spreadX, bool spreadY);
    VHoverGlow(float peak, bool recursive, bool spreadX, bool spreadY);

    // The first attachment gets the listener (a recursive glow's children
    // do not).
    void AddedToSprite(boost::shared_ptr<VSprite> sprite) override;
    void RemovedFromSprite(boost::shared_ptr<VSprite> sprite) override;
    // True while in progress or still glowing.
    bool OnUpdate(bool paused) override;
    // Four additive draws; destroyed once stopped and dark.
    void OnPostRender(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    void SetHovering(bool hovering) { mHovering = hovering; }
    void SetRising(bool rising) { mRising = rising; }
    bool IsHovering() const { return mHovering; }
    bool IsRising() const { return mRising; }
    float GetIntensity() const { return mIntensity; }
    boost::shared_ptr<VHoverListener> GetListener() const { return mListener; }

private:
    bool mHovering = false;
    bool mRising = false;
    bool mSpreadX;
    bool mSpreadY;
    float mIntensity = 0.0f;
    float mPeak;
    boost::shared_ptr<VHoverListener> mListener;
};

#endif  // GAME_SCENE_VHOVERGLOW_H
