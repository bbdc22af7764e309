#include "core/ui/windowmanager.h"

#include <algorithm>
#include <vector>

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/script/lpcd.h"
#include "core/ui/luamessagewrapper.h"
#include "core/ui/message.h"
#include "core/ui/messagelistener.h"
#include "core/ui/modalpoppedspider.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/windowclearflags.h"
#include "core/ui/windowscript.h"
#include "core/ui/xsellwindow.h"

namespace {

bool Contains(const std::list<TWindow*>& list, TWindow* w) {
    return std::find(list.begin(), list.end(), w) != list.end();
}

// The live windows of a list of handles, in order.
std::vector<TWindowRef> Snapshot(const std::list<TWindowRef>& list) {
    return std::vector<TWindowRef>(list.begin(), list.end());
}

// True when `w` is `root` or lies inside it.
bool IsInside(TWindow* w, TWindow* root) {
    for (; w; w = w->GetParent()) {
        if (w == root) {
            return true;
        }
    }
    return false;
}

bool NameOrIdIs(TWindow* w, const str& text) { return w->GetName() == text || w->GetIdText() == text; }

bool PointIn(const TRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

TWindowManager::TWindowManager() = default;

TWindowManager::~TWindowManager() {
    // Each listener is taken off the list before it is deleted, so one whose
    // destructor orphans itself (or another) finds a consistent list.
    while (!mMessageListeners.empty()) {
        TMessageListener* listener = mMessageListeners.front();
        mMessageListeners.pop_front();
        delete listener;
    }
    mMouseListeners.clear();
    while (!mModalStack.empty()) {
        _PopModal();
    }
    ClearDestroyedWindows();
    mScreen = nullptr;
    // Overlays and messages are taken off their lists before they are
    // deleted: a destructor that reaches back into the manager finds
    // nothing half-deleted there.
    while (!mOverlayWindows.empty()) {
        TWindow* overlay = mOverlayWindows.front();
        mOverlayWindows.pop_front();
        delete overlay;
    }
    while (!mMessages.empty()) {
        TMessage* message = mMessages.front();
        mMessages.pop_front();
        delete message;
    }
    mRenderTarget.reset();
    if (mScript) {
        LPCD::WithdrawOwn(mScript->GetState(), "SetTopModalOnly", this);
        mScript = nullptr;
    }
    // A copy Lua kept of the function must not reach a deleted manager.
    LPCD::ReleaseObject(this);
}

TWindowManager* TWindowManager::GetInstance() {
    TPlatform* platform = TPlatform::GetInstance();
    return platform ? platform->GetWindowManager() : nullptr;
}

TModalWindow* TWindowManager::GetTopModalWindow() const {
    return mModalStack.empty() ? nullptr : mModalStack.front();
}

bool TWindowManager::OverlayMouse() {
    return TPlatform::GetConfig(TPlatform::kOverlayWindowMouseEvents, "").to_int() != 0;
}

// --- events -----------------------------------------------------------------------

void TWindowManager::HandleEvent(TEvent* event) {
    if (event->type == 2) {
        return;
    }
    if (event->type == TEvent::kReleaseRenderTarget) {
        mRenderTarget.reset();
    }
    ClearDestroyedWindows();
    if (mModalStack.empty()) {
        return;
    }
    TModalWindow* top = mModalStack.front();
    if (!top) {
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->Exit(0);
        }
        return;
    }
    TEvent copy = *event;
    // Whether this event comes right after a key-down, and the top modal
    // window that key-down went to.
    const bool charFollowsKeyDown = mLastEventWasKeyDown;
    mLastEventWasKeyDown = event->type == TEvent::kKeyDown;
    switch (event->type) {
        case TEvent::kIdle:
            top->DoModalProcess(TTask::kEventPass);
            DispatchMessages();
            DrawStack();
            DispatchMessages();
            break;
        case TEvent::kMouseDown:
        case TEvent::kExtendedMouse:
        case TEvent::kMouseUp:
        case TEvent::kMouseMove:
        case TEvent::kMouseHover:
            RouteMouse(copy);
            DispatchMessages();
            break;
        case TEvent::kMouseLeave: {
            // A copy: a listener may remove itself (or others) while told.
            for (const TWindowRef& ref : Snapshot(mMouseListeners)) {
                if (GetTopModalWindow() != top) {
                    break;
                }
                TWindow* listener = ref.Get();
                if (listener && IsMouseListener(listener)) {
                    listener->OnMouseLeave();
                }
            }
            DispatchMessages();
            break;
        }
        case TEvent::kKeyDown:
        case TEvent::kKeyUp:
        case TEvent::kChar:
        case TEvent::kUnicodeChar:
            if (event->type == TEvent::kChar || event->type == TEvent::kUnicodeChar) {
                // A key's character comes as the event after its key-down. When
                // that key-down opened or closed a dialog, the character is the
                // same key press again: it must not press the new top's
                // default or cancel button (Escape that opens a pause would
                // resume at once, Enter that closes a dialog would press the
                // one below).
                const bool keyDownElsewhere = charFollowsKeyDown && mKeyDownTop.Get() != top;
                mKeyDownTop = TWindowRef();
                if (keyDownElsewhere) {
                    DispatchMessages();
                    break;
                }
            }
            if (event->type == TEvent::kKeyDown) {
                mKeyDownTop = TWindowRef(top);
            }
            if (TWindow* focus = mFocusWindow.Get()) {
                focus->HandleEvent(&copy, false);
            } else {
                top->HandleEvent(&copy, false);
            }
            DispatchMessages();
            break;
        case TEvent::kRedraw:
            mScreenDirty = true;
            DispatchMessages();
            DrawStack();
            DispatchMessages();
            break;
        case TEvent::kActivate:
            break;
        default:
            DispatchMessages();
            if (TModalWindow* now = GetTopModalWindow()) {
                now->HandleEvent(event, false);
            }
            break;
    }
}

void TWindowManager::RouteMouse(const TEvent& event) {
    if (!mMouseListeners.empty()) {
        TModalWindow* top = GetTopModalWindow();
        // A copy: listeners may add or remove listeners while they are
        // served; one no longer listed when its turn comes is skipped.
        for (const TWindowRef& ref : Snapshot(mMouseListeners)) {
            TWindow* listener = ref.Get();
            if (!listener || !IsMouseListener(listener)) {
                continue;
            }
            TRect r;
            listener->GetWindowRect(&r);
            if (!PointIn(r, event.x, event.y)) {
                listener->OnMouseLeave();
                if (!ref.Get() || !IsMouseListener(listener)) {
                    if (GetTopModalWindow() != top) {
                        return;
                    }
                    continue;
                }
            }
            TEvent copy = event;
            TPoint p(event.x, event.y);
            listener->ScreenToClient(&p);
            copy.x = p.x;
            copy.y = p.y;
            if (!ref.Get()) {
                continue;
            }
            listener->HandleEvent(&copy, false);
            if (GetTopModalWindow() != top) {
                return;
            }
        }
        return;
    }
    const bool overlayMouse = OverlayMouse();
    if (overlayMouse) {
        const std::vector<TWindow*> overlays(mOverlayWindows.begin(), mOverlayWindows.end());
        for (TWindow* overlay : overlays) {
            if (!Contains(mOverlayWindows, overlay)) {
                continue;
            }
            TPoint inOverlay(event.x - overlay->GetRect().left, event.y - overlay->GetRect().top);
            TWindow* target = overlay->ChildWindowFromPoint(inOverlay, -1);
            if (!target) {
                target = overlay;
            }
            TEvent copy = event;
            TPoint local(event.x, event.y);
            target->ScreenToClient(&local);
            copy.x = local.x;
            copy.y = local.y;
            if (target->HandleEvent(&copy, false)) {
                return;
            }
        }
    }
    TModalWindow* top = GetTopModalWindow();
    if (!top) {
        return;
    }
    TPoint inTop(event.x, event.y);
    top->ScreenToClient(&inTop);
    TWindow* target = top->ChildWindowFromPoint(inTop, -1);
    if (!target) {
        target = top;
    }
    TEvent copy = event;
    TPoint local(event.x, event.y);
    target->ScreenToClient(&local);
    copy.x = local.x;
    copy.y = local.y;
    const bool consumed = target->HandleEvent(&copy, false);
    if (!consumed && overlayMouse && event.type == TEvent::kMouseUp) {
        PostWindowMessage(new TMessage(TMessage::kPressAnyKey, "mouse:up", nullptr));
    }
}

// --- messages ---------------------------------------------------------------------

void TWindowManager::PostWindowMessage(TMessage* message) {
    if (!message) {
        return;
    }
    // A window already queued for deletion takes no more messages: like those
    // queued before it was, this one goes out untargeted.
    for (TWindow* doomed : mDestroyedWindows) {
        if (IsInside(message->GetTarget(), doomed)) {
            message->SetTarget(nullptr);
            break;
        }
    }
    mMessages.push_back(message);
}

void TWindowManager::DispatchMessages() {
    while (!mMessages.empty()) {
        TMessage* message = mMessages.front();
        mMessages.pop_front();
        DispatchWindowMessage(message);
    }
}

void TWindowManager::DispatchWindowMessage(TMessage* message) {
    if (!message) {
        return;
    }
    TMessage* offered = TLuaMessageWrapper::Inner(message);
    if (message->GetType() == TMessage::kQuitNow) {
        delete message;
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->Exit(0);
        }
        return;
    }
    if (TWindow* target = message->GetTarget()) {
        target->SendWindowMessage(message);
        return;
    }
    // A copy: a listener may take itself (or another) off the list while it
    // is asked; one no longer listed when its turn comes is skipped.
    const std::vector<TMessageListener*> listeners(mMessageListeners.begin(), mMessageListeners.end());
    for (TMessageListener* listener : listeners) {
        if (std::find(mMessageListeners.begin(), mMessageListeners.end(), listener) ==
            mMessageListeners.end()) {
            continue;
        }
        if (listener->OnMessage(offered)) {
            delete message;
            return;
        }
    }
    if (TWindow* focus = mFocusWindow.Get()) {
        focus->SendWindowMessage(message);
    } else if (TModalWindow* top = GetTopModalWindow()) {
        top->SendWindowMessage(message);
    } else {
        delete message;
    }
}

void TWindowManager::AdoptMessageListener(TMessageListener* listener) {
    if (listener) {
        mMessageListeners.push_back(listener);
    }
}

bool TWindowManager::OrphanMessageListener(TMessageListener* listener) {
    auto it = std::find(mMessageListeners.begin(), mMessageListeners.end(), listener);
    if (it == mMessageListeners.end()) {
        return false;
    }
    mMessageListeners.erase(it);
    return true;
}

// --- mouse listeners and overlays ---------------------------------------------------

void TWindowManager::AddMouseListener(TWindow* window) {
    if (window && !IsMouseListener(window)) {
        mMouseListeners.push_front(TWindowRef(window));
    }
}

void TWindowManager::RemoveMouseListener(TWindow* window) {
    // Handles of deleted listeners go with it.
    mMouseListeners.remove_if([window](const TWindowRef& ref) { return !ref.Get() || ref.Is(window); });
}

bool TWindowManager::IsMouseListener(TWindow* window) const {
    return window && std::any_of(mMouseListeners.begin(), mMouseListeners.end(),
                                 [window](const TWindowRef& ref) { return ref.Is(window); });
}

std::vector<TWindow*> TWindowManager::GetMouseListeners() const {
    std::vector<TWindow*> live;
    for (const TWindowRef& ref : mMouseListeners) {
        if (TWindow* w = ref.Get()) {
            live.push_back(w);
        }
    }
    return live;
}

void TWindowManager::AdoptOverlayWindow(TWindow* window) {
    if (window) {
        mOverlayWindows.push_front(window);
    }
}

bool TWindowManager::OrphanOverlayWindow(TWindow* window) {
    auto it = std::find(mOverlayWindows.begin(), mOverlayWindows.end(), window);
    if (it == mOverlayWindows.end()) {
        return false;
    }
    mOverlayWindows.erase(it);
    return true;
}

// --- modal stack ------------------------------------------------------------------

void TWindowManager::MoveFocus(TWindow* window) {
    TWindow* previous = mFocusWindow.Get();
    mFocusWindow = TWindowRef(window);
    if (window) {
        window->OnSetFocus(previous);
    }
}

void TWindowManager::PushModal(TModalWindow* modal) {
    if (!modal) {
        return;
    }
    const std::vector<TWindowRef> listeners = Snapshot(mMouseListeners);
    mMouseListeners.clear();
    for (const TWindowRef& ref : listeners) {
        if (TWindow* listener = ref.Get()) {
            listener->OnMouseLeave();
        }
    }
    TModalWindow* previous = GetTopModalWindow();
    mModalStack.push_front(modal);
    if (previous) {
        previous->AdoptChild(modal, false);
        previous->GetClock()->Pause();
    }
    MoveFocus(modal);
    if (mScript) {
        mScript->NewModalWindow(modal);
    }
    modal->OnNewParent();
    if (modal->GetWindowWidth() == 0 && modal->GetParent()) {
        modal->SetWindowSize(modal->GetParent()->GetWindowWidth(), modal->GetParent()->GetWindowHeight());
    }
    mScreenDirty = true;
}

void TWindowManager::SetScreen(TScreen* screen) {
    mScreen = screen;
    PushModal(screen);
    if (!screen) {
        return;
    }
    TRect viewport;
    TRenderer::GetInstance()->GetViewport(&viewport);
    screen->SetWindowSize(static_cast<unsigned>(std::max(0, viewport.right - viewport.left)),
                          static_cast<unsigned>(std::max(0, viewport.bottom - viewport.top)));
    screen->OnNewParent();
}

void TWindowManager::_PopModal() {
    if (mModalStack.empty()) {
        return;
    }
    TModalWindow* modal = mModalStack.front();
    if (!modal) {
        mModalStack.pop_front();
        return;
    }
    if (TWindow* parent = modal->GetParent()) {
        parent->OrphanChild(modal);
    }
    SafeDestroyWindow(modal);
    mModalStack.pop_front();
    modal->DestroyTasks();
    if (TModalWindow* top = GetTopModalWindow()) {
        if (mScript) {
            mScript->NewModalWindow(top);
        }
        MoveFocus(top);
    } else if (mScript) {
        mScript->NewModalWindow(nullptr);
    }
    if (modal == mScreen) {
        mScreen = nullptr;
    }
    TModalPoppedSpider spider;
    modal->ForEachChild(&spider, false);
    mScreenDirty = true;
    mModalPopped = true;
}

void TWindowManager::PopModal(str nameOrId) {
    bool found = false;
    for (TWindow* w = GetTopModalWindow(); w; w = w->GetParent()) {
        if (NameOrIdIs(w, nameOrId)) {
            found = true;
            break;
        }
    }
    if (found) {
        for (;;) {
            TModalWindow* top = GetTopModalWindow();
            if (!top) {
                break;
            }
            const bool last = NameOrIdIs(top, nameOrId);
            _PopModal();
            if (last) {
                break;
            }
        }
    }
    if (TModalWindow* top = GetTopModalWindow()) {
        top->GetClock()->Start();
    }
}

// --- deferred deletion ------------------------------------------------------------

void TWindowManager::SafeDestroyWindow(TWindow* window) {
    if (!window) {
        return;
    }
    if (!Contains(mDestroyedWindows, window)) {
        mDestroyedWindows.push_back(window);
    }
    for (TMessage* message : mMessages) {
        if (IsInside(message->GetTarget(), window)) {
            message->SetTarget(nullptr);
        }
    }
    RemoveMouseListener(window);
    // The focus must not stay on a window that is leaving: an untargeted
    // message posted before the next event would go up an orphaned tree
    // and be lost. It moves to the top modal window, which hands it to its
    // default focus (one outside the leaving window).
    if (IsInside(mFocusWindow.Get(), window)) {
        TModalWindow* top = GetTopModalWindow();
        if (top && !IsInside(top, window)) {
            if (IsInside(top->GetDefaultFocus(), window)) {
                top->SetDefaultFocus(nullptr);
            }
            MoveFocus(top);
        } else {
            mFocusWindow.Reset();
        }
    }
}

void TWindowManager::ClearDestroyedWindows() {
    if (mDestroyedWindows.empty()) {
        return;
    }
    // One at a time off the front: destructors may queue further windows,
    // which are deleted in the same pass.
    while (!mDestroyedWindows.empty()) {
        TWindow* window = mDestroyedWindows.front();
        mDestroyedWindows.pop_front();
        delete window;
    }
    mScreenDirty = true;
}

bool TWindowManager::IsQueuedForDeletion(TWindow* window) const {
    return Contains(mDestroyedWindows, window);
}

void TWindowManager::OnDestroyWindow(TWindow* window) {
    // Holders of the window (messages, the focus, mouse capture, default
    // focus, the window stack) hold handles that the deletion has cleared
    // already; only the manager's own structures are unlinked here.
    RemoveMouseListener(window);
    mDestroyedWindows.remove(window);
    if (mScreen == window) {
        mScreen = nullptr;
    }
    // A window deleted some other way than through the stack must not stay
    // listed there.
    // (Compared as windows: the object is being destroyed, so it is no
    // longer a TModalWindow to cast to.)
    mModalStack.remove_if([window](TModalWindow* m) { return static_cast<TWindow*>(m) == window; });
}

// --- drawing ----------------------------------------------------------------------

void TWindowManager::DrawStack() {
    mModalPopped = false;
    TPlatform* platform = TPlatform::GetInstance();
    if (mDrawingDisabled || !mScreenDirty || !platform || !platform->GetDisplayReady()) {
        return;
    }
    const uint32_t now = TPlatform::Timer();
    const uint32_t interval = platform->IsForeground() ? kDrawInterval : kBackgroundDrawInterval;
    if (now - mLastDrawTime < interval) {
        return;
    }
    mLastDrawTime = now;

    if (mModalStack.empty() || !mModalStack.front()) {
        return;
    }
    if (TModalWindow* bottom = mModalStack.back()) {
        TWindowClearFlags clear(~static_cast<uint32_t>(TWindow::kWindowInCache), true);
        clear.Process(bottom);
    }

    platform->GetTaskList()->DoAll(TTask::kDrawPass);
    if (mModalStack.empty() || !mModalStack.front()) {
        return;
    }
    mModalStack.front()->DoModalProcess(TTask::kDrawPass);

    TRenderer* renderer = TRenderer::GetInstance();
    if (!mRenderTarget) {
        if (!renderer->BeginDraw(false)) {
            return;
        }
        mScreenDirty = false;
        ClearUncovered();
        DrawLayer(TWindow::kDrawNormal);
        for (TWindow* overlay : mOverlayWindows) {
            overlay->DoDraw(TWindow::kDrawNormal);
        }
        renderer->EndDraw(true);
        return;
    }
    if (renderer->BeginRenderTarget(mRenderTarget, TRenderer::kRenderTargetOpaque)) {
        DrawLayer(TWindow::kDrawRenderTarget);
        renderer->EndRenderTarget();
    }
    if (!renderer->BeginDraw(false)) {
        return;
    }
    mScreenDirty = false;
    ClearUncovered();
    if (mScreen) {
        mScreen->DoDraw(TWindow::kDrawNormal);
    }
    DrawLayer(TWindow::kDrawSkipCached);
    for (TWindow* overlay : mOverlayWindows) {
        overlay->DoDraw(TWindow::kDrawNormal);
    }
    renderer->EndDraw(true);
}

TModalWindow* TWindowManager::LayerStart() const {
    if (mModalStack.empty()) {
        return nullptr;
    }
    if (mScreen) {
        for (TModalWindow* m : mModalStack) {
            if (m && (m->GetFlags() & TWindow::kWindowOpaque) &&
                m->GetWindowWidth() == mScreen->GetWindowWidth() &&
                m->GetWindowHeight() == mScreen->GetWindowHeight()) {
                return m;
            }
        }
    }
    return mModalStack.back();
}

void TWindowManager::ClearUncovered() {
    // The back buffer holds undefined pixels after a swap. The root screen
    // counts as opaque but fills the screen only while it is on top, and a
    // top-only drawing may show a modal window smaller than the screen: in
    // those cases the frame starts cleared to the screen's fill colour.
    TModalWindow* top = GetTopModalWindow();
    TModalWindow* start = mTopModalOnly ? top : LayerStart();
    if (!start || (start == top && start == mScreen)) {
        return;
    }
    const bool covers = start != mScreen && mScreen && (start->GetFlags() & TWindow::kWindowVisible) &&
                        (start->GetFlags() & TWindow::kWindowOpaque) &&
                        start->GetWindowWidth() == mScreen->GetWindowWidth() &&
                        start->GetWindowHeight() == mScreen->GetWindowHeight();
    if (covers) {
        return;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    TRect viewport;
    renderer->GetViewport(&viewport);
    const int w = viewport.right - viewport.left;
    const int h = viewport.bottom - viewport.top;
    if (w > 0 && h > 0) {
        renderer->FillRect(TURect(0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h)),
                           mScreen ? mScreen->GetFillColour() : TColor());
    }
}

void TWindowManager::DrawLayer(TWindow::EDrawMode mode) {
    if (mModalPopped || !TPlatform::GetInstance() || mModalStack.empty()) {
        return;
    }
    TModalWindow* top = mModalStack.front();
    if (!top) {
        return;
    }
    if (mode == TWindow::kDrawSkipCached || mTopModalOnly) {
        top->DoDraw(mode);
        return;
    }
    TModalWindow* start = LayerStart();
    // From the starting window up to the top: the stack is stored top first.
    std::vector<TModalWindow*> order;
    for (TModalWindow* m : mModalStack) {
        order.push_back(m);
        if (m == start) {
            break;
        }
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (mode == TWindow::kDrawRenderTarget && *it == top) {
            continue;
        }
        if (*it) {
            (*it)->DoDraw(mode);
        }
        if (mModalPopped) {
            return;
        }
    }
}

bool TWindowManager::OnMouseHover(TWindow*, const TPoint&) { return false; }

// --- the Lua side -----------------------------------------------------------------

void TWindowManager::AttachWindowScript(TWindowScript* script) {
    mScript = script;
    if (!script) {
        return;
    }
    if (TModalWindow* top = GetTopModalWindow()) {
        script->PushWindow(top);
    }
    script->AddWindowType("XSellWindow", TXSellWindow::ClassId());
    if (lua_State* L = script->GetState()) {
        LPCD::Publish(L, "SetTopModalOnly", this, &TWindowManager::SetTopModalOnly);
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AdoptTask(script);
    }
}

void TWindowManager::RunScript(TWindow* parent, const char* file) {
    if (!mScript) {
        return;
    }
    // A file that fails half-way must not leave its windows on the stack:
    // the stack is cut back to what it was, whatever the file did.
    const int depth = mScript->GetWindowStackDepth();
    mScript->PushWindow(parent);
    mScript->RunScript(file ? str(file) : str());
    // (Never below one entry: the parent stayed, as the only entry, before.)
    mScript->RestoreWindowStack(std::max(depth, 1));
}

void TWindowManager::OnScriptMessage(TMessage* message, TLuaFunction* command) {
    if (mScript) {
        mScript->OnMessage(message, command);
    } else {
        delete message;
    }
}

bool TWindowManager::EnableStringTable(bool enable) {
    return mScript ? mScript->EnableStringTable(enable) : false;
}

void TWindowManager::AddWindowType(str luaName, TWindowClassId classId) {
    if (mScript) {
        mScript->AddWindowType(luaName, classId);
    }
}
