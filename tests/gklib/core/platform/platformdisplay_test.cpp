// The display, cursor and browser services of the platform over the
// headless host and a display back end that records what it is told.
#include <gtest/gtest.h>

#include <vector>

#include "core/platform/nullplatformhost.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/render/displayhandler.h"
#include "core/render/displayhost.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/ui/screen.h"
#include "core/ui/windowmanager.h"
#include "gklib/support/dbgcapture.h"

namespace {

// Each SetCursor call adds one entry to all three vectors, so the same index describes the same
// call in each. The renderer gets its display handler through the factory, so sLast is how the
// fixture reaches the instance that was made.
class TCursorDisplay : public TNullDisplayHandler {
public:
    static TDisplayHandler* Create() { return sLast = new TCursorDisplay; }
    ~TCursorDisplay() override {
        // Cleared only while it still names this object: if a newer display has been created
        // before an older one goes, the pointer to the newer one must survive.
        if (sLast == this) sLast = nullptr;
    }
    void SetCursor(boost::shared_ptr<TTexture> texture, TPoint hotSpot, bool flag) override {
        // The shared pointer keeps the texture alive, so a test can measure it later or hand it
        // back to the platform as a cursor.
        cursors.push_back(texture);
        hotSpots.push_back(hotSpot);
        flags.push_back(flag);
    }
    bool BeginDraw(bool preserve) override {
        // Counted before the null handler answers, so a frame counts even if its BeginDraw were to
        // return false.
        ++frames;
        return TNullDisplayHandler::BeginDraw(preserve);
    }
    std::vector<boost::shared_ptr<TTexture>> cursors;
    std::vector<TPoint> hotSpots;
    std::vector<bool> flags;
    int frames = 0;
    static TCursorDisplay* sLast;
};
TCursorDisplay* TCursorDisplay::sLast = nullptr;

// Opens every frame on the display back end, as the window does.
class TFrameHost : public TDisplayHost {
public:
    // Registered for exactly the lifetime of the object, so the instance pointer does not outlast
    // the fixture that holds it.
    TFrameHost() { SetInstance(this); }
    ~TFrameHost() override { SetInstance(nullptr); }
    bool BeginDraw(bool preserve) override {
        return TRenderer::GetInstance()->GetDisplayHandler()->BeginDraw(preserve);
    }
    void EndDraw(bool present) override { TRenderer::GetInstance()->GetDisplayHandler()->EndDraw(present); }
    void GetMouse(int* x, int* y) override { *x = *y = 0; }
    bool IsMouseInContent() override { return false; }
    bool IsFullscreen() override { return false; }
    bool IsCursorDrawn() override { return true; }
};

class PlatformDisplay : public ::testing::Test {
protected:
    // The order matters: the factory has to be in place before the renderer is asked for, because
    // sLast is read right after that and is filled only by TCursorDisplay::Create.
    PlatformDisplay() : host(new TNullPlatformHost) {
        TDisplayHandler::SetFactory(&TCursorDisplay::Create);
        platform.GetPlatformData()->SetHost(host);
        TRenderer::GetInstance();
        display = TCursorDisplay::sLast;
    }
    // Declared before the platform, so it is destroyed after it and the display host stays
    // registered while the platform is torn down.
    TFrameHost frames;
    TPlatform platform;
    TNullPlatformHost* host;  // owned by the platform data
    TCursorDisplay* display = nullptr;
};

TEST_F(PlatformDisplay, TheFirstCallOpensTheWindowClearsItAndInstallsTheCursor) {
    ASSERT_NE(display, nullptr);
    // The raw pointer is used again after the hand-over to reach the screen; the test does not
    // delete it.
    TWindowManager* windows = new TWindowManager;
    platform.AdoptWindowManager(windows);
    // Set while no window is open yet. The title has to be kept and given to the host when
    // SetDisplay opens the window.
    platform.SetWindowTitle("Title before");
    platform.SetDisplay(800, 600, false);
    EXPECT_TRUE(host->mWindowOpen);
    EXPECT_EQ(host->mWidth, 800u);
    EXPECT_EQ(host->mHeight, 600u);
    EXPECT_EQ(host->mTitle, str("Title before"));
    EXPECT_TRUE(host->mWindowShown);
    EXPECT_FALSE(host->mFullscreen);
    EXPECT_EQ(display->frames, 1);  // the clearing frame
    ASSERT_EQ(display->cursors.size(), 1u);
    ASSERT_TRUE(display->cursors[0]);
    // No cursor was set by the test, so this is the platform's own: 32 by 32 pixels, with the hot
    // spot one pixel in from the top left corner.
    EXPECT_EQ(display->cursors[0]->GetWidth(), 32u);
    EXPECT_EQ(display->cursors[0]->GetHeight(), 32u);
    EXPECT_EQ(display->hotSpots[0], TPoint(1, 1));
    EXPECT_FALSE(display->flags[0]);
    // The root screen, sized to the display.
    TScreen* screen = windows->GetScreen();
    ASSERT_NE(screen, nullptr);
    TRect rect;
    // The edges are subtracted rather than compared directly, so the check is about the size and
    // not about where the rectangle starts.
    screen->GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 800);
    EXPECT_EQ(rect.bottom - rect.top, 600);
    EXPECT_EQ(TRenderer::GetInstance()->GetClippingRectangle().right, 800u);

    // Later calls change the mode only: no clearing, no cursor, one screen.
    platform.SetDisplay(800, 600, true);
    // Both counts are totals since the fixture was built; unchanged values show that the second
    // call opened no frame and set no cursor.
    EXPECT_EQ(display->frames, 1);
    EXPECT_EQ(display->cursors.size(), 1u);
    EXPECT_EQ(windows->GetScreen(), screen);
    EXPECT_TRUE(platform.IsFullscreen());
    EXPECT_TRUE(host->mFullscreen);
    // The last byte is above 0x7F and is not valid UTF-8 on its own; the host still has to end up
    // with an equal title.
    platform.SetWindowTitle("Caf\xE9");
    EXPECT_EQ(host->mTitle, str("Caf\xE9"));
}

TEST_F(PlatformDisplay, SetCursorAndTheSystemPointerRule) {
    platform.SetDisplay(800, 600, false);
    // The first SetDisplay already installed a cursor, so the later checks count from here instead
    // of from zero.
    const size_t installed = display->cursors.size();
    // A null image or the flag set changes nothing.
    platform.SetCursor(boost::shared_ptr<TTexture>(), TPoint(3, 4), false);
    platform.SetCursor(display->cursors[0], TPoint(3, 4), true);
    EXPECT_EQ(display->cursors.size(), installed);

    // The pointer starts out visible and over the drawing area, so the check below can tell that
    // SetCursor is what hid it.
    host->mMouseInContent = true;
    host->mSystemCursorVisible = true;
    platform.SetCursor(display->cursors[0], TPoint(3, 4), false);
    EXPECT_EQ(display->cursors.size(), installed + 1);
    EXPECT_EQ(display->hotSpots.back(), TPoint(3, 4));
    EXPECT_FALSE(host->mSystemCursorVisible);  // hidden over the drawing area

    // Hiding the game's cursor keeps the pointer hidden inside; showing it
    // shows the pointer again only outside.
    platform.ShowCursor(false);
    EXPECT_FALSE(host->mGameCursorShown);
    EXPECT_FALSE(host->mSystemCursorVisible);
    platform.ShowCursor(true);
    EXPECT_TRUE(host->mGameCursorShown);
    EXPECT_FALSE(host->mSystemCursorVisible);
    // The same call as before with only the mouse position changed: inside it left the pointer
    // hidden, outside it brings it back.
    host->mMouseInContent = false;
    platform.ShowCursor(true);
    EXPECT_TRUE(host->mSystemCursorVisible);
    EXPECT_EQ(platform.GetCursorMode(), 0);
}

TEST_F(PlatformDisplay, FullScreenSwitchesAndSwaps) {
    platform.SetDisplay(800, 600, false);
    EXPECT_TRUE(platform.SetFullscreen(true));
    EXPECT_TRUE(host->mFullscreen);
    EXPECT_TRUE(platform.IsFullscreen());
    unsigned width = 0, height = 0;
    bool fullscreen = false;
    platform.GetDisplay(&width, &height, &fullscreen);
    EXPECT_EQ(width, 800u);
    EXPECT_EQ(height, 600u);
    // Hidden in full screen: the presentation goes to the window, out of
    // sight; the asked mode stays. Shown again: back to full screen.
    TPlatformData* data = platform.GetPlatformData();
    // The first swap leaves full screen and hides the window, the second undoes both. IsFullscreen
    // reports the mode that was asked for, so it stays true while the host itself is windowed.
    data->SwapDisplayMode();
    EXPECT_FALSE(host->mFullscreen);
    EXPECT_FALSE(host->mWindowShown);
    EXPECT_TRUE(platform.IsFullscreen());
    data->SwapDisplayMode();
    EXPECT_TRUE(host->mFullscreen);
    EXPECT_TRUE(host->mWindowShown);
    EXPECT_TRUE(platform.SetFullscreen(false));
    EXPECT_FALSE(host->mFullscreen);
    // Windowed, a swap does nothing.
    data->SwapDisplayMode();
    // A swap in full screen would have hidden the window here, so a window still shown proves that
    // the call was ignored.
    EXPECT_TRUE(host->mWindowShown);
    EXPECT_FALSE(host->mFullscreen);
    float scale = 0;
    EXPECT_EQ(data->GetViewPortScale(&scale), 0);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_TRUE(platform.GetDisplayReady());
}

TEST_F(PlatformDisplay, NoClipboardAndOnlyWebAndMailAddressesOpen) {
    EXPECT_FALSE(platform.StringToClipboard("text"));
    EXPECT_EQ(platform.StringFromClipboard(), str(""));
    // Capturing starts after the clipboard calls, so the line count below covers the browser calls
    // alone.
    DbgCapture log;
    platform.OpenBrowser("file:///etc/passwd");
    platform.OpenBrowser("javascript:alert(1)");
    platform.OpenBrowser(nullptr);
    // One line for each refused call, the null address included, which must be refused like the
    // others and not read.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("only http, https and mailto addresses are opened"));
}

}  // namespace
