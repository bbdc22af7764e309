// Test windows of the window-system tests: a window that records what it is
// told in a shared log and consumes what it is told to, a modal window doing
// the same, a message that counts its deletions, and an environment with a
// fake clock, the platform and its window manager.
#ifndef GK_TESTS_GKLIB_CORE_UI_PROBEWINDOW_H
#define GK_TESTS_GKLIB_CORE_UI_PROBEWINDOW_H

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/render/displayhost.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/ui/message.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/window.h"
#include "core/ui/windowmanager.h"
#include "gklib/support/fake_time.h"

typedef std::vector<std::string> TLog;

// What a probe writes: "<name> <what>[ x,y]".
template <class Base>
class TProbeOf : public Base {
public:
    TProbeOf(TLog* log, const char* name) : mLog(log) { this->SetName(name); }
    ~TProbeOf() override { Note("deleted"); }

    // Handler names ("down", "up", "move", "key", "char", "message") this
    // probe consumes.
    std::set<std::string> consumes;
    bool animateAgain = true;
    int animations = 0;
    int popped = 0;
    TWindow* lastFocusFrom = reinterpret_cast<TWindow*>(1);

    bool OnMouseDown(const TPoint& p) override { return Mouse("down", p); }
    bool OnMouseUp(const TPoint& p) override { return Mouse("up", p); }
    bool OnMouseMove(const TPoint& p) override { return Mouse("move", p); }
    bool OnMouseLeave() override {
        Note("leave");
        return false;
    }
    bool OnKeyDown(char c, unsigned) override { return Take("key", std::string(1, c)); }
    bool OnChar(char c) override { return Take("char", std::string(1, c)); }
    bool OnMessage(TMessage* m) override {
        if (Base::OnMessage(m)) {
            Note("message " + std::to_string(m->GetType()) + " closed");
            return true;
        }
        return Take("message", std::to_string(m->GetType()) + " " + m->GetName().c_str());
    }
    void OnSetFocus(TWindow* previous) override {
        lastFocusFrom = previous;
        Note("focus");
        Base::OnSetFocus(previous);
    }
    bool OnTaskAnimate() override {
        ++animations;
        return animateAgain;
    }
    void OnParentModalPopped() override {
        ++popped;
        Note("popped");
    }

    void Note(const std::string& what) { mLog->push_back(std::string(this->GetName().c_str()) + " " + what); }

private:
    bool Mouse(const char* what, const TPoint& p) {
        return Take(what, std::to_string(p.x) + "," + std::to_string(p.y));
    }
    bool Take(const std::string& what, const std::string& detail) {
        Note(what + " " + detail);
        return consumes.count(what) != 0;
    }
    TLog* mLog;
};

typedef TProbeOf<TWindow> TProbe;
typedef TProbeOf<TModalWindow> TModalProbe;

// A message that counts its deletions.
class TCountedMessage : public TMessage {
public:
    TCountedMessage(int* deleted, int type, const char* name) : TMessage(type, name), mDeleted(deleted) {}
    ~TCountedMessage() override { ++*mDeleted; }

private:
    int* mDeleted;
};

// A display back end that draws nothing and notes every fill.
class TRecordingDisplay : public TNullDisplayHandler {
public:
    struct Fill {
        TRect rect;
        TColor colour;
    };
    static TDisplayHandler* Create() { return sLast = new TRecordingDisplay; }
    ~TRecordingDisplay() override {
        if (sLast == this) sLast = nullptr;
    }
    void FillRect(int l, int t, int r, int b, const TColor& c, boost::shared_ptr<TTexture>) override {
        fills.push_back(Fill{TRect(l, t, r, b), c});
    }
    std::vector<Fill> fills;
    static TRecordingDisplay* sLast;
};
inline TRecordingDisplay* TRecordingDisplay::sLast = nullptr;

// Opens every frame it is asked for and counts them.
class TCountingHost : public TDisplayHost {
public:
    TCountingHost() { SetInstance(this); }
    ~TCountingHost() override { SetInstance(nullptr); }
    bool BeginDraw(bool) override {
        ++frames;
        return open;
    }
    void EndDraw(bool) override {}
    void GetMouse(int* x, int* y) override { *x = *y = 0; }
    bool IsMouseInContent() override { return true; }
    bool IsFullscreen() override { return false; }
    bool IsCursorDrawn() override { return false; }
    int frames = 0;
    bool open = true;
};

// A fake clock from 0, the platform with an 800 x 600 recording display,
// and a window manager the platform owns.
class TUiEnv {
public:
    TUiEnv() : mTime(5000000), mFactory(SetFactory()), mManager(new TWindowManager) {
        TConfig::Clear();
        mPlatform.AdoptWindowManager(mManager);
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
    }
    ~TUiEnv() { TConfig::Clear(); }
    TRecordingDisplay* Display() { return TRecordingDisplay::sLast; }
    TUiEnv(const TUiEnv&) = delete;
    TUiEnv& operator=(const TUiEnv&) = delete;

    TWindowManager* Manager() { return mManager; }
    TPlatform& Platform() { return mPlatform; }
    void Advance(uint64_t ms) { mTime.Advance(ms); }

    void Send(TEvent::EEventCode type, int x = 0, int y = 0, int code = 0, unsigned modifiers = 0) {
        TEvent e(type, code, x, y, modifiers);
        mManager->HandleEvent(&e);
    }

private:
    static bool SetFactory() {
        TDisplayHandler::SetFactory(&TRecordingDisplay::Create);
        return true;
    }
    TFakeTime mTime;
    bool mFactory;
    TPlatform mPlatform;
    TWindowManager* mManager;  // owned by the platform
};

inline TWindow* Place(TWindow* w, int left, int top, int right, int bottom) {
    w->SetWindowPos(left, top);
    w->SetWindowSize(static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top));
    return w;
}

#endif  // GK_TESTS_GKLIB_CORE_UI_PROBEWINDOW_H
