// TNullPlatformHost: a platform host without a system. No event ever
// arrives (every wait times out at once), the "window" is only a record of
// what was asked, the system cursor is a flag, and Sleep really sleeps.
// It is the headless default of the platform data and the base of the hosts
// that tests feed.
#ifndef GK_CORE_PLATFORM_NULLPLATFORMHOST_H
#define GK_CORE_PLATFORM_NULLPLATFORMHOST_H

#include "core/platform/platformhost.h"

class TNullPlatformHost : public TPlatformHost {
public:
    TNullPlatformHost() = default;

    bool WaitEvent(TPlatformData* data, unsigned timeout) override;
    void Sleep(unsigned ms) override;
    uint32_t GetModifiers() override { return mModifiers; }

    bool OpenWindow(unsigned width, unsigned height, const str& title) override;
    bool HasWindow() const override { return mWindowOpen; }
    bool SetFullscreenPresentation(bool fullscreen) override;
    bool IsFullscreenPresentation() const override { return mFullscreen; }
    void ShowWindow(bool show) override { mWindowShown = show; }
    void RaiseWindow() override { ++mRaised; }
    void CentrePointer() override { ++mCentred; }
    void HideApplication() override { ++mHidden; }
    void SetWindowTitle(const str& latin1) override { mTitle = latin1; }

    bool IsSystemCursorVisible() override { return mSystemCursorVisible; }
    void SetSystemCursorVisible(bool visible) override { mSystemCursorVisible = visible; }
    bool IsMouseInContent() override { return mMouseInContent; }
    void SetGameCursorShown(bool shown) override { mGameCursorShown = shown; }
    void SetForeground(bool foreground) override { mForeground = foreground; }

    // What was asked, readable (and settable) by derived hosts and tests.
    uint32_t mModifiers = 0;
    bool mWindowOpen = false;
    unsigned mWidth = 0;
    unsigned mHeight = 0;
    bool mFullscreen = false;
    bool mWindowShown = false;
    int mRaised = 0;
    int mHidden = 0;
    int mCentred = 0;
    str mTitle;
    bool mSystemCursorVisible = true;
    bool mMouseInContent = false;
    bool mGameCursorShown = true;
    bool mForeground = true;
};

#endif  // GK_CORE_PLATFORM_NULLPLATFORMHOST_H
