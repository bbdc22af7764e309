// VTiledObject: a scene object drawn as a nine-slice frame. Its texture
// (the "default" state of its asset "background") is cut by four margins
// (x1 left, x2 right, y1 top, y2 bottom) into four corners, four edges and a
// centre, and drawn to fill a box of width x height whose top-left corner is
// the object's origin: corners keep their size, the top and bottom edges
// stretch across, the side edges down, the centre both ways. Margins larger
// than the texture are clamped to it.
//
// The source rectangles, stretches and the middle point are computed when
// the texture or the size changes (UpdateDrawData). A slice whose source is
// under 1 pixel wide or high is skipped, and so is one whose stretch has no
// finite value (an empty middle column or row); nothing is drawn while
// width or height is under 1. The object's own texture is never drawn
// whole; its children are drawn as any sprite's.
//
// A definition reads "x1" "x2" "y1" "y2" "w" "h" (default 0, depth 0: a
// reload without "w" sets the width to 0), then the object's keys.
#ifndef GAME_SCENE_VTILEDOBJECT_H
#define GAME_SCENE_VTILEDOBJECT_H

#include <boost/shared_ptr.hpp>

#include "core/base/rect.h"
#include "core/base/vec2.h"
#include "game/scene/vobject.h"

class VTiledObject : public VObject {
public:
    static boost::shared_ptr<VTiledObject> Create();

    // Empty name and type, layer 0: named by the object counter.
    VTiledObject();
    ~VTiledObject() override;

    void Draw(const TDrawSpec& spec, int depth = -1) override;
    void SetTexture(boost::shared_ptr<TTexture> texture) override;
    // Shows "background" in "default", then VObject::Init.
    void Init() override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> definition) override;
    using VObject::CopyTo;
    using VSprite::GetRect;

    // --- its own slots, in order ---
    // VObject::CopyTo, then the margins and the size.
    virtual void CopyTo(boost::shared_ptr<VTiledObject> target);
    virtual void SetSize(int width, int height);
    // The box in the parent's coordinates (the position truncated).
    virtual void GetRect(TRect* out);

    void UpdateDrawData();

    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    int GetX1() const { return mX1; }
    int GetX2() const { return mX2; }
    int GetY1() const { return mY1; }
    int GetY2() const { return mY2; }
    float GetHorizontalStretch() const { return mHStretch; }
    float GetVerticalStretch() const { return mVStretch; }
    const TVec2& GetMiddle() const { return mMiddle; }

protected:
    int mWidth = 0;
    int mHeight = 0;
    TRect mTopLeft, mTopRight, mBottomLeft, mBottomRight;
    int mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
    float mHStretch = 0;
    float mVStretch = 0;
    TVec2 mMiddle;
};

#endif  // GAME_SCENE_VTILEDOBJECT_H
