// The scene manager's, the sprite window's and the effects' tests, on the
// scene tests' environment (scenetestenv.h): a sprite whose frame is a plain
// box (hit where the box lies, no texture), that writes its input hooks into
// a shared log and notes how it is drawn.
#ifndef GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H
#define GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H

#include <string>
#include <vector>

#include "core/render/renderer.h"
#include "game/scene/vsprite.h"
#include "tests/game/scene/scenetestenv.h"

// A sprite whose own frame is the box (0, 0, w, h) at its position (scale
// and rotation are not applied). Writes "<name> <hook>[ detail]".
class BoxSprite : public VSprite {
public:
    static boost::shared_ptr<BoxSprite> Make(SceneLog* log, const char* name, int w, int h, int layer = 0) {
        return boost::static_pointer_cast<BoxSprite>((new BoxSprite(log, name, w, h, layer))->GetRef());
    }
    BoxSprite(SceneLog* log, const char* name, int w, int h, int layer)
        : VSprite(name, layer), mLog(log), mW(w), mH(h) {}

    TRect GetRect(const TDrawSpec& spec, int depth) override {
        const TDrawSpec own = mDrawSpec.GetRelative(spec);
        TRect rect = OwnBox(spec);
        if (depth != 0) {
            for (const boost::shared_ptr<VSprite>& child : mChildren) {
                if (child->IsVisible()) rect.Union(rect, child->GetRect(own, depth - 1));
            }
        }
        return rect;
    }
    bool HitTest(const TPoint& p, const TDrawSpec& spec, int threshold, int depth) override {
        if (!IsVisible() || !(GetMouse() || IsLeaf())) return false;
        const TRect box = OwnBox(spec);
        if (mSelfVisible && p.x >= box.left && p.x < box.right && p.y >= box.top && p.y < box.bottom)
            return true;
        if (depth == 0) return false;
        const TDrawSpec own = mDrawSpec.GetRelative(spec);
        for (const boost::shared_ptr<VSprite>& child : mChildren) {
            if (child->HitTest(p, own, threshold, depth - 1)) return true;
        }
        return false;
    }
    // What one drawing of the own frame was given: the spec composed with
    // the sprite's own, the depth, the renderer's clip and the tint.
    struct DrawCall {
        TDrawSpec spec;
        int depth;
        TURect clip;
        TColor tint;
    };
    void Draw(const TDrawSpec& spec, int depth) override {
        draws.push_back(DrawCall{mDrawSpec.GetRelative(spec), depth,
                                 TRenderer::GetInstance()->GetClippingRectangle(), mDrawSpec.mTint});
        Note("draw");
    }

    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseDown(const TPoint& p) override { Note("down", Point(p)); }
    void OnMouseMove(const TPoint& p) override { Note("move", Point(p)); }
    void OnMouseUp(const TPoint& p) override { Note("up", Point(p)); }
    void OnMouseDrag(const TPoint& p) override { Note("drag", Point(p) + (IsHover() ? " over" : " off")); }
    void OnMouseHover(unsigned int ms) override {
        lastHover = ms;
        ++hovers;
    }
    void OnClick() override { Note("click"); }

    unsigned lastHover = 0;
    int hovers = 0;
    std::vector<DrawCall> draws;

private:
    TRect OwnBox(const TDrawSpec& spec) const {
        const TDrawSpec own = mDrawSpec.GetRelative(spec);
        const int x = static_cast<int>(own.mMatrix.m[2].x), y = static_cast<int>(own.mMatrix.m[2].y);
        return TRect(x, y, x + mW, y + mH);
    }
    static std::string Point(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    void Note(const std::string& hook, const std::string& detail = std::string()) {
        if (mLog)
            mLog->push_back(std::string(GetName().c_str()) + " " + hook +
                            (detail.empty() ? "" : " " + detail));
    }
    SceneLog* mLog;
    int mW, mH;
};

#endif  // GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H
