// VSpriteWindow: the window that shows a sprite scene. An RWindow that owns
// one VSpriteManager, hands it the window system's mouse and key events (in
// client coordinates) and its drawing, and drives the scene's update from a
// 16 ms window animation on its modal window's clock, so the scene stops
// while another modal window covers it. Scripts make it as "VSpriteWindow";
// the game's windows with sprites derive from it and add their objects
// through AddObject.
//
// It takes the keyboard focus when it is built, so the scene's debug keys
// (Ctrl+T, Ctrl+S) work; keys always go on to the window system.
//
// While started, a screen invalidator in its modal window's task list marks
// the whole screen dirty every 16 ms. The task belongs to that list; the
// window takes it back and deletes it when the window goes (or when Start
// replaces it), so a closed sprite window does not keep the screen redrawn.
#ifndef GAME_SCENE_VSPRITEWINDOW_H
#define GAME_SCENE_VSPRITEWINDOW_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "kit/window/rwindow.h"

class RScreenInvalidator;
class TDrawSpec;
class TModalWindow;
class VSprite;
class VSpriteManager;

// The factory: a new VSpriteWindow.
TWindow* VSpriteWindowDynamicCreate();

class VSpriteWindow : public RWindow {
public:
    // The manager made, named "sprite_window" (the manager's window name
    // too), not opaque, no invalidator.
    VSpriteWindow();
    // Every root leaves the scene, the invalidator is taken off its modal
    // window's list and deleted, then the manager is released.
    ~VSpriteWindow() override;

    static TWindowClassId ClassId();
    // "VSpriteWindow".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;
    // The scene's clock becomes the enclosing modal window's (none: null).
    bool OnNewParent() override;
    // RWindow's; the manager takes the window's name and the modal window's
    // clock; Start(); the window takes the keyboard focus directly (the
    // previous focus window is not told).
    void PostChildrenInit(TWindowStyle& style) override;
    // RWindow's (image, background colour), then the scene over it.
    void Draw() override;
    // UpdateObjects(); true: the animation runs as long as the window.
    bool OnTaskAnimate() override;
    // The manager's answers: true when a sprite took the event.
    bool OnMouseDown(const TPoint& point) override;
    bool OnMouseUp(const TPoint& point) override;
    bool OnMouseMove(const TPoint& point) override;
    // The manager's debug keys; false, so the key goes on.
    bool OnKeyDown(char key, unsigned modifiers) override;
    void OnKillFocus(TWindow* next) override;

    // --- its own operations, in their order ---
    // The window's name and the manager's window name.
    virtual void SetName(str name);
    virtual void Reset();
    // Without an enclosing modal window nothing. Otherwise the previous
    // invalidator (when its modal window gives it back) is deleted, a new
    // one goes to the modal window's task list, and the window animation is
    // (re)started: every 16 ms, repeating, from now, catching up, also in
    // draw passes.
    virtual void Start();
    virtual void AddObject(boost::shared_ptr<VSprite> sprite);
    virtual void RemoveObject(boost::shared_ptr<VSprite> sprite);
    virtual void RemoveAllObjects();
    virtual boost::shared_ptr<VSprite> FindSpriteByName(str name);
    virtual void UpdateObjects();
    virtual TDrawSpec* GetDrawSpec();

    uint32_t GetElapsed();
    boost::shared_ptr<VSpriteManager> GetManager() const { return mManager; }
    // The running invalidator (null when none or when its list deleted it).
    RScreenInvalidator* GetInvalidator() const { return mInvalidator; }

protected:
    boost::shared_ptr<VSpriteManager> mManager;
    // Owned by mInvalidatorOwner's task list; cleared by the task itself
    // when that list deletes it.
    RScreenInvalidator* mInvalidator = nullptr;

private:
    // Takes the invalidator off its modal window's list and deletes it.
    void DropInvalidator();
    TModalWindow* mInvalidatorOwner = nullptr;
};

#endif  // GAME_SCENE_VSPRITEWINDOW_H
