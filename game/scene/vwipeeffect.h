// VWipeEffect: a directional wipe by clipping. Over the duration the clip
// edge crosses the sprite's rectangle (the sprite and its children): without
// reveal the sprite is wiped away (and made invisible at the end), with
// reveal it is wiped in. Directions: 0 top to bottom, 1 bottom to top,
// 2 left to right, 3 right to left. The clip is the renderer's clipping
// rectangle, narrowed around the subtree's drawing and restored after it.
// Not recursive.
#ifndef GAME_SCENE_VWIPEEFFECT_H
#define GAME_SCENE_VWIPEEFFECT_H

#include <boost/shared_ptr.hpp>

#include "core/base/rect.h"
#include "core/base/urect.h"
#include "game/scene/vspriteeffect.h"

class VWipeEffect : public VSpriteEffect {
public:
    enum eWipeDirection { kWipeDown = 0, kWipeUp = 1, kWipeRight = 2, kWipeLeft = 3 };

    // A duration of 0 counts as 1 ms.
    static boost::shared_ptr<VWipeEffect> Create(eWipeDirection direction, bool reveal, unsigned int ms);
    VWipeEffect(eWipeDirection direction, bool reveal, unsigned int ms);

    // Progress grows by the elapsed part of the duration (at most 1); true.
    bool OnUpdate(bool paused) override;
    // Saves the clipping rectangle and narrows it (ClipFor).
    void OnPreDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;
    // Restores it; at the end destroyed, and invisible without reveal.
    void OnPostDraw(boost::shared_ptr<VSprite> sprite, const TDrawSpec& spec, int depth) override;

    // The clip for a sprite rectangle (screen pixels) within `saved`: one
    // edge moved by the progress as direction and reveal say, intersected
    // with `saved`.
    TURect ClipFor(const TRect& sprite, const TURect& saved) const;

    float GetProgress() const { return mProgress; }
    void SetProgress(float progress) { mProgress = progress; }

private:
    eWipeDirection mDirection;
    float mProgress = 0.0f;
    unsigned int mDuration;
    TURect mSavedClip;
    bool mReveal;
};

#endif  // GAME_SCENE_VWIPEEFFECT_H
