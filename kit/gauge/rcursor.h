// RCursor: a gauge whose cursor picture slides along a background picture
// (a track): at position 0 the cursor's centre sits on the background's
// left end, at 1 on its right end. The window grows to hold both pictures,
// with room for the cursor on either side of the track.
//
// Style keys (PostChildrenInit, after TWindow's): "background", "cursor"
// (picture names), applied with SetBackground and SetCursor in that order.
// Without both pictures nothing is drawn.
#ifndef GK_KIT_GAUGE_RCURSOR_H
#define GK_KIT_GAUGE_RCURSOR_H

#include <boost/shared_ptr.hpp>

#include "kit/gauge/kgauge.h"

class TSprite;

// The factory: a new RCursor.
TWindow* RCursorDynamicCreate();

class RCursor : public KGauge {
public:
    // Position 0; the background and cursor sprites on layer 0 without a
    // picture.
    RCursor();
    ~RCursor() override;

    static TWindowClassId ClassId();
    // "RCursor".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    void PostChildrenInit(TWindowStyle& style) override;
    // Under the children, with both pictures: the background centred in
    // the window, the cursor at (cursor width + background width x
    // position, half the window's height).
    void Draw() override;

    // The position held within 0..1 (the screen is not marked for
    // redrawing).
    void SetPos(float position) override;
    float GetPos() override { return mPosition; }

    // The background shows the picture; the window grows to its width and
    // height where they are larger.
    void SetBackground(boost::shared_ptr<TTexture> texture);
    // The cursor shows the picture; a wider cursor gives the window its
    // width, otherwise with a background the width becomes background width
    // + 2 x cursor width; a higher cursor gives the window its height.
    void SetCursor(boost::shared_ptr<TTexture> texture);

    boost::shared_ptr<TSprite> GetBackgroundSprite() const { return mBackground; }
    boost::shared_ptr<TSprite> GetCursorSprite() const { return mCursor; }

private:
    float mPosition = 0.0f;
    boost::shared_ptr<TSprite> mBackground;
    boost::shared_ptr<TSprite> mCursor;
};

#endif  // GK_KIT_GAUGE_RCURSOR_H
