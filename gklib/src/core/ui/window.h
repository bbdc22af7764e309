// TWindow: a node of the window tree and the base class of every window.
//
// A window has a rectangle in its parent's coordinates, a name, a numeric id,
// a flag word and an ordered list of children that it owns. The front of the
// child list is the topmost child (hit first, drawn last). Coordinates are
// whole pixels, y downward; the points the mouse handlers get are client
// coordinates ((0, 0) is the window's top-left corner).
//
// LIFETIME. A window owns its children and deletes them (front to back) when
// it is deleted. A window is never deleted while it is still a child: the
// caller orphans it first (OrphanChild), and windows that may be in use by
// the event or message being delivered are handed to
// TWindowManager::SafeDestroyWindow, which deletes them at the start of the
// next event. A window deleted while still listed by a parent is caught: the
// destructor writes a debug line and unlinks it through the parent's
// OrphanChild, so the parent never keeps a dangling child.
//
// HOLDING A WINDOW. Whatever keeps a window, or an object the window owns,
// beyond the call that gave it to it holds a TWindowRef (windowref.h) and
// reads the window through it each time: the window's deletion clears every
// such handle, so a held window is either alive or null, never freed. This
// covers messages that name a target (Lua may keep them for good), the
// window script's window stack, the focus and mouse capture, a modal's
// default focus, and windows that kit objects put on their screens. An
// object a window owns (its modal's clock, a task) is never kept: it is
// looked up from a live window when it is needed. Only owners (a parent's
// child list, the modal stack, the deletion queue) keep plain pointers, and
// they are unlinked by the deletion itself. So nothing needs to be told one
// by one when a window goes.
//
// Flag word: the low byte holds class bits (set by constructors, never
// changed by SetFlags), the second byte state bits (SetFlags); bits 16-31
// are always 0.
//
// Class identity: ClassId() identifies a class. For a class that can be made
// by name it is the id of its factory, a free function named after the class
// with DynamicCreate appended, registered by ClassId() itself:
//
//   TWindow* TImageDynamicCreate() { return new TImage; }
//   TWindowClassId TImage::ClassId() { return TWindow::FactoryId(&TImageDynamicCreate); }
//   bool TImage::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }
//
// A class without a factory returns an id of its own that no factory has
// (TWindow::ClassIdOf(&TModalWindow::ClassId)); CreateFromId answers null for
// it. Main thread only.
#ifndef GK_CORE_UI_WINDOW_H
#define GK_CORE_UI_WINDOW_H

#include <cstdint>
#include <list>

#include "core/base/event.h"
#include "core/base/rect.h"
#include "core/base/str.h"
#include "core/platform/platform.h"
#include "core/ui/windowref.h"

class TMessage;
class TModalWindow;
class TWindowAnim;
class TWindowSpider;
class TWindowStyle;
class TWindow;

// A window class id (pointer-sized).
typedef uintptr_t TWindowClassId;
// A factory: a new default-constructed window of its class.
typedef TWindow* (*TWindowFactory)();

// The factory of plain windows.
TWindow* TWindowDynamicCreate();

class TWindow {
public:
    enum EFlags : uint32_t {
        // class bits
        kWindowModal = 0x1,       // a modal window: walks up the tree stop at it
        kWindowFocusable = 0x2,   // a primary press inside moves the focus to it
        kWindowCacheable = 0x4,   // may be drawn into the render-target layer
        kWindowBeginGroup = 0x8,  // begins a new radio-button group
        // state bits
        kWindowVisible = 0x100,  // drawn and hittable (with its subtree)
        kWindowInCache = 0x400,  // drawn into the render-target layer this frame
        kWindowOpaque = 0x800,   // covers its rectangle completely
    };
    // SetWindowDepth.
    enum EDepth {
        kDepthBack = 0,      // to the back of the sibling list (drawn first)
        kDepthFront = 1,     // to the front (drawn last, hit first)
        kDepthForward = 2,   // one step toward the front
        kDepthBackward = 3,  // one step toward the back
        kDepthInFrontOf = 4  // just in front of a given sibling
    };
    // DoDraw and TWindowManager::DrawLayer.
    enum EDrawMode {
        kDrawNormal = 0,
        // Only cacheable windows whose parent is in the cache are drawn; each
        // one drawn is marked kWindowInCache.
        kDrawRenderTarget = 1,
        // Normal drawing that skips windows marked kWindowInCache.
        kDrawSkipCached = 2
    };
    typedef std::list<TWindow*> ChildList;

    // Empty, at (0, 0, 0, 0), unnamed, flags kWindowVisible, the next id.
    TWindow();

    static TWindowClassId ClassId();
    // The new window the factory with that id makes; null for any other id
    // (a class without a factory, 0, an unknown number).
    static TWindow* CreateFromId(TWindowClassId id);
    // Registers a factory and returns its id (the factory's address).
    static TWindowClassId FactoryId(TWindowFactory factory);
    // The id of a class without a factory, made from the address of one of
    // its functions (normally its ClassId).
    template <typename Function>
    static TWindowClassId ClassIdOf(Function* function) {
        return reinterpret_cast<TWindowClassId>(function);
    }

    // This window as a T when IsKindOf(T::ClassId()) holds, else null.
    template <class T>
    T* GetCast() {
        return IsKindOf(T::ClassId()) ? static_cast<T*>(this) : nullptr;
    }

    // --- virtual operations, in their order --------------------------------

    // The class name: "TWindow".
    virtual const char* GetTypeName();
    // True for the class's own id, else the base class's answer; TWindow
    // answers true only for TWindow::ClassId().
    virtual bool IsKindOf(TWindowClassId id);
    // Detaches the animation task, invalidates the screen, withdraws from the
    // enclosing modal's opaque set, deletes the children (orphaning each
    // first), then tells the window manager (OnDestroyWindow).
    virtual ~TWindow();
    // Asked by AdoptChild(child, true); false undoes the adoption. Default true.
    virtual bool OnNewParent();
    // Reads "name" (default empty) and places and sizes the window from its
    // style ("x", "y", "w", "h", "align"; see SizeAndPositionFromStyle).
    // Derived classes call their base's Init first.
    virtual void Init(TWindowStyle& style);
    // Runs after the children of a Lua definition exist: FitToChildren()
    // when "fit" is true (default false), then the placement again.
    virtual void PostChildrenInit(TWindowStyle& style);
    // Draws the window's own content in client coordinates. Default nothing.
    virtual void Draw();
    // Called after the children are drawn. Default nothing.
    virtual void PostDraw();
    // Inserts the child at the front (when it is not a child yet) and
    // becomes its parent; neither invalidates the screen. With notify the
    // child's OnNewParent() is asked; false takes the child out again (the
    // child's own entry), invalidates the screen and answers false. The
    // child is not taken from a former parent: callers orphan it first.
    virtual bool AdoptChild(TWindow* child, bool notify);
    // Removes the child's entry (invalidating the screen when found),
    // withdraws it and its subtree from the enclosing modal's opaque set and
    // clears its parent. The child is not deleted.
    virtual void OrphanChild(TWindow* child);
    // Called on every descendant of a modal window just popped, children
    // before parents. Default nothing.
    virtual void OnParentModalPopped();
    virtual void SetScroll(float x, float y);
    // True when the window consumed the message (the deliverer deletes it).
    virtual bool OnMessage(TMessage* message);
    // Runs each time the window's animation task fires; false ends the task.
    // Default false.
    virtual bool OnTaskAnimate();
    // Event handlers: true when the event was consumed. Defaults false.
    virtual bool OnMouseDown(const TPoint& point);
    virtual bool OnExtendedMouseEvent(const TPoint& point, TPlatform::ExtendedMouseEvents event);
    virtual bool OnMouseUp(const TPoint& point);
    virtual bool OnMouseMove(const TPoint& point);
    virtual bool OnMouseLeave();
    virtual bool CanAcceptFocus();
    virtual bool OnChar(char c);
    virtual bool OnUTF8Char(str text);
    virtual bool OnKeyDown(char c, unsigned modifiers);
    virtual bool OnKeyUp(char c);
    // Default: TWindowManager::OnMouseHover(this, point), which answers false.
    virtual bool OnMouseHover(const TPoint& point);
    // The window became the focus window; `previous` had it before.
    virtual void OnSetFocus(TWindow* previous);
    // Nothing in the framework calls it.
    virtual void OnKillFocus(TWindow* next);

    // --- tree ------------------------------------------------------------------

    // Runs ChildrenDelete over the direct children: each is orphaned and
    // handed to SafeDestroyWindow (deleted at the start of the next event).
    void DestroyAllChildren();
    // The nearest ancestor carrying kWindowModal when it is a TModalWindow,
    // else null.
    TModalWindow* FindParentModal();
    // Calls the spider's Process on each direct child, front to back
    // (reverse: back to front), taking the next child before each call,
    // until Process answers false.
    void ForEachChild(TWindowSpider* spider, bool reverse);
    // This window when its name is `name`; otherwise, while depth is not 0,
    // the first match of the children front to back (depth first) with
    // depth - 1. Negative depths are unlimited. Null when none, and always
    // for an empty name (which would match any unnamed window).
    TWindow* GetChildWindow(str name, int depth);

    TWindow* GetParent() const { return mParent; }
    const ChildList& GetChildren() const { return mChildren; }
    const str& GetName() const { return mName; }
    void SetName(str name) { mName = name; }
    uint32_t GetFlags() const { return mFlags; }
    uint32_t GetId() const { return mId; }
    // The id as "%8x" (how windows are named by id).
    str GetIdText() const;
    const TRect& GetRect() const { return mRect; }

    // --- geometry --------------------------------------------------------------

    // (0, 0, width, height).
    void GetClientRect(TRect* out) const;
    // The rectangle in screen coordinates.
    void GetWindowRect(TRect* out) const;
    void ClientToParent(TPoint* point) const;
    void ClientToScreen(TPoint* point) const;
    void ScreenToClient(TPoint* point) const;
    void ScreenToClient(TRect* rect) const;
    unsigned GetWindowWidth() const;
    unsigned GetWindowHeight() const;
    // Moves to (x, y) in parent coordinates keeping the size; invalidates.
    // The far edges are computed in 64 bits and held within the int range.
    void SetWindowPos(int x, int y);
    // right = left + w, bottom = top + h (in 64 bits, held within the int
    // range); invalidates; then tells the
    // enclosing modal whether this window now covers the root screen
    // (kWindowOpaque and the root screen's width and height).
    void SetWindowSize(unsigned w, unsigned h);
    // The flag word becomes (f & 0xFF00) + the class byte. A change of
    // kWindowVisible invalidates the screen. Then tells the enclosing modal
    // whether this window now covers it (kWindowOpaque and the modal's width
    // and height).
    void SetFlags(unsigned f);
    // Grows (never shrinks) to the largest right and bottom of the children.
    void FitToChildren();
    // Sibling order (see EDepth). Depth kDepthInFrontOf with a sibling that
    // is null or no child of the same parent moves to the back.
    void SetWindowDepth(EDepth depth);
    void SetWindowDepth(TWindow* sibling);

    // --- placement from a style ----------------------------------------------

    // x, y, w, h and align from the style, resolved against the parent with
    // FixSize; only a position or size that is still 0 is changed.
    void SizeAndPositionFromStyle(TWindowStyle& style);
    // Resolves one axis: *pos and *size as the style gives them (plain
    // numbers or the window library's codes kCenter = 80000 and kMax =
    // 160000), `extent` the parent's width or height (null: no parent).
    static void FixSize(int* pos, int* size, const unsigned* extent, bool centre, bool farEdge, bool aligned);

    // --- hit testing, drawing, events, messages --------------------------

    // The first child from `position` toward the back that is visible up to
    // its modal and contains the point (in this window's coordinates); this
    // window when none does.
    TWindow* NextChildWindowFromPoint(const TPoint& point, ChildList::const_iterator position);
    // The deepest visible window under the point (this window's
    // coordinates), the topmost at every level; this window when no child
    // contains it. Depth 0 gives null, and so does a positive depth that
    // runs out while the point still lies on a child; negative depths never
    // run out.
    TWindow* ChildWindowFromPoint(const TPoint& point, int depth);
    // Draws the window and its subtree (not its modal children) through the
    // renderer's viewport and clip stacks. False when the window is not
    // drawn for its flags or the mode.
    bool DoDraw(EDrawMode mode);
    // Hands one event (its point in client coordinates) to the matching
    // handler; a primary press also moves the focus, unless the handler
    // has left this window outside the top modal window (it pushed a dialog
    // over it or popped its own; overlay windows excepted). An unconsumed mouse
    // event goes on to the sibling behind under the point, else the parent;
    // an unconsumed key or character goes to the parent. A modal window ends
    // the bubbling (posting kPressAnyKey for a release or a key press unless
    // "overlaymouse" is on). True when consumed.
    bool HandleEvent(const TEvent* event, bool focusHandled);
    // Offers the message to this window and its ancestors up to the
    // enclosing modal, then that modal's default-focus window, then the
    // window script. The message is always disposed of (see message.h).
    void SendWindowMessage(TMessage* message);

    // --- animation ---------------------------------------------------------------

    // The window's animation task, made on first use in the task list of the
    // enclosing modal window (the window itself when it is one) on that
    // modal's clock. A window outside every modal window gets its task in
    // the platform task list on the platform timer; with no platform, null.
    TWindowAnim* GetWindowAnim();
    // GetWindowAnim()->SetDelay(ms, repeat, fromNow, catchUp).
    void StartWindowAnimation(int ms, bool repeat, bool fromNow, bool catchUp);
    // Detaches the task (it ends on its next run).
    void StopWindowAnimation();

    // Used by TWindowAnim when it goes first.
    void ForgetWindowAnim(TWindowAnim* anim);

    // The liveness token TWindowRef shares: it holds this window until the
    // destructor starts, then null.
    const boost::shared_ptr<TWindow*>& LifeToken();

protected:
    // Sets class bits (constructors of derived classes).
    void AddClassFlags(uint32_t bits) { mFlags |= (bits & 0xFF); }
    // Marks the screen for drawing again (the window manager's dirty flag);
    // nothing without a manager.
    static void Invalidate();

    TWindow* mParent = nullptr;
    ChildList mChildren;
    TRect mRect;
    str mName;
    uint32_t mFlags = kWindowVisible;
    uint32_t mId;
    TWindowAnim* mWindowAnim = nullptr;

private:
    // Made on first use (most windows are never held).
    boost::shared_ptr<TWindow*> mLife;

    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    void _SetWindowDepth(EDepth depth, TWindow* sibling);
    // The enclosing modal for opaque bookkeeping (nearest ancestor with
    // kWindowModal that is a TModalWindow).
    TModalWindow* EnclosingModal();
    // Visible up to and including the nearest modal ancestor (or the root).
    bool IsVisibleToModal() const;
    static bool IsMouseType(int type);

    static uint32_t sWindowId;
};

template <class T>
T* TWindowRef::GetAs() const {
    TWindow* window = Get();
    return window ? window->GetCast<T>() : nullptr;
}

#endif  // GK_CORE_UI_WINDOW_H
