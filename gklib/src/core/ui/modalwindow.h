// TModalWindow: a window that owns the input while it is on top of the
// window manager's modal stack: every dialog and screen is one or lies
// inside one.
//
// It has its own task list (window animations and per-frame work), run only
// while it is on top, and a pausable clock those tasks measure time on,
// standing still while another modal window covers it. It keeps a
// default-focus window, the set of opaque children of its full size (so the
// manager can skip drawing what they hide) and a table of hotkeys, and it
// consumes kCloseWindow messages.
//
// Keys that reach it unconsumed press buttons: a hotkey (a key string with
// its modifiers, or "@" and the key for any modifiers) presses the button
// it names, Enter runs the command of the visible default button and
// Escape that of the visible cancel button (see OnChar).
//
// No factory: CreateFromId answers null for ClassId().
#ifndef GK_CORE_UI_MODALWINDOW_H
#define GK_CORE_UI_MODALWINDOW_H

#include <map>
#include <set>

#include "core/platform/clock.h"
#include "core/platform/task.h"
#include "core/ui/window.h"

class TTaskList;

class TModalWindow : public TWindow {
public:
    // Class bits kWindowModal and kWindowFocusable; an empty task list; the
    // clock made paused.
    TModalWindow();
    // Posts an untargeted kModalClosed message named with the "%8x" id (when
    // the window manager exists), deletes the task list with its tasks, then
    // the window.
    ~TModalWindow() override;

    static TWindowClassId ClassId();
    // "TModalWindow".
    const char* GetTypeName() override;
    // True for TModalWindow and TWindow.
    bool IsKindOf(TWindowClassId id) override;
    // Starts the clock; true.
    bool OnNewParent() override;
    // FitToChildren(), then TWindow::PostChildrenInit.
    void PostChildrenInit(TWindowStyle& style) override;
    // Consumes kCloseWindow: a non-empty name closes that modal window
    // (TWindowManager::PopModal by name or "%8x" id). Other types: false.
    bool OnMessage(TMessage* message) override;
    // Passes the focus on to the default-focus window when there is one.
    void OnSetFocus(TWindow* previous) override;
    // The key string of the press ("shift-", "ctrl-", "alt-" for the
    // modifier bits 1, 2 and 4, then the key), normalised: when a hotkey has
    // it, its button is pressed (PressButton) and the key is consumed; else
    // the same for "@" followed by the key. Otherwise false.
    bool OnKeyDown(char c, unsigned modifiers) override;
    // Enter (13) and Escape (27), always consumed; other characters are not.
    // Enter runs DoCommand of the default button found by FindDefault,
    // Escape that of the cancel button; when there is none, or its
    // DoCommand answers false (the button is still in the tree), a
    // kDefaultAction message with an empty name is sent at once to the
    // focus window as it was before (this window when there was none, or
    // when the command deleted it).
    bool OnChar(char c) override;
    // Stores a button name under the normalised key (replacing an earlier
    // one); an empty button name removes the key.
    virtual void AddHotkey(str key, str buttonName);

    // The task list: appended tasks are owned and run while this window is
    // on top. OrphanTask gives a task back (true when it was listed).
    void AdoptTask(TTask* task);
    bool OrphanTask(TTask* task);
    // Deletes every task (deferred while the list runs).
    void DestroyTasks();
    // One pass of the task list in that context.
    void DoModalProcess(TTask::ETaskContext context);
    TTaskList* GetTaskList() const { return mTasks; }

    // Remembers the window that gets the focus whenever this one does; when
    // this window has the focus now, the focus moves to it (null: the focus
    // becomes null).
    void SetDefaultFocus(TWindow* window);
    // Null once that window is deleted.
    TWindow* GetDefaultFocus() const { return mDefaultFocus.Get(); }

    // Enters or withdraws an opaque child of this window's full size; then
    // kWindowOpaque of this window follows whether the set is empty
    // (through SetFlags, so the enclosing modal re-evaluates this window).
    void SetOpaqueChild(TWindow* child, bool opaque);
    bool HasOpaqueChild(TWindow* child) const { return mOpaqueChildren.count(child) != 0; }

    TClock* GetClock() { return &mClock; }

    // Key strings: lower-cased; "@" plus a key means any modifiers;
    // otherwise "shift-", "ctrl-" (for "ctrl-" or "control-") and "alt-"
    // in this order for each one contained; then the last character
    // upper-cased. "Ctrl-Shift-s" gives "shift-ctrl-S", "@x" gives "@X".
    static str NormalizeKeyString(str key);
    // The button name stored for a normalised key string; empty when none.
    str GetHotkey(str keyString) const;
    // Presses the TButton of that name in this window's subtree (this
    // window included); otherwise writes "ERROR: Hot key button not found.
    // Button:'%s'".
    void PressButton(str name);

protected:
    TTaskList* mTasks;
    TWindowRef mDefaultFocus;
    std::set<TWindow*> mOpaqueChildren;
    TClock mClock;
    std::map<str, str> mHotkeys;
};

#endif  // GK_CORE_UI_MODALWINDOW_H
