/*
 * Implements the base window: a tree of rectangles held relative to the parent, with placement
 * from styles, drawing, hit testing and the routing of events and messages. mChildren runs from
 * front to back, so hit tests walk it forwards and DoDraw walks it backwards. Init places a window
 * from its style, and PostChildrenInit places it again once the children exist, filling in what
 * was still zero. Unhandled input climbs from the window it reached towards the nearest modal one,
 * where it ends. A parent deletes its remaining children, so a window deleted on its own must be
 * orphaned first.
 */
#include "core/ui/window.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "core/base/debug.h"
#include "core/render/renderer.h"
#include "core/ui/childrendelete.h"
#include "core/ui/getlargest.h"
#include "core/ui/luamessagewrapper.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/windowanim.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowspider.h"
#include "core/ui/windowstyle.h"

uint32_t TWindow::sWindowId = 0;

namespace {

// The window library's placement codes.
constexpr int64_t kPlainPositionMax = 40000;
// As a position, 80000 is exactly centred and nearby values are offsets from that: 80010 lies ten
// units past the centre.
constexpr int64_t kCenter = 80000;
// Positions above 40000 and up to this value are read as centred; greater ones are measured from
// the parent's far edge.
constexpr int64_t kCentredPositionMax = 106666;
// As a position this is the parent's far edge, so 159800 in a parent 800 wide resolves to 600. As
// a size it means the parent's whole extent, less the position.
constexpr int64_t kMax = 160000;
// Sizes from 0 up to this are taken as they stand; larger ones depend on the parent's size.
constexpr int64_t kPlainSizeMax = 80000;

// Factories known to CreateFromId: only ids that a class's ClassId handed
// out can make a window, so a stray number is never called as a function.
std::set<TWindowClassId>& Factories() {
    // Built on first use, so ClassId also works when a static initialiser in another source file
    // calls it.
    static std::set<TWindowClassId> factories;
    return factories;
}

// Holds a value at the nearer end of the int range. A plain cast would wrap instead, turning
// 2147483700 into a negative coordinate.
int ClampInt(int64_t v) {
    if (v < INT32_MIN) {
        return INT32_MIN;
    }
    if (v > INT32_MAX) {
        return INT32_MAX;
    }
    return static_cast<int>(v);
}

// May be null, so functions that call through the result test it first.
TWindowManager* Manager() { return TWindowManager::GetInstance(); }

// True when `w` is `root` or lies inside it.
bool IsWithin(const TWindow* w, const TWindow* root) {
    for (; w; w = w->GetParent()) {
        if (w == root) {
            return true;
        }
    }
    return false;
}

// True when the window lies in one of the manager's overlay windows (drawn
// above the modal stack, so never covered by a dialog).
bool IsInOverlay(TWindowManager* wm, const TWindow* w) {
    const TWindow* root = w;
    while (root->GetParent()) {
        root = root->GetParent();
    }
    const std::list<TWindow*>& overlays = wm->GetOverlayWindows();
    return std::find(overlays.begin(), overlays.end(), root) != overlays.end();
}

// Withdraws a window and everything below it from a modal's opaque set: an
// opaque descendant taken out of the modal's tree with its ancestor must not
// keep the modal counted as covered.
void WithdrawOpaque(TModalWindow* modal, TWindow* window) {
    if (!modal) {
        return;
    }
    if (modal->HasOpaqueChild(window)) {
        modal->SetOpaqueChild(window, false);
    }
    for (TWindow* child : window->GetChildren()) {
        WithdrawOpaque(modal, child);
    }
}

}  // namespace

TWindow* TWindowDynamicCreate() { return new TWindow; }

void TWindow::Invalidate() {
    if (TWindowManager* wm = Manager()) {
        wm->InvalidateScreen();
    }
}

TWindow::TWindow() : mId(sWindowId++) {}

TWindow::~TWindow() {
    // Every handle lets go first: from here on nothing may reach this window
    // through one.
    if (mLife) {
        *mLife = nullptr;
        mLife.reset();
    }
    if (mWindowAnim) {
        // The animation belongs to the task list that adopted it in GetWindowAnim, so it is told
        // to let go of this window and is not deleted here.
        mWindowAnim->DetachWindow();
        mWindowAnim = nullptr;
    }
    Invalidate();
    if (mParent) {
        // Every deletion path orphans first; a window deleted while still
        // listed would leave its parent with a dangling child.
        WriteDbg("ERROR: window %8x deleted while still a child of window %8x", mId, mParent->mId);
        // Through the parent's own OrphanChild, so a parent that keeps its
        // children in lists of its own (layers, an interior) lets go too.
        mParent->OrphanChild(this);
        mParent = nullptr;
    }
    while (!mChildren.empty()) {
        TWindow* child = mChildren.front();
        mChildren.pop_front();
        // Clearing the link first keeps the child's destructor out of the still-a-child branch
        // above, which would log an error and call OrphanChild on a parent that is already being
        // destroyed.
        child->mParent = nullptr;
        delete child;
    }
    if (TWindowManager* wm = Manager()) {
        wm->OnDestroyWindow(this);
    }
}

TWindowClassId TWindow::ClassId() { return FactoryId(&TWindowDynamicCreate); }

// An id is the factory's own address, entered in the set here. CreateFromId therefore returns null
// for a class until its ClassId has been called at least once in this run.
TWindowClassId TWindow::FactoryId(TWindowFactory factory) {
    const TWindowClassId id = reinterpret_cast<TWindowClassId>(factory);
    Factories().insert(id);
    return id;
}

TWindow* TWindow::CreateFromId(TWindowClassId id) {
    if (id == 0 || Factories().count(id) == 0) {
        return nullptr;
    }
    return reinterpret_cast<TWindowFactory>(id)();
}

const char* TWindow::GetTypeName() { return "TWindow"; }

bool TWindow::IsKindOf(TWindowClassId id) { return id == ClassId(); }

bool TWindow::OnNewParent() { return true; }

void TWindow::Init(TWindowStyle& style) {
    mName = style.GetString("name", str());
    SizeAndPositionFromStyle(style);
}

// Runs after the children are made. Fitting comes first because the placement below keeps a size
// that is no longer zero, so a fitted size wins over the style's w and h and is also the one the
// window ends up with.
void TWindow::PostChildrenInit(TWindowStyle& style) {
    if (style.GetBool("fit", false)) {
        FitToChildren();
    }
    SizeAndPositionFromStyle(style);
}

// DoDraw calls Draw before the children are drawn and PostDraw after them, both inside this
// window's viewport and clip.
void TWindow::Draw() {}
void TWindow::PostDraw() {}

// Puts the child in front of its siblings. It does not unlink the child from an earlier parent, so
// that must be done beforehand. False means a null child or one whose OnNewParent refused; a
// refused child is left without a parent and is not deleted.
bool TWindow::AdoptChild(TWindow* child, bool notify) {
    if (!child) {
        return false;
    }
    // A child already in the list keeps its place and is not added twice, but OnNewParent still
    // runs for it when notify is set.
    if (std::find(mChildren.begin(), mChildren.end(), child) == mChildren.end()) {
        mChildren.push_front(child);
        child->mParent = this;
    }
    if (notify && !child->OnNewParent()) {
        child->mParent = nullptr;
        // The child's own entry: OnNewParent may have adopted other windows
        // in front of it meanwhile.
        mChildren.remove(child);
        child->SetWindowSize(child->GetWindowWidth(), child->GetWindowHeight());
        return false;
    }
    return true;
}

// Unlinks the child without deleting it, so the caller has to adopt it elsewhere or delete it.
void TWindow::OrphanChild(TWindow* child) {
    if (!child) {
        return;
    }
    auto it = std::find(mChildren.begin(), mChildren.end(), child);
    if (it != mChildren.end()) {
        mChildren.erase(it);
        Invalidate();
    }
    // Must come before mParent is cleared: EnclosingModal climbs from mParent and would find no
    // modal afterwards, leaving the child in the opaque set.
    WithdrawOpaque(child->EnclosingModal(), child);
    child->mParent = nullptr;
}

void TWindow::OnParentModalPopped() {}
void TWindow::SetScroll(float, float) {}
// These defaults consume nothing. A false result lets SendWindowMessage or HandleEvent offer the
// message or event to the next window, while true ends its journey.
bool TWindow::OnMessage(TMessage*) { return false; }
bool TWindow::OnTaskAnimate() { return false; }
bool TWindow::OnMouseDown(const TPoint&) { return false; }
bool TWindow::OnExtendedMouseEvent(const TPoint&, TPlatform::ExtendedMouseEvents) { return false; }
bool TWindow::OnMouseUp(const TPoint&) { return false; }
bool TWindow::OnMouseMove(const TPoint&) { return false; }
bool TWindow::OnMouseLeave() { return false; }
bool TWindow::CanAcceptFocus() { return false; }
bool TWindow::OnChar(char) { return false; }
bool TWindow::OnUTF8Char(str) { return false; }
bool TWindow::OnKeyDown(char, unsigned) { return false; }
bool TWindow::OnKeyUp(char) { return false; }

bool TWindow::OnMouseHover(const TPoint& point) {
    TWindowManager* wm = Manager();
    return wm ? wm->OnMouseHover(this, point) : false;
}

void TWindow::OnSetFocus(TWindow*) {}
void TWindow::OnKillFocus(TWindow*) {}

// --- tree ----------------------------------------------------------------------

void TWindow::DestroyAllChildren() {
    ChildrenDelete spider(this, Manager());
    ForEachChild(&spider, false);
}

// Starts at the parent, so a modal window does not find itself. The first ancestor flagged modal
// decides: if it is not a TModalWindow the result is null and no higher ancestor is tried.
TModalWindow* TWindow::FindParentModal() {
    for (TWindow* w = mParent; w; w = w->mParent) {
        if (w->mFlags & kWindowModal) {
            return w->IsKindOf(TModalWindow::ClassId()) ? static_cast<TModalWindow*>(w) : nullptr;
        }
    }
    return nullptr;
}

TModalWindow* TWindow::EnclosingModal() { return FindParentModal(); }

void TWindow::ForEachChild(TWindowSpider* spider, bool reverse) {
    if (!reverse) {
        for (auto it = mChildren.begin(); it != mChildren.end();) {
            // The iterator has moved past the child before Process runs, so in this walk the
            // spider may unlink or delete the child it is given. The child after it must stay in
            // the list.
            TWindow* child = *it++;
            if (!spider->Process(child)) {
                return;
            }
        }
    } else {
        for (auto it = mChildren.rbegin(); it != mChildren.rend();) {
            TWindow* child = *it++;
            if (!spider->Process(child)) {
                return;
            }
        }
    }
}

// Searches depth first, this window before its children. Depth is the number of levels below this
// one to look at: 0 tests only this window, 1 adds its children, and -1 sets no limit because it
// counts down away from 0.
TWindow* TWindow::GetChildWindow(str name, int depth) {
    // An empty name names no window: it would match any unnamed one.
    if (name.length() == 0) {
        return nullptr;
    }
    if (mName == name) {
        return this;
    }
    if (depth == 0) {
        return nullptr;
    }
    for (TWindow* child : mChildren) {
        if (TWindow* found = child->GetChildWindow(name, depth - 1)) {
            return found;
        }
    }
    return nullptr;
}

str TWindow::GetIdText() const { return str::getFormatted("%8x", mId); }

// --- geometry --------------------------------------------------------------------

void TWindow::GetClientRect(TRect* out) const {
    *out = TRect(0, 0, mRect.right - mRect.left, mRect.bottom - mRect.top);
}

// Adds up the offsets of all ancestors by recursion. A window at 10,20 sized 30 by 40, in a root
// at 100,50, gives 110,70 to 140,90.
void TWindow::GetWindowRect(TRect* out) const {
    if (!mParent) {
        *out = mRect;
        return;
    }
    TRect parent;
    mParent->GetWindowRect(&parent);
    const int left = parent.left + mRect.left;
    const int top = parent.top + mRect.top;
    *out = TRect(left, top, left + (mRect.right - mRect.left), top + (mRect.bottom - mRect.top));
}

void TWindow::ClientToParent(TPoint* point) const {
    point->x += mRect.left;
    point->y += mRect.top;
}

void TWindow::ClientToScreen(TPoint* point) const {
    TRect r;
    GetWindowRect(&r);
    point->x += r.left;
    point->y += r.top;
}

void TWindow::ScreenToClient(TPoint* point) const {
    TRect r;
    GetWindowRect(&r);
    point->x -= r.left;
    point->y -= r.top;
}

void TWindow::ScreenToClient(TRect* rect) const {
    TRect r;
    GetWindowRect(&r);
    rect->left -= r.left;
    rect->right -= r.left;
    rect->top -= r.top;
    rect->bottom -= r.top;
}

// Widened before subtracting, since the edges can be further apart than an int holds: -2000000000
// to 2000000000 is 4000000000, which still fits the unsigned result. A right edge left of the left
// one would come out as a huge width.
unsigned TWindow::GetWindowWidth() const {
    return static_cast<unsigned>(static_cast<int64_t>(mRect.right) - mRect.left);
}

unsigned TWindow::GetWindowHeight() const {
    return static_cast<unsigned>(static_cast<int64_t>(mRect.bottom) - mRect.top);
}

void TWindow::SetWindowPos(int x, int y) {
    // In 64 bits: a position near the int range plus the size must not wrap
    // round; the far edge is held at the range's end instead.
    const int64_t w = static_cast<int64_t>(mRect.right) - mRect.left;
    const int64_t h = static_cast<int64_t>(mRect.bottom) - mRect.top;
    // Holding the far edge shortens the window: at x 2147483600 a width of 100 ends at 2147483647,
    // so the stored width becomes 47.
    mRect = TRect(x, y, ClampInt(x + w), ClampInt(y + h));
    Invalidate();
}

void TWindow::SetWindowSize(unsigned w, unsigned h) {
    mRect.right = ClampInt(static_cast<int64_t>(mRect.left) + w);
    mRect.bottom = ClampInt(static_cast<int64_t>(mRect.top) + h);
    Invalidate();
    if (TModalWindow* modal = EnclosingModal()) {
        TWindowManager* wm = Manager();
        TScreen* screen = wm ? wm->GetScreen() : nullptr;
        // The modal keeps a set of children that cover it, and a resize can move this window into
        // or out of that set. It counts only if flagged opaque and exactly as large as the screen.
        const bool opaque = (mFlags & kWindowOpaque) && screen && w == screen->GetWindowWidth() &&
                            h == screen->GetWindowHeight();
        modal->SetOpaqueChild(this, opaque);
    }
}

void TWindow::SetFlags(unsigned f) {
    const uint32_t old = mFlags;
    // Only bits 8 to 15 can be set by callers; the low byte is kept and higher bits are dropped.
    // With old flags 0x0103, passing 0x0204 gives 0x0203.
    mFlags = (f & 0xFF00u) | (old & 0xFFu);
    if ((old ^ mFlags) & kWindowVisible) {
        Invalidate();
    }
    // A change of the opaque flag has to reach the modal's opaque set at once, as nothing else
    // here passes it on until the next resize.
    if (TModalWindow* modal = EnclosingModal()) {
        const bool opaque = (mFlags & kWindowOpaque) && GetWindowWidth() == modal->GetWindowWidth() &&
                            GetWindowHeight() == modal->GetWindowHeight();
        modal->SetOpaqueChild(this, opaque);
    }
}

void TWindow::FitToChildren() {
    // The spider starts from the current size and is then shown each direct child. A negative
    // result is raised to 0 before the cast, which would otherwise make it enormous.
    GetLargest largest(static_cast<int>(GetWindowWidth()), static_cast<int>(GetWindowHeight()));
    ForEachChild(&largest, false);
    SetWindowSize(static_cast<unsigned>(std::max(0, largest.GetWidth())),
                  static_cast<unsigned>(std::max(0, largest.GetHeight())));
}

void TWindow::SetWindowDepth(EDepth depth) { _SetWindowDepth(depth, nullptr); }

void TWindow::SetWindowDepth(TWindow* sibling) { _SetWindowDepth(kDepthInFrontOf, sibling); }

// Moves this window within its parent's list, where the first entry is the frontmost. Without a
// parent, or when the parent does not list it, nothing happens.
void TWindow::_SetWindowDepth(EDepth depth, TWindow* sibling) {
    if (!mParent) {
        return;
    }
    ChildList& list = mParent->mChildren;
    auto self = std::find(list.begin(), list.end(), this);
    if (self == list.end()) {
        return;
    }
    switch (depth) {
        case kDepthBack:
            list.erase(self);
            list.push_back(this);
            Invalidate();
            break;
        case kDepthFront:
            list.erase(self);
            list.push_front(this);
            Invalidate();
            break;
        case kDepthForward:
            if (self != list.begin()) {
                auto before = std::prev(self);
                // Swaps the two pointers in place: with A, B, C from front to back, moving B
                // forward gives B, A, C. A window already in front stays where it is.
                std::iter_swap(before, self);
                Invalidate();
            }
            break;
        case kDepthBackward: {
            auto after = std::next(self);
            if (after != list.end()) {
                std::iter_swap(self, after);
                Invalidate();
            }
            break;
        }
        case kDepthInFrontOf: {
            // Looked up before this window is erased; erasing another list element leaves the
            // iterator valid, which is why sibling must not be this window. Inserting at it puts
            // the window directly in front: C before B turns A, B, C into A, C, B. A null sibling,
            // or one with another parent, sends the window to the back.
            auto target = sibling && sibling != this && sibling->mParent == mParent
                              ? std::find(list.begin(), list.end(), sibling)
                              : list.end();
            list.erase(self);
            if (target == list.end()) {
                list.push_back(this);
            } else {
                Invalidate();
                list.insert(target, this);
            }
            break;
        }
    }
}

// --- placement -------------------------------------------------------------------

void TWindow::FixSize(int* posOut, int* sizeOut, const unsigned* extent, bool centre, bool farEdge,
                      bool aligned) {
    // 64-bit throughout: the codes are added to parent sizes and doubled, and
    // a style may hold any number.
    int64_t p = *posOut;
    // posOut and sizeOut carry style codes in and plain numbers out, for one axis at a time. A
    // null extent means there is no parent, and then only the alignment is applied.
    int64_t s = *sizeOut;
    auto done = [&]() {
        *posOut = ClampInt(p);
        *sizeOut = ClampInt(s);
    };

    // With alignment, the position names the window's centre or far edge: 100 with size 40 becomes
    // 80 when centred and 60 by the far edge. Centred codes are left out because resolvePlainSize
    // takes off half the size itself.
    if (p < kPlainPositionMax || p > kCentredPositionMax) {
        if (centre) {
            // Without a size there is nothing to shift by, so this returns before done() and both
            // values stay as they came in.
            if (s == 0) {
                return;
            }
            p -= s / 2;
        } else if (farEdge) {
            if (s == 0) {
                return;
            }
            p -= s;
        }
    }
    if (!extent) {
        done();
        return;
    }
    const int64_t P = *extent;
    auto isFar = [](int64_t v) { return v > kCentredPositionMax; };
    auto isCentred = [](int64_t v) { return v > kPlainPositionMax && v <= kCentredPositionMax; };
    // A plain position resolved for a plain size.
    auto resolvePlainSize = [&](int64_t pos, int64_t size) {
        // Measured from the far edge: in a parent of 800, position 159800 gives 600.
        if (isFar(pos)) {
            return P + pos - kMax;
        }
        // The offset from kCenter is added to the centred place: 80000 with size 200 in a parent
        // of 800 gives 400 - 100 = 300, and 80010 gives 310.
        if (isCentred(pos)) {
            return pos + (P / 2 - size / 2) - kCenter;
        }
        // A negative position counts back from the far edge, so -50 in a parent of 800 is 750.
        // When the style has an align value it stays negative and lies before the near edge.
        if (pos < 0 && !aligned) {
            return P + pos;
        }
        return pos;
    };
    // Centred or far position with a size relative to the parent.
    auto finishRelative = [&](int64_t size) {
        // q is the shift from the centre. In a parent of 800 with size 160000, position 80010
        // gives q 10, start 20 and size 780, so the middle is at 410. With 79990, q is -10 and the
        // window runs from 0 to 780, its middle at 390. Taking twice the shift off the size keeps
        // the window inside the parent.
        const int64_t q = isCentred(p) ? p - kCenter : P + p - kMax;
        if (q < 0) {
            s = P + size + 2 * q - kMax;
            p = 0;
        } else {
            s = P + size - 2 * q - kMax;
            p = 2 * q;
        }
    };

    if (s >= 0 && s <= kPlainSizeMax) {
        p = resolvePlainSize(p, s);
    } else if (s > kPlainSizeMax) {
        if (!isFar(p) && !isCentred(p)) {
            if (p < 0 && !aligned) {
                p = P + p;
            }
            // The size runs from the resolved position to the far edge: position 10 and size
            // 160000 in a parent of 800 give 790, and size 159990 gives 780, leaving a margin of
            // ten.
            s = P + s - p - kMax;
        } else {
            finishRelative(s);
        }
    } else {
        s = -s;
        if (s <= kPlainSizeMax) {
            // A negative size makes the window extend back from its position: 300 with size -200
            // becomes position 100 and size 200, and 160000 with -200 ends flush with the parent's
            // far edge.
            p = resolvePlainSize(p, s) - s;
        } else if (!isFar(p) && !isCentred(p)) {
            if (p < 0 && !aligned) {
                p = P + p;
            }
            s = p;
            p = kMax - p;
        } else {
            finishRelative(s);
        }
    }
    done();
}

// Called from both Init and PostChildrenInit. A pass that cannot resolve the codes yet leaves
// mRect alone, and one that can only fills in edges and sizes that are still zero.
void TWindow::SizeAndPositionFromStyle(TWindowStyle& style) {
    int x = style.GetInt("x", 0);
    int y = style.GetInt("y", 0);
    int w = style.GetInt("w", static_cast<int>(GetWindowWidth()));
    int h = style.GetInt("h", static_cast<int>(GetWindowHeight()));

    unsigned parentWidth = 0;
    unsigned parentHeight = 0;
    if (mParent) {
        parentWidth = mParent->GetWindowWidth();
        parentHeight = mParent->GetWindowHeight();
        // Anything but plain numbers needs the parent's width. While that is 0, as before a parent
        // has been fitted to its children, the whole placement waits for a later call.
        if (!(w >= 0 && w <= kPlainSizeMax && x >= 0 && x <= kPlainPositionMax) && parentWidth == 0) {
            return;
        }
        if (!(h >= 0 && h <= kPlainSizeMax && y >= 0 && y <= kPlainPositionMax) && parentHeight == 0) {
            return;
        }
    }
    // A position counted from the centre or the far edge cannot be settled without a size, so x
    // 80000 with w 0 is left for a later pass.
    if (((x < 0 || x > kPlainPositionMax) && w == 0) || ((y < 0 || y > kPlainPositionMax) && h == 0)) {
        return;
    }

    // Bits 1 and 2 select centre and far edge across, bits 4 and 8 the same downwards, so 5
    // centres both ways. Having the key at all, even as 0, changes how negative positions are
    // read.
    const int align = style.GetInt("align", -1);
    const bool aligned = align != -1;
    FixSize(&x, &w, mParent ? &parentWidth : nullptr, aligned && (align & 0x1), aligned && (align & 0x2),
            aligned);
    FixSize(&y, &h, mParent ? &parentHeight : nullptr, aligned && (align & 0x4), aligned && (align & 0x8),
            aligned);

    // An edge that is already set wins over the style, so the second pass does not move a window
    // placed by the first or by SetWindowPos. An edge at 0 counts as not set.
    if (mRect.left != 0) {
        x = mRect.left;
    }
    if (mRect.top != 0) {
        y = mRect.top;
    }
    const int dx = x - mRect.left;
    const int dy = y - mRect.top;
    mRect = TRect(mRect.left + dx, mRect.top + dy, mRect.right + dx, mRect.bottom + dy);
    Invalidate();

    // A size given earlier, by FitToChildren for example, is kept in the same way; only a zero one
    // takes the style's value.
    if (GetWindowWidth() != 0) {
        w = static_cast<int>(GetWindowWidth());
    }
    if (GetWindowHeight() != 0) {
        h = static_cast<int>(GetWindowHeight());
    }
    // A code combination that resolves to a negative size gives an empty
    // window rather than one four billion pixels wide.
    SetWindowSize(static_cast<unsigned>(std::max(0, w)), static_cast<unsigned>(std::max(0, h)));
}

// --- hit testing ------------------------------------------------------------------

bool TWindow::IsVisibleToModal() const {
    // Tests this window and its ancestors up to the nearest modal one, since a window inside a
    // hidden one cannot be seen. What lies above the modal is not looked at.
    for (const TWindow* w = this; w; w = w->mParent) {
        if (!(w->mFlags & kWindowVisible)) {
            return false;
        }
        if (w->mFlags & kWindowModal) {
            return true;
        }
    }
    return true;
}

// The point is in this window's client coordinates. Returns this window itself, not null, when no
// child from position onwards is hit; callers compare against it.
TWindow* TWindow::NextChildWindowFromPoint(const TPoint& point, ChildList::const_iterator position) {
    for (auto it = position; it != mChildren.cend(); ++it) {
        TWindow* child = *it;
        const TRect& r = child->mRect;
        // Near edges are inside and far edges outside, so of two windows meeting at x 20 only the
        // right one is hit there.
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom &&
            child->IsVisibleToModal()) {
            return child;
        }
    }
    return this;
}

// Descends to the deepest window under the point. Depth 0 gives null and a negative depth sets no
// limit.
TWindow* TWindow::ChildWindowFromPoint(const TPoint& point, int depth) {
    if (depth == 0) {
        return nullptr;
    }
    TWindow* w = this;
    TPoint p = point;
    for (;;) {
        TWindow* c = w->NextChildWindowFromPoint(p, w->mChildren.cbegin());
        if (c == w) {
            return w;
        }
        p.x -= c->mRect.left;
        p.y -= c->mRect.top;
        w = c;
        // With a positive depth the descent stops here, and the result is null if the point falls
        // in a still deeper window. The caller then learns that the limit was too small instead of
        // getting a covered ancestor.
        if (depth > 0 && --depth == 0) {
            return w->NextChildWindowFromPoint(p, w->mChildren.cbegin()) == w ? w : nullptr;
        }
    }
}

// --- drawing ----------------------------------------------------------------------

bool TWindow::DoDraw(EDrawMode mode) {
    if (!(mFlags & kWindowVisible)) {
        return false;
    }
    // The render target pass takes a cacheable window only if its parent is already marked, and
    // marks it in turn; a refused window keeps its subtree out too. The skipping pass then leaves
    // out what was marked, so the marks must be set first.
    if (mode == kDrawRenderTarget) {
        if (!(mFlags & kWindowCacheable) || !mParent || !(mParent->mFlags & kWindowInCache)) {
            return false;
        }
        mFlags |= kWindowInCache;
    } else if (mode == kDrawSkipCached && (mFlags & kWindowInCache)) {
        return false;
    }

    TRenderer* renderer = TRenderer::GetInstance();
    TRect screen;
    GetWindowRect(&screen);
    const TURect clip = renderer->GetClippingRectangle();
    // The clip is unsigned; the window may lie partly off the screen.
    const int64_t left = std::max<int64_t>(screen.left, clip.left);
    const int64_t top = std::max<int64_t>(screen.top, clip.top);
    const int64_t right = std::min<int64_t>(screen.right, clip.right);
    const int64_t bottom = std::min<int64_t>(screen.bottom, clip.bottom);
    // Nothing of the window shows within the clip. This is not a refusal, so the result is true,
    // and it comes before the pushes so that they stay matched with the pops below.
    if (left >= right || top >= bottom) {
        return true;
    }
    renderer->PushViewport(screen);
    renderer->PushClippingRectangle(TURect(static_cast<unsigned>(left), static_cast<unsigned>(top),
                                           static_cast<unsigned>(right), static_cast<unsigned>(bottom)));
    Draw();
    // Back to front, the next one taken before each draw.
    for (auto it = mChildren.rbegin(); it != mChildren.rend();) {
        TWindow* child = *it++;
        // A child flagged modal is passed over with its whole subtree; the parent's drawing does
        // not include it.
        if (!(child->mFlags & kWindowModal)) {
            child->DoDraw(mode);
        }
    }
    PostDraw();
    renderer->PopViewport();
    renderer->PopClippingRectangle();
    return true;
}

// --- events -----------------------------------------------------------------------

bool TWindow::IsMouseType(int type) {
    return type == TEvent::kMouseDown || type == TEvent::kExtendedMouse || type == TEvent::kMouseUp ||
           type == TEvent::kMouseMove || type == TEvent::kMouseHover;
}

// Offers the event to this window's own handler, then settles the focus for a mouse press, then
// passes an unconsumed event on. The coordinates are in this window's client space. The result
// tells whether some window consumed it.
bool TWindow::HandleEvent(const TEvent* event, bool focusHandled) {
    const TPoint point(event->x, event->y);
    const char c = static_cast<char>(event->code);
    bool consumed = false;
    switch (event->type) {
        case TEvent::kMouseDown:
            consumed = OnMouseDown(point);
            break;
        case TEvent::kExtendedMouse:
            consumed = OnExtendedMouseEvent(point, static_cast<TPlatform::ExtendedMouseEvents>(event->code));
            break;
        case TEvent::kMouseUp:
            consumed = OnMouseUp(point);
            break;
        case TEvent::kMouseMove:
            consumed = OnMouseMove(point);
            break;
        case TEvent::kMouseHover:
            consumed = OnMouseHover(point);
            break;
        case TEvent::kKeyDown:
            consumed = OnKeyDown(c, event->modifiers);
            break;
        case TEvent::kKeyUp:
            consumed = OnKeyUp(c);
            break;
        case TEvent::kChar:
            consumed = OnChar(c);
            break;
        case TEvent::kUnicodeChar: {
            const str text = str::from_utf32(static_cast<unsigned>(event->code));
            consumed = OnUTF8Char(text);
            // Text of length one gets a second chance through OnChar, so a window that only
            // overrides OnChar still receives it.
            if (!consumed && text.length() == 1) {
                consumed = OnChar(c);
            }
            break;
        }
        default:
            break;
    }

    // Runs even when the press was consumed. The nearest focusable window, from this one upwards,
    // gets the focus. focusHandled travels with the event, so windows further along do not take
    // the focus away again.
    if (event->type == TEvent::kMouseDown && !focusHandled) {
        TWindow* focus = this;
        while (focus && !(focus->mFlags & kWindowFocusable)) {
            focus = focus->mParent;
        }
        TWindowManager* wm = Manager();
        // The handler may have pushed a modal window over this one or popped
        // this one: the focus never leaves the top modal window for a
        // covered or popped dialog.
        TModalWindow* top = wm ? wm->GetTopModalWindow() : nullptr;
        if (focus && wm && (!top || IsWithin(focus, top) || IsInOverlay(wm, focus))) {
            wm->MoveFocus(focus);
            focusHandled = true;
        }
    }
    if (consumed) {
        return true;
    }

    // Input does not pass beyond a modal window. A mouse release or key press nobody wanted is
    // posted as a kPressAnyKey message instead, unless the configuration value below is non-zero.
    if (mFlags & kWindowModal) {
        if (TPlatform::GetConfig(TPlatform::kOverlayWindowMouseEvents, "").to_int() != 0) {
            return false;
        }
        TWindowManager* wm = Manager();
        if (wm && event->type == TEvent::kMouseUp) {
            wm->PostWindowMessage(new TMessage(TMessage::kPressAnyKey, "mouse:up", nullptr));
        } else if (wm && event->type == TEvent::kKeyDown) {
            wm->PostWindowMessage(new TMessage(TMessage::kPressAnyKey, str("raw:") + c, nullptr));
        }
        return false;
    }

    if (!mParent) {
        return false;
    }
    // A copy is passed on because the coordinates are rewritten at each step, while the caller's
    // event must keep its own.
    TEvent copy = *event;
    if (!IsMouseType(event->type)) {
        // Keys and characters belong to the focus chain: they go up to the
        // parent, never to whatever sibling happens to lie under the mouse.
        return mParent->HandleEvent(&copy, focusHandled);
    }
    copy.x += mRect.left;
    copy.y += mRect.top;
    auto self = std::find(mParent->mChildren.cbegin(), mParent->mChildren.cend(), this);
    // Only siblings behind this window are tried, as those in front were passed over by the hit
    // test. A window missing from the list gives the end, and the event goes straight to the
    // parent.
    auto behind = self == mParent->mChildren.cend() ? self : std::next(self);
    const TPoint inParent(copy.x, copy.y);
    TWindow* sibling = mParent->NextChildWindowFromPoint(inParent, behind);
    if (sibling == mParent) {
        return mParent->HandleEvent(&copy, focusHandled);
    }
    // Screen coordinates serve as the common ground, since the target may lie several levels down
    // inside the sibling. A point 5 in a window at left 30 is 35 in the parent, and 15 in a
    // sibling at left 20.
    TPoint onScreen = inParent;
    mParent->ClientToScreen(&onScreen);
    const TPoint inSibling(inParent.x - sibling->mRect.left, inParent.y - sibling->mRect.top);
    // A negative depth means no limit, so the innermost window under the point is offered the
    // event first and it climbs again from there.
    TWindow* target = sibling->ChildWindowFromPoint(inSibling, -2);
    if (!target) {
        target = sibling;
    }
    target->ScreenToClient(&onScreen);
    copy.x = onScreen.x;
    copy.y = onScreen.y;
    return target->HandleEvent(&copy, focusHandled);
}

// --- messages ---------------------------------------------------------------------

void TWindow::SendWindowMessage(TMessage* message) {
    // Takes over the message: each path below either deletes it or hands it to the manager, so the
    // caller must not touch it afterwards. Handlers are asked from this window up to and including
    // the nearest modal one.
    TWindow* modal = nullptr;
    for (TWindow* w = this; w; w = w->mParent) {
        if (w->OnMessage(message)) {
            delete message;
            return;
        }
        if (w->mFlags & kWindowModal) {
            modal = w;
            break;
        }
    }
    if (!modal) {
        // A tree without a modal window (an overlay's): nobody else may have it.
        delete message;
        return;
    }
    if (modal->IsKindOf(TModalWindow::ClassId())) {
        // The default focus may lie outside the path just climbed, so it gets a turn before the
        // script does. It is shown the inner message, but the one deleted is the message passed
        // in.
        if (TWindow* focus = static_cast<TModalWindow*>(modal)->GetDefaultFocus()) {
            if (focus->OnMessage(TLuaMessageWrapper::Inner(message))) {
                delete message;
                return;
            }
        }
    }
    if (TWindowManager* wm = Manager()) {
        wm->OnScriptMessage(message, nullptr);
    } else {
        delete message;
    }
}

// --- animation --------------------------------------------------------------------

TWindowAnim* TWindow::GetWindowAnim() {
    // Made on first request and reused until StopWindowAnimation or ForgetWindowAnim clears it.
    // The result is null when there is neither a modal window nor a platform to run it.
    if (mWindowAnim) {
        return mWindowAnim;
    }
    TModalWindow* modal =
        IsKindOf(TModalWindow::ClassId()) ? static_cast<TModalWindow*>(this) : FindParentModal();
    if (modal) {
        mWindowAnim = new TWindowAnim(this);
        modal->AdoptTask(mWindowAnim);
        // The animation follows the modal's clock here; in the platform branch no clock is set.
        mWindowAnim->SetClock(modal->GetClock());
    } else if (TPlatform* platform = TPlatform::GetInstance()) {
        mWindowAnim = new TWindowAnim(this);
        platform->AdoptTask(mWindowAnim);
    }
    return mWindowAnim;
}

void TWindow::StartWindowAnimation(int ms, bool repeat, bool fromNow, bool catchUp) {
    if (TWindowAnim* anim = GetWindowAnim()) {
        anim->SetDelay(static_cast<unsigned>(ms), repeat, fromNow, catchUp);
    }
}

// Detaching comes before the pointer is dropped, because the task itself lives on with whoever
// adopted it and would otherwise still refer to this window. A later start makes a new animation.
void TWindow::StopWindowAnimation() {
    if (mWindowAnim) {
        mWindowAnim->DetachWindow();
        mWindowAnim = nullptr;
    }
}

// Returns a shared cell holding this window's address, made on first request and the same for
// every holder. The destructor writes null into it, so holders must read through the cell each
// time and not keep the address.
const boost::shared_ptr<TWindow*>& TWindow::LifeToken() {
    if (!mLife) {
        mLife.reset(new TWindow*(this));
    }
    return mLife;
}

// The comparison keeps a late call for an earlier animation from clearing the pointer to a newer
// one.
void TWindow::ForgetWindowAnim(TWindowAnim* anim) {
    if (mWindowAnim == anim) {
        mWindowAnim = nullptr;
    }
}
