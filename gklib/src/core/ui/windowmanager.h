// TWindowManager: the one window manager of the process, owned by the
// platform (TPlatform::GetWindowManager; GetInstance() returns it).
//
// It keeps the modal stack (the top modal window gets the input; the root
// TScreen is at the bottom), the keyboard focus window, the mouse listeners
// (capture), the overlay windows drawn above everything, the FIFO of posted
// messages with the message listeners that see untargeted messages first,
// the deferred deletion of windows, the attached window script, and the
// dirty flag with the drawing throttle (at most one drawing every 12 ms, 200
// ms in the background). One idle event is one frame: windows destroyed
// meanwhile are deleted, the top modal window's tasks run, posted messages
// are dispatched, the stack is drawn when due, and messages are dispatched
// again.
//
// Focus protocol (for everyone who moves the focus): the new window becomes
// the focus window (SetFocusWindow) and its OnSetFocus gets the previous
// focus window; OnKillFocus is never called (MoveFocus does both).
//
// OWNERSHIP. Posted messages belong to the manager until dispatched (see
// message.h). Message listeners and overlay windows that are still listed
// when the manager is destroyed are deleted by it; an owner that takes its
// listener or overlay back (OrphanMessageListener, OrphanOverlayWindow)
// before then deletes it itself. Mouse listeners are not owned. Windows
// handed to SafeDestroyWindow are deleted at the start of the next event.
//
// Main thread only; handlers may post messages, push and pop modal windows
// and queue windows for deletion while an event is being handled.
#ifndef GK_CORE_UI_WINDOWMANAGER_H
#define GK_CORE_UI_WINDOWMANAGER_H

#include <cstdint>
#include <list>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/base/event.h"
#include "core/base/point.h"
#include "core/base/str.h"
#include "core/ui/window.h"

class TLuaFunction;
class TMessage;
class TMessageListener;
class TModalWindow;
class TScreen;
class TTexture;
class TWindowScript;

class TWindowManager {
public:
    // The shortest time between two drawings, in the foreground and in the
    // background (milliseconds of the platform timer).
    static constexpr uint32_t kDrawInterval = 12;
    static constexpr uint32_t kBackgroundDrawInterval = 200;

    // Empty stack and lists, no screen, no script, dirty.
    TWindowManager();
    // Deletes the message listeners, forgets the mouse listeners, pops every
    // modal window (the root screen too) and deletes them with their
    // subtrees, deletes the overlay windows still listed and the messages
    // still queued, and releases the render target.
    virtual ~TWindowManager();

    // The platform's manager; null without a platform or before it has one.
    static TWindowManager* GetInstance();
    TWindowScript* GetScript() const { return mScript; }
    // The front of the modal stack; null when the stack is empty.
    TModalWindow* GetTopModalWindow() const;
    TScreen* GetScreen() const { return mScreen; }

    void InvalidateScreen() { mScreenDirty = true; }
    bool IsScreenDirty() const { return mScreenDirty; }
    void SetTopModalOnly(bool on) { mTopModalOnly = on; }
    // While set (the movie window plays), DrawStack draws nothing.
    void SetDrawingDisabled(bool disabled) { mDrawingDisabled = disabled; }
    bool IsDrawingDisabled() const { return mDrawingDisabled; }
    void SetOverlayTransition(bool on) { mOverlayTransition = on; }
    bool GetOverlayTransition() const { return mOverlayTransition; }

    // The event entry: routes one event; the idle event runs one frame.
    void HandleEvent(TEvent* event);

    // Appends the message to the queue; the manager owns it from now on. A
    // message for a window queued for deletion (or inside one) is made
    // untargeted, like those queued for it before.
    void PostWindowMessage(TMessage* message);
    // Dispatches queued messages first in, first out, until the queue is
    // empty (messages posted meanwhile go out in the same call).
    void DispatchMessages();
    // Routes one message: kQuitNow ends the program; a targeted message goes
    // up from its target; an untargeted one to the message listeners in
    // adoption order (a listener may orphan itself while it is asked), then
    // the focus window, else the top modal window.
    void DispatchWindowMessage(TMessage* message);

    // Appends a listener (owned).
    void AdoptMessageListener(TMessageListener* listener);
    // Removes it without deleting it; false when it was not listed.
    bool OrphanMessageListener(TMessageListener* listener);

    // Capture: the window goes to the front of the mouse listeners unless it
    // is there already; mouse events then go to the listeners only.
    void AddMouseListener(TWindow* window);
    void RemoveMouseListener(TWindow* window);
    bool IsMouseListener(TWindow* window) const;
    // The live mouse listeners, front first.
    std::vector<TWindow*> GetMouseListeners() const;

    // Overlay windows, drawn after the modal stack (front to back); with
    // "overlaymouse" on they get the mouse events first. Adopted windows are
    // owned (see OWNERSHIP).
    void AdoptOverlayWindow(TWindow* window);
    bool OrphanOverlayWindow(TWindow* window);

    // Pushes a modal window: the previous top adopts it (without
    // notification) and its clock is paused; the focus moves to it; its
    // clock starts; with width 0 it takes its parent's size.
    void PushModal(TModalWindow* modal);
    // Pops the top modal window: orphaned, queued for deletion, its tasks
    // deleted at once; the focus moves to the new top; its subtree is told
    // (OnParentModalPopped). Nothing on an empty stack.
    void _PopModal();
    // Pops modal windows until the one whose name, or whose "%8x" id, is
    // the text is gone (nothing when no modal window on the stack bears
    // it); then starts the clock of the modal window on top.
    void PopModal(str nameOrId);
    // Installs the root screen: pushed, sized to the renderer's viewport.
    void SetScreen(TScreen* screen);

    // Queues an orphaned window for deletion at the start of the next event;
    // messages targeted at it or inside it become untargeted; it stops being
    // a mouse listener. When the focus lies in it, the focus moves to the
    // top modal window at once (and so to its default focus).
    void SafeDestroyWindow(TWindow* window);
    // Deletes the queued windows (and those queued meanwhile).
    void ClearDestroyedWindows();
    // Called by ~TWindow: unlinks the window from the manager's own lists
    // (the modal stack, the root screen, the deletion queue, the mouse
    // listeners). Everything else that held it held a TWindowRef, which the
    // deletion has cleared (see HOLDING A WINDOW in window.h).
    void OnDestroyWindow(TWindow* window);

    // Draws the stack when it is dirty and the throttle allows.
    void DrawStack();
    // Draws the modal windows from the topmost opaque full-screen one (or
    // the bottom) up to the top.
    void DrawLayer(TWindow::EDrawMode mode);

    // Answers false (the default TWindow::OnMouseHover asks it).
    bool OnMouseHover(TWindow* window, const TPoint& point);

    // Focus.
    TWindow* GetFocusWindow() const { return mFocusWindow.Get(); }
    // Sets the focus window only.
    void SetFocusWindow(TWindow* window) { mFocusWindow = TWindowRef(window); }
    // The focus protocol: sets the focus window and calls its OnSetFocus
    // with the previous one (nothing more for null).
    void MoveFocus(TWindow* window);

    // The Lua side. Attaching registers the window type "XSellWindow" and
    // the manager's Lua function "SetTopModalOnly", starts the script's window stack at the top modal
    // window and adopts the script into the platform task list (which then
    // owns it).
    void AttachWindowScript(TWindowScript* script);
    // Runs a Lua window file with `parent` as the current window, so the
    // windows it creates become parent's children. Afterwards the window
    // stack is cut back to the entries it had (at least one), also when the
    // file failed half-way through a definition.
    void RunScript(TWindow* parent, const char* file);
    // A message no window consumed, or a button's command: handed to the
    // script, which takes it over; without a script the message is deleted.
    void OnScriptMessage(TMessage* message, TLuaFunction* command);
    // Whether labels of Lua-made windows are looked up in the string table;
    // returns the previous setting (false without a script).
    bool EnableStringTable(bool enable);
    // Makes the Lua constructor for a window class (through the script).
    void AddWindowType(str luaName, TWindowClassId classId);

    // The render-target layer (nothing installs one by default).
    void SetRenderTarget(boost::shared_ptr<TTexture> target) { mRenderTarget = target; }
    boost::shared_ptr<TTexture> GetRenderTarget() const { return mRenderTarget; }

    const std::list<TModalWindow*>& GetModalStack() const { return mModalStack; }
    const std::list<TMessage*>& GetQueuedMessages() const { return mMessages; }
    const std::list<TWindow*>& GetOverlayWindows() const { return mOverlayWindows; }
    bool IsQueuedForDeletion(TWindow* window) const;

private:
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;

    void RouteMouse(const TEvent& event);
    // Whether "overlaymouse" is on.
    static bool OverlayMouse();
    // The modal window DrawLayer starts at.
    TModalWindow* LayerStart() const;
    // Fills the viewport when the layer about to be drawn leaves parts of
    // the screen unpainted.
    void ClearUncovered();

    boost::shared_ptr<TTexture> mRenderTarget;
    TScreen* mScreen = nullptr;
    bool mModalPopped = false;
    uint32_t mLastDrawTime = 0;
    std::list<TModalWindow*> mModalStack;
    std::list<TWindow*> mDestroyedWindows;
    std::list<TWindow*> mOverlayWindows;
    bool mDrawingDisabled = false;
    bool mOverlayTransition = false;
    bool mTopModalOnly = false;
    bool mScreenDirty = true;
    std::list<TWindowRef> mMouseListeners;
    TWindowRef mFocusWindow;
    // The last event was a key-down, which went to this top modal window
    // (its character event follows).
    bool mLastEventWasKeyDown = false;
    TWindowRef mKeyDownTop;
    TWindowScript* mScript = nullptr;
    std::list<TMessage*> mMessages;
    std::list<TMessageListener*> mMessageListeners;
};

#endif  // GK_CORE_UI_WINDOWMANAGER_H
