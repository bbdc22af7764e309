/*
 * Holds the state behind the platform facade and drives the window, pointer and display mode
 * through one owned host. Title, cursor flag and foreground flag are kept in members, so they can
 * be set before a real host or window exists and be handed on later. The first SetDisplay call
 * opens the window and does the one-time work; later calls change the mode and clip area. Calls on
 * the host are unguarded, because from construction until the destructor deletes it there is one,
 * if only the null host.
 */
#include "core/platform/platformdata.h"

#include <cstdlib>
#include <ctime>

#include "core/asset/assetmanager.h"
#include "core/audio/soundmanager.h"
#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/stringtable.h"
#include "core/platform/buildconfig.h"
#include "core/platform/defaultcursor.h"
#include "core/platform/nullplatformhost.h"
#include "core/platform/platform.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/text/fontdata.h"
#include "core/text/minivecdraw.h"
#include "core/ui/windowmanager.h"

TPlatformData::TPlatformData(int, char**, bool) : mHost(new TNullPlatformHost) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Every relative path of the program ("::" names, "final.txt", "assets")
    // is relative to the resources folder.
    const str resources = gkGetResourcesFolder();
    if (resources.length() > 0) gkSetWorkingFolder(resources.c_str());
    // The scan follows the folder change because it depends on the working folder; an empty
    // resources path leaves that folder as it was.
    TFile::ScanForResources();
    mWindowManager = new TWindowManager;
    MakeManagers();
    mFontCache = new TFontData;
    TFontData::SetInstance(mFontCache);
    TPlatform::StartTimer();

    const str bundle = GetBundleName();
    mCommonFolder = gkGetCommonFolder(bundle);
    mDesktopFolder = gkGetDesktopFolder();
    mUserFolder = gkGetUserFolder(bundle);
    mVersion = GK_PRODUCT_VERSION;
    ResetDbg(mUserFolder.c_str());
    // No window is open yet, so this only stores the title, which SetDisplay later passes to
    // OpenWindow.
    SetWindowTitle(bundle.c_str());
}

// The window manager and font cache stay null in this form, and the destructor copes with both.
TPlatformData::TPlatformData() : mHost(new TNullPlatformHost) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    MakeManagers();
    TPlatform::StartTimer();
    mVersion = GK_PRODUCT_VERSION;
    mWindowTitle = GetBundleName();
}

void TPlatformData::MakeManagers() {
    mAssetManager = new TAssetManager;
    mStringTable = new TStringTable;
}

TPlatformData::~TPlatformData() {
    // Full screen has to be left while the host still exists.
    if (mHost->IsFullscreenPresentation()) mHost->SetFullscreenPresentation(false);
    // The window and its drawing context go with the host.
    delete mHost;
    mHost = nullptr;
    delete mWindowManager;
    mWindowManager = nullptr;
    // Deleted here rather than with the member, so the sound, string and asset managers still
    // exist while the tasks' destructors run.
    mTasks.DestroyAll();
    delete mSoundManager;
    mSoundManager = nullptr;
    // The shared pointer is cleared only if it still refers to this object's rasteriser; one
    // installed by somebody else stays.
    if (TGkMiniVecDraw::GetInstance() == mGlyphs) TGkMiniVecDraw::SetInstance(nullptr);
    delete mGlyphs;
    mGlyphs = nullptr;
    delete mStringTable;
    mStringTable = nullptr;
    delete mAssetManager;
    mAssetManager = nullptr;
    if (mFontCache) {
        if (TFontData::GetInstance() == mFontCache) TFontData::SetInstance(nullptr);
        delete mFontCache;
        mFontCache = nullptr;
    }
}

void TPlatformData::SetHost(TPlatformHost* host) {
    // Installing the current host again must do nothing, or it would be deleted and then used.
    if (host == mHost) return;
    delete mHost;
    mHost = host ? host : new TNullPlatformHost;
    // A new host knows nothing of earlier calls, so both flags are repeated to it.
    mHost->SetGameCursorShown(mCursorShown);
    mHost->SetForeground(mForeground);
}

str TPlatformData::GetBundleName() { return str(GK_PRODUCT_NAME); }

str TPlatformData::GetProductName() const {
    str name = GetBundleName();
    name.downcase();
    return name;
}

void TPlatformData::SetForeground(bool foreground) {
    mForeground = foreground;
    mHost->SetForeground(foreground);
}

void TPlatformData::SetDisplay(unsigned width, unsigned height, bool fullscreen) {
    if (!mHost->HasWindow()) {
        HideSystemCursorIfInContent();
        if (!mHost->OpenWindow(width, height, mWindowTitle)) {
            // Nothing can be shown without a window: the one failure that
            // ends the program.
            WriteDbg("Cannot open the game window; the program stops");
            std::exit(1);
        }
    }
    TRenderer* renderer = TRenderer::GetInstance();
    // The back end first learns the size, so a full-screen presentation
    // makes its off-screen area at the game's size.
    renderer->GetDisplayHandler()->SetDisplay(width, height, fullscreen, false, false, false);
    // The host is asked only on a real change. Its answer is not used: mFullscreen below records
    // the mode asked for, even when the system refuses it.
    if (fullscreen != mHost->IsFullscreenPresentation()) mHost->SetFullscreenPresentation(fullscreen);
    if (fullscreen) HideSystemCursorIfInContent();
    mHost->ShowWindow(true);
    mHost->RaiseWindow();
    mHost->CentrePointer();
    mFullscreen = fullscreen;

    if (!mDisplayFilled) {
        // Set before drawing, so the black first frame is tried once even if BeginDraw fails. The
        // cursor flag is put back either way.
        mDisplayFilled = true;
        const bool shown = mCursorShown;
        SetCursorShown(false);
        if (renderer->BeginDraw(false)) {
            renderer->FillRect(TURect(0, 0, width, height), TColor(0, 0, 0, 0));
            renderer->EndDraw(true);
        }
        SetCursorShown(shown);
    }
    if (!mCursorInstalled) {
        mCursorInstalled = true;
        std::size_t size = 0;
        const unsigned char* png = gkDefaultCursorPng(&size);
        if (png) {
            // The bytes must be registered under this name before GetSimple looks the texture up
            // by it.
            TFile::AddMemoryFile(kDefaultCursorName, const_cast<unsigned char*>(png),
                                 static_cast<unsigned int>(size));
            if (TPlatform* platform = TPlatform::GetInstance()) {
                platform->SetCursor(TTexture::GetSimple(kDefaultCursorName), TPoint(1, 1), false);
            }
        }
    }
    // Popping first makes this a replacement: going from 800 x 600 to 1024 x 768 sets 0, 0, 1024,
    // 768.
    renderer->PopClippingRectangle();
    renderer->SetClippingRectangle(TURect(0, 0, width, height));
    if (!mGlyphs) {
        mGlyphs = new TGkMiniVecDraw;
        // Calibrated before it becomes the shared instance, so no user of that instance meets it
        // unprepared.
        mGlyphs->Calibrate();
        TGkMiniVecDraw::SetInstance(mGlyphs);
    }
}

bool TPlatformData::SetFullscreen(bool fullscreen) {
    unsigned width = 0, height = 0;
    bool current = false;
    TRenderer::GetInstance()->GetDisplayHandler()->GetDisplay(&width, &height, &current);
    // Without a window the call goes on even if the mode matches, so that SetDisplay opens one.
    // Otherwise both the back end's mode and the one recorded here must agree.
    if (mHost->HasWindow() && current == fullscreen && mFullscreen == fullscreen) return true;
    SetDisplay(width, height, fullscreen);
    return true;
}

// Works as a toggle on the host's presentation: one call leaves full screen and hides the window,
// the next restores both. mFullscreen is left alone, since it is what lets the second call
// through.
void TPlatformData::SwapDisplayMode() {
    if (!mFullscreen) return;
    if (mHost->IsFullscreenPresentation()) {
        mHost->SetFullscreenPresentation(false);
        mHost->ShowWindow(false);
    } else {
        mHost->ShowWindow(false);
        mHost->SetFullscreenPresentation(true);
        mHost->ShowWindow(true);
        HideSystemCursorIfInContent();
    }
}

void TPlatformData::SetWindowTitle(const char* latin1) {
    mWindowTitle = latin1 ? latin1 : "";
    if (mHost->HasWindow()) mHost->SetWindowTitle(mWindowTitle);
}

int TPlatformData::GetViewPortScale(float* scale) const {
    // A null pointer is accepted and nothing is written.
    if (scale) *scale = mViewportScale;
    return 0;
}

bool TPlatformData::IsMouseInContent() { return mHost->IsMouseInContent(); }

void TPlatformData::HideSystemCursorIfInContent() {
    // Acts only on a visible pointer inside the area; its counterpart below tests the exact
    // opposite, so the two never undo each other at one position.
    if (mHost->IsSystemCursorVisible() && mHost->IsMouseInContent()) mHost->SetSystemCursorVisible(false);
}

void TPlatformData::ShowSystemCursorIfOutside() {
    if (!mHost->IsSystemCursorVisible() && !mHost->IsMouseInContent()) mHost->SetSystemCursorVisible(true);
}

void TPlatformData::SetCursorShown(bool shown) {
    mCursorShown = shown;
    mHost->SetGameCursorShown(shown);
    // Showing the game's cursor does not bring the system pointer back over the drawing area, only
    // outside it.
    if (shown) {
        ShowSystemCursorIfOutside();
    } else {
        HideSystemCursorIfInContent();
    }
}
