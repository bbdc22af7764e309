// The scene manager's and the effects' tests: a fake platform timer, the
// null display back end, an asset registry and a started scene clock; a
// sprite whose frame is a plain box (hit where the box lies, no texture)
// and that writes its hooks into a shared log.
#ifndef GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H
#define GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H

#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/platform/clock.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "game/scene/vsprite.h"
#include "gklib/support/fake_time.h"

typedef std::vector<std::string> BoxLog;

class BoxSceneEnv {
public:
    BoxSceneEnv() : mFactory(InstallNullDisplay()) {
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
        clock.Start();
    }
    ~BoxSceneEnv() {
        TRenderer::ShutDown();
        TDisplayHandler::SetFactory(nullptr);
    }
    BoxSceneEnv(const BoxSceneEnv&) = delete;
    BoxSceneEnv& operator=(const BoxSceneEnv&) = delete;

    void Advance(uint64_t ms) { mTime.Advance(ms); }

    TClock clock;

private:
    static bool InstallNullDisplay() {
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        return true;
    }
    TFakeTime mTime;
    bool mFactory;
    TAssetManager mAssets;
};

// A sprite whose own frame is the box (0, 0, w, h) at its position (scale
// and rotation are not applied). Writes "<name> <hook>[ detail]".
class BoxSprite : public VSprite {
public:
    static boost::shared_ptr<BoxSprite> Make(BoxLog* log, const char* name, int w, int h, int layer = 0) {
        return boost::static_pointer_cast<BoxSprite>((new BoxSprite(log, name, w, h, layer))->GetRef());
    }
    BoxSprite(BoxLog* log, const char* name, int w, int h, int layer)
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
    void Draw(const TDrawSpec& spec, int) override {
        lastDrawAlpha = spec.GetRelative(TDrawSpec()).mAlpha;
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
    float lastDrawAlpha = -1;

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
    BoxLog* mLog;
    int mW, mH;
};

#endif  // GAME_TESTS_SCENE_SPRITEMANAGERFIXTURE_H
