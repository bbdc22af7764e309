/*
 * Routes keys, focus changes, close requests and task passes for a modal window. A key press
 * becomes a normalised string, is looked up in the hotkey table and ends in PressButton, while
 * Enter and Escape search the children for a default or cancel button and fall back to a message.
 * The focus handling and the opaque flag are both derived from state kept here, so each setter
 * also updates what depends on it. Calls to the window manager are made only when an instance
 * exists.
 */
#include "core/ui/modalwindow.h"

#include <cctype>

#include "core/base/debug.h"
#include "core/platform/tasklist.h"
#include "core/ui/button.h"
#include "core/ui/finddefault.h"
#include "core/ui/message.h"
#include "core/ui/windowmanager.h"

TModalWindow::TModalWindow() : mTasks(new TTaskList) { AddClassFlags(kWindowModal | kWindowFocusable); }

TModalWindow::~TModalWindow() {
    // The manager can be gone by now, and then nobody is told. The message carries the id as text
    // and no target, because this window will not exist when the queue is dispatched.
    if (TWindowManager* wm = TWindowManager::GetInstance()) {
        wm->PostWindowMessage(new TMessage(TMessage::kModalClosed, GetIdText(), nullptr));
    }
    delete mTasks;
    mTasks = nullptr;
}

TWindowClassId TModalWindow::ClassId() { return ClassIdOf(&TModalWindow::ClassId); }

const char* TModalWindow::GetTypeName() { return "TModalWindow"; }

bool TModalWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

bool TModalWindow::OnNewParent() {
    mClock.Start();
    return true;
}

void TModalWindow::PostChildrenInit(TWindowStyle& style) {
    FitToChildren();
    TWindow::PostChildrenInit(style);
}

bool TModalWindow::OnMessage(TMessage* message) {
    if (!message || message->GetType() != TMessage::kCloseWindow) {
        return false;
    }
    // A close request without a name is still consumed, but closes nothing.
    if (message->GetName().length() != 0) {
        if (TWindowManager* wm = TWindowManager::GetInstance()) {
            wm->PopModal(message->GetName());
        }
    }
    return true;
}

void TModalWindow::OnSetFocus(TWindow*) {
    // The reference reads null once the default window is deleted, and the focus then stays here.
    if (TWindow* focus = mDefaultFocus.Get()) {
        if (TWindowManager* wm = TWindowManager::GetInstance()) {
            wm->MoveFocus(focus);
        }
    }
}

// Keys are normalised on the way in, so "Control-s" and "ctrl-S" share one entry. GetHotkey does
// not normalise, so its caller must pass a key that already is.
void TModalWindow::AddHotkey(str key, str buttonName) {
    const str normalised = NormalizeKeyString(key);
    if (buttonName.length() == 0) {
        mHotkeys.erase(normalised);
    } else {
        mHotkeys[normalised] = buttonName;
    }
}

str TModalWindow::GetHotkey(str keyString) const {
    auto it = mHotkeys.find(keyString);
    return it == mHotkeys.end() ? str() : it->second;
}

str TModalWindow::NormalizeKeyString(str key) {
    str s = key;
    s.downcase();
    const unsigned n = s.length();
    if (n == 0) {
        return s;
    }
    str result;
    // A lone "@" is the key itself, not the any-modifier prefix, so it takes the other branch and
    // comes out as "@".
    if (n > 1 && s[0] == '@') {
        result = "@";
    } else {
        const unsigned notFound = static_cast<unsigned>(-1);
        if (s.find(str("shift-")) != notFound) {
            result += str("shift-");
        }
        if (s.find(str("ctrl-")) != notFound || s.find(str("control-")) != notFound) {
            result += str("ctrl-");
        }
        if (s.find(str("alt-")) != notFound) {
            result += str("alt-");
        }
    }
    // The cast to unsigned char keeps toupper defined for characters with the high bit set.
    result += static_cast<char>(std::toupper(static_cast<unsigned char>(s[n - 1])));
    return result;
}

void TModalWindow::PressButton(str name) {
    TWindow* window = GetChildWindow(name, -1);
    TButton* button = window ? window->GetCast<TButton>() : nullptr;
    if (!button) {
        WriteDbg("ERROR: Hot key button not found. Button:'%s'", name.c_str());
        return;
    }
    button->Press();
}

bool TModalWindow::OnKeyDown(char c, unsigned modifiers) {
    if (c == 0) {
        // No key string ends in a NUL byte.
        return false;
    }
    str key;
    if (modifiers & 0x1u) {
        key += "shift-";
    }
    if (modifiers & 0x2u) {
        key += "ctrl-";
    }
    if (modifiers & 0x4u) {
        key += "alt-";
    }
    key += c;
    // The exact modifier combination wins over an "@" entry. Modifiers 5 with 's' build
    // "shift-alt-s", looked up as "shift-alt-S".
    str button = GetHotkey(NormalizeKeyString(key));
    if (button.length() == 0) {
        button = GetHotkey(str("@") + c);
    }
    if (button.length() == 0) {
        return false;
    }
    // The key counts as consumed even when PressButton finds no such button and only logs it.
    PressButton(button);
    return true;
}

bool TModalWindow::OnChar(char c) {
    TWindowManager* wm = TWindowManager::GetInstance();
    // Held across the button's command, which runs the screen flow.
    const TWindowRef focus(wm ? wm->GetFocusWindow() : nullptr);
    if (c != TEvent::kEnter && c != TEvent::kEscape) {
        return false;
    }
    FindDefault spider;
    ForEachChild(&spider, false);
    TButton* button = c == TEvent::kEnter ? spider.GetDefaultButton() : spider.GetCancelButton();
    // After a successful command nothing of this window is touched again, since the command may
    // have changed the window tree.
    if (button && button->DoCommand()) {
        return true;
    }
    TWindow* target = focus.Get();
    (target ? target : this)->SendWindowMessage(new TMessage(TMessage::kDefaultAction, str(), nullptr));
    return true;
}

void TModalWindow::AdoptTask(TTask* task) { mTasks->AdoptTask(task); }

bool TModalWindow::OrphanTask(TTask* task) { return mTasks->OrphanTask(task); }

void TModalWindow::DestroyTasks() { mTasks->DestroyAll(); }

void TModalWindow::DoModalProcess(TTask::ETaskContext context) { mTasks->DoAll(context); }

void TModalWindow::SetDefaultFocus(TWindow* window) {
    mDefaultFocus = TWindowRef(window);
    TWindowManager* wm = TWindowManager::GetInstance();
    // Only a focus resting on this window itself is moved; one already on another window stays
    // where it is.
    if (wm && wm->GetFocusWindow() == this) {
        if (window) {
            wm->MoveFocus(window);
        } else {
            wm->SetFocusWindow(nullptr);
        }
    }
}

void TModalWindow::SetOpaqueChild(TWindow* child, bool opaque) {
    if (opaque) {
        mOpaqueChildren.insert(child);
    } else {
        mOpaqueChildren.erase(child);
    }
    // The flag follows the set, not the last call: with two opaque children entered, withdrawing
    // one leaves it set.
    const unsigned flags = GetFlags();
    SetFlags(mOpaqueChildren.empty() ? (flags & ~kWindowOpaque) : (flags | kWindowOpaque));
}
