// KSplit9: the nine-slice frame, mixed into window classes as a second base.
// The picture is cut by two vertical and two horizontal lines (x1 and x2
// pixels from its left and right sides, y1 and y2 from its top and bottom)
// into four corners that keep their size, four edges that stretch along one
// axis and a centre that stretches along both, and drawn over the owner
// window's rectangle as nine sprites under one root sprite.
//
// The window class decides its size in InitializeSize before the slices are
// cut; the slices are built once, for that size (a later resize leaves them
// as they are). A slice whose source or destination is empty (the margins
// leave it no pixels) is left out.
//
// Style keys (Initialize): "x1", "x2", "y1", "y2" (margins, truncated,
// default 0), "padding" (how far the inner area reaches into the margins,
// default 0), "image" (the picture; empty or missing: no slices).
#ifndef GK_KIT_FRAME_KSPLIT9_H
#define GK_KIT_FRAME_KSPLIT9_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/rect.h"

class TSprite;
class TTexture;
class TWindow;
class TWindowStyle;

class KSplit9 {
public:
    // The root sprite on layer 0 without a picture; margins and padding 0;
    // no owner until the window class sets it.
    KSplit9();
    virtual ~KSplit9();

    // Sizes the owner window before the slices are cut.
    virtual void InitializeSize(TWindowStyle& style) = 0;

    // The margins and padding, InitializeSize, the picture, AddSprites.
    void Initialize(TWindowStyle& style);
    // The nine slices for the owner's current size (nothing without a
    // picture or an owner).
    void AddSprites();
    // One slice: the source part of the picture stretched over the
    // destination rectangle of the window. False (nothing added) when
    // either rectangle is empty.
    bool AddSprite(const TRect& source, const TRect& destination);
    // The centre cell grown by the padding on every side, in window
    // coordinates.
    TRect GetInnerRect() const;

    boost::shared_ptr<TSprite> GetRootSprite() const { return mRoot; }
    boost::shared_ptr<TTexture> GetImage() const { return mImage; }
    void SetImage(boost::shared_ptr<TTexture> image) { mImage = image; }
    void SetMargins(int x1, int x2, int y1, int y2) {
        mX1 = x1;
        mX2 = x2;
        mY1 = y1;
        mY2 = y2;
    }
    void SetPadding(int padding) { mPadding = padding; }
    int GetX1() const { return mX1; }
    int GetX2() const { return mX2; }
    int GetY1() const { return mY1; }
    int GetY2() const { return mY2; }
    int GetPadding() const { return mPadding; }
    TWindow* GetOwner() const { return mOwner; }

protected:
    // Draws the root sprite at the owner's origin (inside 2-D drawing).
    void DrawFrame();

    boost::shared_ptr<TSprite> mRoot;
    boost::shared_ptr<TTexture> mImage;
    int32_t mX1 = 0;
    int32_t mX2 = 0;
    int32_t mY1 = 0;
    int32_t mY2 = 0;
    int32_t mPadding = 0;
    TWindow* mOwner = nullptr;

private:
    KSplit9(const KSplit9&) = delete;
    KSplit9& operator=(const KSplit9&) = delete;
};

#endif  // GK_KIT_FRAME_KSPLIT9_H
