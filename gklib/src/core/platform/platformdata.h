// TPlatformData: what stands behind the platform facade (TPlatform): the
// program's folders, the game's main function and command line, the event
// queue with its flags, the game window's display mode and cursor state, the
// platform task list and the managers the facade hands out. It is the
// platform's random generator too.
//
// The system itself is reached through the owned host (TPlatformHost): the
// SDL layer installs the real one at start-up (SetHost); until then, and in
// headless runs, a TNullPlatformHost stands in.
//
// Two ways to build it:
// - TPlatformData(argc, argv, flag), the start-up of the program: the
//   working directory becomes the resources folder, the resources are
//   scanned, the managers are made, the timer starts, and the shared
//   ("common:", never world-writable), desktop and player ("user:") folders
//   are found and made.
// - TPlatformData(), a bare one for tests and tools: the managers and the
//   timer start, nothing on disk is looked at or changed.
// Main thread only.
#ifndef GK_CORE_PLATFORM_PLATFORMDATA_H
#define GK_CORE_PLATFORM_PLATFORMDATA_H

#include <cstdint>
#include <vector>

#include "core/base/event.h"
#include "core/base/random.h"
#include "core/base/str.h"
#include "core/platform/tasklist.h"

class TAssetManager;
class TFontData;
class TGkMiniVecDraw;
class TPlatform;
class TPlatformHost;
class TSoundManager;
class TStringTable;
class TWindowManager;

class TPlatformData : public TRandom {
public:
    typedef void (*MainFunction)(TPlatform* platform, const char* commandLine);

    // The program's start-up (above). None of the three arguments is used.
    TPlatformData(int argc, char** argv, bool flag);
    // The bare form (above).
    TPlatformData();
    // Leaves full screen, closes the window (the host goes), then deletes
    // whatever managers are still here and the platform tasks.
    ~TPlatformData();
    TPlatformData(const TPlatformData&) = delete;
    TPlatformData& operator=(const TPlatformData&) = delete;

    // The host; never null. SetHost takes ownership and deletes the one
    // before (null puts a TNullPlatformHost in).
    TPlatformHost* GetHost() const { return mHost; }
    void SetHost(TPlatformHost* host);

    // The bundle's name lower-cased ("chocshop") and its version text.
    str GetProductName() const;
    str GetVersion() const { return mVersion; }
    // The bundle's name as written ("ChocShop").
    static str GetBundleName();

    // The folders found at start-up (empty when not found, and in the bare
    // form).
    str GetUserFolder() const { return mUserFolder; }
    str GetCommonFolder() const { return mCommonFolder; }
    str GetDesktopFolder() const { return mDesktopFolder; }

    // The game's main function and the joined command line.
    void SetMain(MainFunction main) { mMain = main; }
    MainFunction GetMain() const { return mMain; }
    str& CommandLine() { return mCommandLine; }

    // --- events -----------------------------------------------------------
    // Appends a record; the poll hands out the most recently queued first.
    void QueueEvent(const TEvent& event) { mEvents.push_back(event); }
    std::vector<TEvent>& Events() { return mEvents; }
    // Set by TPlatform::Exit; the quit record goes out once per platform.
    bool mExitRequested = false;
    bool mQuitSent = false;
    // Set by the window's close box and the system's quit request; each
    // raise gives one quit-request record.
    bool mQuitRequested = false;
    // The application is in the foreground.
    bool IsForeground() const { return mForeground; }
    void SetForeground(bool foreground);
    // The background sleep of the idle poll, in ms.
    unsigned mSleep = 0;
    // The text-input mode, set at start-up: "HarlwynUnicode" set (typed
    // characters as bytes 0-255) and "utf8mode" on (as code points).
    bool mHarlwynUnicode = false;
    bool mGkUnicode = false;

    // --- display ----------------------------------------------------------
    // Opens the window on the first call (the process stops with a line
    // when none can be had), sets the display mode, tells the display back
    // end, clears the screen and installs the built-in cursor on the first
    // call, replaces the renderer's clip rectangle and makes the glyph
    // rasteriser once.
    void SetDisplay(unsigned width, unsigned height, bool fullscreen);
    // Switches the display mode at the current size; always true.
    bool SetFullscreen(bool fullscreen);
    // The display mode the game asked for.
    bool IsFullscreen() const { return mFullscreen; }
    // While the application is hidden in full screen: the presentation goes
    // to the window and back; the asked mode stays.
    void SwapDisplayMode();
    void SetWindowTitle(const char* latin1);
    str GetWindowTitle() const { return mWindowTitle; }
    int GetViewPortScale(float* scale) const;
    bool IsMouseInContent();

    // The cursor rule: the system pointer is hidden over the drawing area
    // (where the game draws its own) and shown outside it.
    void HideSystemCursorIfInContent();
    void ShowSystemCursorIfOutside();
    // The game's own cursor is drawn.
    bool IsCursorShown() const { return mCursorShown; }
    void SetCursorShown(bool shown);

    // --- owned objects ----------------------------------------------------
    TTaskList* GetTaskList() { return &mTasks; }
    TWindowManager* mWindowManager = nullptr;
    TAssetManager* mAssetManager = nullptr;
    TStringTable* mStringTable = nullptr;
    TSoundManager* mSoundManager = nullptr;
    TGkMiniVecDraw* mGlyphs = nullptr;

private:
    void MakeManagers();

    TPlatformHost* mHost = nullptr;  // owned
    MainFunction mMain = nullptr;
    str mCommandLine;
    bool mForeground = true;
    str mUserFolder;
    str mCommonFolder;
    str mDesktopFolder;
    str mVersion;
    TTaskList mTasks;
    TFontData* mFontCache = nullptr;  // owned; start-up form only
    float mViewportScale = 1.0f;
    std::vector<TEvent> mEvents;
    bool mCursorShown = true;
    bool mFullscreen = false;
    str mWindowTitle;
    bool mDisplayFilled = false;
    bool mCursorInstalled = false;
};

#endif  // GK_CORE_PLATFORM_PLATFORMDATA_H
