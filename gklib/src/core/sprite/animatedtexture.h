// TAnimatedTexture: a frame animation. Its picture is one sprite sheet (the
// texture part); the animation data (TAnimationData) says which rectangle of
// the sheet each frame shows, where the frame's registration point is, which
// anchor points it carries, its optional transform and alpha, and the
// animation's Lua script.
//
// Animations are shared through the asset registry, one per combination of
// description, sheet and mask, under the handle animation:image:mask. The
// shared object has one current frame: every sprite that shows it sets the
// frame immediately before it draws, measures or hit-tests, so one loaded
// animation serves any number of sprites showing different frames. Main
// thread only.
#ifndef GK_CORE_SPRITE_ANIMATEDTEXTURE_H
#define GK_CORE_SPRITE_ANIMATEDTEXTURE_H

#include <boost/shared_ptr.hpp>

#include "core/render/texture.h"
#include "core/sprite/animationdata.h"

class TAnimatedTexture : public TTexture {
public:
    // The living animation of the handle, else a new one: the description
    // is found and parsed (see TAnimationData::Load), a non-empty image or
    // mask overrides the description's, and the sheet is loaded - from the
    // description's folder first, then by its name alone - always keeping
    // its alpha channel. Empty when the description or the sheet cannot be
    // loaded.
    static boost::shared_ptr<TAnimatedTexture> Get(str animation, str image = str(), str mask = str());
    // animation + ":" + image + ":" + mask.
    static str GetHandle(str animation, str image, str mask);

    TAnimatedTexture();
    ~TAnimatedTexture() override;

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    // Its own id, TTexture's and TAsset's.
    bool IsKindOf(TAssetClassId classId) override;

    // Draws the current frame: pivoting on its registration point unless the
    // draw spec pivots on a centre of its own (mirrored with the
    // frame), with the frame's transform applied first, its rectangle of the
    // sheet (a source rectangle of the draw spec is taken relative to
    // the frame and cut to it) and its alpha. Nothing without a current
    // frame or for a frame of width 0.
    void DrawSprite(const TDrawSpec& spec) override;
    using TTexture::DrawSprite;
    // The current frame's size; 0 without frames or current frame.
    unsigned int GetWidth() override;
    unsigned int GetHeight() override;

    int GetNumFrames() const { return mData.GetNumFrames(); }
    // Accepted when -1 <= frame < GetNumFrames(); -1 is no frame.
    void SetCurrentFrame(int frame);
    int GetCurrentFrame() const { return mCurrentFrame; }
    TPoint GetRegistrationPoint(int frame) const { return mData.GetRegistrationPoint(frame); }
    bool GetAnchorPoint(int frame, str name, int* x, int* y) const {
        return mData.GetAnchorPoint(frame, name, x, y);
    }
    TRect GetBoundingBox(int frame) const { return mData.GetBoundingBox(frame); }
    TRect GetAnimationBoundingBox() const { return mData.GetAnimationBoundingBox(); }
    str GetScript() const { return mData.mScript; }
    const TAnimationData& GetData() const { return mData; }

private:
    bool LoadSheet();

    TAnimationData mData;
    int mCurrentFrame = 0;
};

#endif  // GK_CORE_SPRITE_ANIMATEDTEXTURE_H
