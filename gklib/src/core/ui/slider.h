// TSlider: the slider ("Slider" in the window library): a rail drawn from
// three pictures (a start piece, a middle piece stretched over the rest of
// the length and an end piece) and a thumb, an image window that moves
// along the rail. The value runs from 0 (the top of a vertical slider, the
// left end of a horizontal one) to 1.
//
// Rail pictures are authored as vertical strips (width: the rail's
// thickness, height: its length); a horizontal slider draws them
// transposed. The slider keeps its length and takes its thickness from the
// widest rail picture and the thumb.
//
// The parent hears of changes through messages named after the slider,
// delivered with SendWindowMessage: kSliderValChanged (9) when the value is
// set, kSliderMouseUp (10) when a drag ends, kSliderPageUp (11) and
// kSliderPageDown (12) for clicks on the rail before and after the thumb.
//
// The thumb is made with the slider and becomes its child with the first
// thumb picture; a thumb that never became a child is deleted with the
// slider. A thumb taken out of the slider (OrphanChild, DestroyAllChildren)
// belongs to whoever took it: the slider goes on without a thumb.
#ifndef GK_CORE_UI_SLIDER_H
#define GK_CORE_UI_SLIDER_H

#include <boost/shared_ptr.hpp>

#include "core/ui/window.h"

class TImage;
class TTexture;
struct TTransformedLitVert;

// The factory: a new TSlider.
TWindow* TSliderDynamicCreate();

class TSlider : public TWindow {
public:
    // Vertical, value 0, scale 1, no pictures; the thumb made, not adopted.
    TSlider();
    // Releases the pictures; deletes a thumb that is nobody's child.
    ~TSlider() override;

    static TWindowClassId ClassId();
    // "TSlider".
    const char* GetTypeName() override;
    // True for TSlider and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::Init, then once per slider: the orientation ("hslider" when
    // it reads as a number of 0 or more, a boolean included; otherwise
    // horizontal exactly when "w" > "h"), the rail pictures "railtop",
    // "railmid", "railbot", the thumb pictures "sliderimage" and
    // "sliderrollimage", "name", "scale" (1) and "yoffset" (the thumb's
    // offset across the rail).
    void Init(TWindowStyle& style) override;
    // The three rail pieces; the thumb draws itself as a child.
    void Draw() override;
    // On the thumb: a drag starts (the slider captures the mouse). On the
    // rail: kSliderPageUp before the thumb, kSliderPageDown after it; the
    // value stays. False without a thumb.
    bool OnMouseDown(const TPoint& point) override;
    // Ends a drag: kSliderMouseUp. False when no drag runs.
    bool OnMouseUp(const TPoint& point) override;
    // The thumb's rollover look; while dragging the value follows the
    // pointer over the slider's length (true).
    bool OnMouseMove(const TPoint& point) override;
    // Unless dragging: the normal look and the mouse released. True.
    bool OnMouseLeave() override;
    // TWindow::OrphanChild; the thumb taken out is forgotten.
    void OrphanChild(TWindow* child) override;

    float GetValue() const { return mValue; }
    // value = v held in 0..1 (a NaN counts as 0); the thumb moves and,
    // unless silent, the parent gets kSliderValChanged.
    void SetValue(float v, bool silent);
    // Stores the rail pieces and recomputes the size.
    void SetRailTexture(boost::shared_ptr<TTexture> start, boost::shared_ptr<TTexture> middle,
                        boost::shared_ptr<TTexture> end);
    // Stores the thumb's pictures, shows the normal one at the scale, makes
    // the thumb a child when it is none yet and recomputes the size.
    void SetSliderTexture(boost::shared_ptr<TTexture> normal, boost::shared_ptr<TTexture> rollover);
    // The thickness across the rail: the widest rail picture times the
    // scale, at least the thumb's size across plus the absolute cross
    // offset; the length stays.
    void SetSliderSize();
    // Puts the thumb at the value's place along the rail and at the cross
    // offset across it.
    void UpdateSliderPos();
    // Fills six vertices for one rail piece starting `start` pixels along
    // the rail (the middle piece, stretch, runs to the end piece); the
    // piece's length, 0 without a texture.
    int BuildTexture(const boost::shared_ptr<TTexture>& texture, int start, TTransformedLitVert* vertices,
                     bool stretch);

    TImage* GetThumb() const { return mThumb; }
    bool IsHorizontal() const { return mHorizontal; }
    void SetHorizontal(bool horizontal) { mHorizontal = horizontal; }
    bool IsDragging() const { return mDragging; }
    int GetThickness() const { return mThickness; }
    float GetScale() const { return mScale; }
    void SetScale(float scale) { mScale = scale; }
    int GetCrossOffset() const { return mCrossOffset; }
    void SetCrossOffset(int offset) { mCrossOffset = offset; }
    void SetRailAlpha(float alpha) { mRailAlpha = alpha; }

private:
    // Sends one of the slider messages to the parent (nothing without one).
    void Tell(int type);
    // The thumb's rectangle in the slider's coordinates contains the point.
    bool InThumb(const TPoint& p) const;
    bool InSlider(const TPoint& p) const;
    // Shows the rollover picture (the normal one when there is none) or the
    // normal one.
    void ShowThumb(bool rollover);
    void StopListening();

    bool mDragging = false;
    bool mInitialised = false;
    TImage* mThumb;
    boost::shared_ptr<TTexture> mThumbTexture;
    boost::shared_ptr<TTexture> mThumbRollover;
    boost::shared_ptr<TTexture> mRailStart;
    boost::shared_ptr<TTexture> mRailMiddle;
    boost::shared_ptr<TTexture> mRailEnd;
    float mValue = 0.0f;
    float mScale = 1.0f;
    float mRailAlpha = 1.0f;
    int mCrossOffset = 0;
    int mThickness = 0;
    bool mHorizontal = false;
};

#endif  // GK_CORE_UI_SLIDER_H
