// The scene tests' environment and probes: a fake platform timer, the
// platform (whose task list runs the sprites' animation scripts), the null
// display back end for the renderer, and a started scene clock; a sprite
// that writes its hooks into a shared log and can run an action inside any
// of them; a listener and an effect doing the same.
#ifndef GAME_TESTS_SCENE_SCENETESTENV_H
#define GAME_TESTS_SCENE_SCENETESTENV_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/platform/clock.h"
#include "core/platform/platform.h"
#include "core/platform/tasklist.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspriteeffect.h"
#include "game/scene/vspritelistener.h"
#include "gklib/support/fake_time.h"

typedef std::vector<std::string> SceneLog;

class SceneTestEnv {
public:
    SceneTestEnv() : mFactory(InstallNullDisplay()), mPlatform(new TPlatform()) {
        TRenderer::GetInstance()->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        clock.Start();
    }
    ~SceneTestEnv() {
        delete mPlatform;
        TRenderer::ShutDown();
        TDisplayHandler::SetFactory(nullptr);
    }
    SceneTestEnv(const SceneTestEnv&) = delete;
    SceneTestEnv& operator=(const SceneTestEnv&) = delete;

    void Advance(uint64_t ms) { mTime.Advance(ms); }
    // One pass of the platform task list (the animation scripts).
    void Pass() { mPlatform->GetTaskList()->DoAll(TTask::kEventPass); }
    // `ms` milliseconds, one at a time, with a pass after each.
    void Run(unsigned ms) {
        for (unsigned i = 0; i < ms; ++i) {
            Advance(1);
            Pass();
        }
    }

    TClock clock;

private:
    static bool InstallNullDisplay() {
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        return true;
    }
    TFakeTime mTime;
    bool mFactory;
    TAssetManager mAssets;
    TPlatform* mPlatform;
};

// Writes "<name> <hook>[ detail]" for each hook; `actions[hook]` runs inside
// that hook (after the note).
class ProbeSprite : public VSprite {
public:
    static boost::shared_ptr<ProbeSprite> Make(SceneLog* log, const char* name, int layer = 0) {
        ProbeSprite* sprite = new ProbeSprite(log, name, layer);
        return boost::static_pointer_cast<ProbeSprite>(sprite->GetRef());
    }
    ProbeSprite(SceneLog* log, const char* name, int layer) : VSprite(name, layer), mLog(log) {}
    ~ProbeSprite() override { Note("deleted"); }

    void OnMouseEnter() override { Note("enter"); }
    void OnMouseLeave() override { Note("leave"); }
    void OnMouseDown(const TPoint& p) override { Note("down", Point(p)); }
    void OnMouseMove(const TPoint& p) override { Note("move", Point(p)); }
    void OnMouseUp(const TPoint& p) override { Note("up", Point(p)); }
    void OnMouseDrag(const TPoint& p) override { Note("drag", Point(p)); }
    void OnClick() override { Note("click"); }
    void OnAnimComplete(str name) override { Note("complete", name.c_str()); }
    void PreRender(const TDrawSpec&, int) override { Note("prerender"); }
    void PostRender(const TDrawSpec&, int) override { Note("postrender"); }

    std::map<std::string, std::function<void()>> actions;

private:
    static std::string Point(const TPoint& p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
    void Note(const std::string& hook, const std::string& detail = std::string()) {
        if (mLog) {
            mLog->push_back(std::string(GetName().c_str()) + " " + hook +
                            (detail.empty() ? "" : " " + detail));
        }
        auto it = actions.find(hook);
        if (it != actions.end()) {
            std::function<void()> action = it->second;  // the action may clear the table
            action();
        }
    }
    SceneLog* mLog;
};

// Writes "<name> <hook>" for the listener hooks it hears; `onClick` runs
// inside OnClick.
class ProbeListener : public VSpriteListener {
public:
    static boost::shared_ptr<ProbeListener> Make(SceneLog* log, const char* name) {
        return boost::static_pointer_cast<ProbeListener>((new ProbeListener(log, name))->GetRef());
    }
    ProbeListener(SceneLog* log, const char* name) : mLog(log), mName(name) {}

    void OnAnimComplete(str name, boost::shared_ptr<VSprite>) override {
        Note("complete " + std::string(name.c_str()));
    }
    void OnClick(boost::shared_ptr<VSprite>) override {
        Note("click");
        if (onClick) onClick();
    }
    void OnMouseEnter(boost::shared_ptr<VSprite>) override { Note("enter"); }
    void OnMouseLeave(boost::shared_ptr<VSprite>) override { Note("leave"); }
    void OnMouseMove(const TPoint&, boost::shared_ptr<VSprite>) override { Note("move"); }
    void OnMouseDown(const TPoint&, boost::shared_ptr<VSprite>) override { Note("down"); }
    void OnMouseUp(const TPoint&, boost::shared_ptr<VSprite>) override { Note("up"); }
    void OnMouseDrag(const TPoint&, boost::shared_ptr<VSprite>) override { Note("drag"); }

    std::function<void()> onClick;

private:
    void Note(const std::string& hook) { mLog->push_back(mName + " " + hook); }
    SceneLog* mLog;
    std::string mName;
};

// Writes "<name> <hook> <sprite>" for its drawing hooks and "<name> added
// <sprite>" / "<name> removed <sprite>"; `onHook` runs inside every drawing
// hook with the hook's name.
class ProbeEffect : public VSpriteEffect {
public:
    static boost::shared_ptr<ProbeEffect> Make(SceneLog* log, const char* name, bool recursive = false) {
        return boost::static_pointer_cast<ProbeEffect>((new ProbeEffect(log, name, recursive))->GetRef());
    }
    ProbeEffect(SceneLog* log, const char* name, bool recursive)
        : VSpriteEffect(recursive), mLog(log), mName(name) {}

    void AddedToSprite(boost::shared_ptr<VSprite> sprite) override {
        Note("added", sprite);
        VSpriteEffect::AddedToSprite(sprite);
    }
    void RemovedFromSprite(boost::shared_ptr<VSprite> sprite) override {
        Note("removed", sprite);
        VSpriteEffect::RemovedFromSprite(sprite);
    }
    void OnPreRender(boost::shared_ptr<VSprite> s, const TDrawSpec&, int) override { Hook("prerender", s); }
    void OnPostRender(boost::shared_ptr<VSprite> s, const TDrawSpec&, int) override { Hook("postrender", s); }
    void OnPreDraw(boost::shared_ptr<VSprite> s, const TDrawSpec&, int) override { Hook("predraw", s); }
    void OnPostDraw(boost::shared_ptr<VSprite> s, const TDrawSpec&, int) override { Hook("postdraw", s); }
    bool OnUpdate(bool paused) override {
        ++updates;
        return VSpriteEffect::OnUpdate(paused) && keep;
    }

    std::function<void(const std::string&, const boost::shared_ptr<VSprite>&)> onHook;
    bool keep = true;
    int updates = 0;

private:
    void Hook(const char* hook, const boost::shared_ptr<VSprite>& sprite) {
        Note(hook, sprite);
        if (onHook) onHook(hook, sprite);
    }
    void Note(const char* what, const boost::shared_ptr<VSprite>& sprite) {
        if (mLog) mLog->push_back(mName + " " + what + " " + (sprite ? sprite->GetName().c_str() : "null"));
    }
    SceneLog* mLog;
    std::string mName;
};

#endif  // GAME_TESTS_SCENE_SCENETESTENV_H
