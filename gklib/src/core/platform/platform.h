// TPlatform: the platform facade. One object per process, reached through
// TPlatform::GetInstance(), that hands out the platform's managers (asset
// manager, string table, sound manager), its timer, random generator and
// task lists, the configuration, the event poll and the display, cursor and
// browser services. It forwards to its platform data (TPlatformData), which
// it owns.
//
// Two ways to build it:
// - TPlatform(data): the program's start-up (the framework entry does it):
//   configuration defaults, reseed, computer id, "::assets/settings.xml",
//   the folders handed to the file system and scanned, the strings files
//   loaded and merged, and the line "<product>, version <version>.".
// - TPlatform(): a bare platform for tests and tools over a bare
//   TPlatformData: defaults, reseed and computer id only; nothing on disk
//   is read.
#ifndef GK_CORE_PLATFORM_PLATFORM_H
#define GK_CORE_PLATFORM_PLATFORM_H

#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "core/base/event.h"
#include "core/base/point.h"
#include "core/base/random.h"
#include "core/base/str.h"
#include "core/platform/tasklist.h"

// A monotonic millisecond clock with an arbitrary origin. The system one
// (CLOCK_MONOTONIC) is gkSystemTimeSource(); tests put a hand-driven one in
// its place with TPlatform::SetTimeSource.
class TTimeSource {
public:
    virtual ~TTimeSource();
    virtual uint64_t Milliseconds() = 0;
};

// The operating system's monotonic clock (gklib/src/sdl/posix/systemclock.cpp).
TTimeSource& gkSystemTimeSource();

// The configuration key "cheatcode" (a global, unlike the other key names).
extern const char* const kCheatCode;

class TAssetManager;
class TPlatformData;
class TSoundManager;
class TStringTable;
class TTexture;
class TWindowManager;

class TPlatform {
public:
    // The code of a TEvent::kExtendedMouse record: the other mouse buttons
    // and the wheels. A wheel gives the even code for a delta of 0 or more.
    enum ExtendedMouseEvents {
        kSecondaryButtonUp = 0,
        kSecondaryButtonDown = 1,
        kMiddleButtonUp = 2,
        kMiddleButtonDown = 3,
        kHorizontalWheelPositive = 4,
        kHorizontalWheelNegative = 5,
        kVerticalWheelPositive = 6,
        kVerticalWheelNegative = 7
    };

    // Configuration keys of the framework.
    static constexpr const char* kGKGameHandle = "gkgamehandle";
    static constexpr const char* kGKGameModeName = "gkgamemodename";
    static constexpr const char* kGKGameMedalName = "gkgamemedalname";
    static constexpr const char* kVerboseDebug = "verbosedebug";
    static constexpr const char* kOverlayWindowMouseEvents = "overlaymouse";
    static constexpr const char* kUTF8Mode = "utf8mode";
    static constexpr const char* kTextGraphicSpriteRender = "textspriterender";
    static constexpr const char* kVsyncWindowedMode = "vsync";
    static constexpr const char* kHiscoreAnonymous = "hiscoreanon";
    static constexpr const char* kHiscoreLocalOnly = "hiscorelocal";
    static constexpr const char* kEncryptionKey = "encryptionkey";
    static constexpr const char* kGameVersion = "version";
    static constexpr const char* kPublisherName = "publisher";
    static constexpr const char* kGameName = "gamename";
    static constexpr const char* kInstallKey = "installkey";
    static constexpr const char* kComputerId = "computerid";
    static constexpr const char* kCheatMode = "cheatmode";

    // Becomes the one instance (before anything else), takes ownership of
    // the data, writes the configuration defaults ("memorymax",
    // "texturememorymax", "utf8modeinit"), reseeds the platform generator
    // from the system library's rand() and stores this machine's
    // "computerid"; then the start-up steps listed above.
    explicit TPlatform(TPlatformData* data);
    // The bare platform over a bare TPlatformData (its timer restarts at 0).
    TPlatform();
    // In this order: the platform tasks, the sound manager, the glyph
    // rasteriser, the renderer; then it stops being the instance; then the
    // game-state store, the string table, the asset manager, the platform
    // data (window and host with it), the configuration, the file system
    // (start-up form only) and the texture-refresh listeners.
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    // The instance, or null before it is built and once it is gone.
    static TPlatform* GetInstance();

    // Milliseconds since the platform was built (or since the time source
    // was last set), as an unsigned 32-bit count that wraps after 49.7
    // days. Works before the platform exists: it then counts from its first
    // call.
    static uint32_t Timer();

    // Replaces the timer's source (null: the system clock; not owned) and
    // restarts the count at 0. For tests.
    static void SetTimeSource(TTimeSource* source);
    // Restarts the count at 0 on the current source (the platform data does
    // this when it is built).
    static void StartTimer();

    // The next output of the platform generator.
    uint32_t Rand();
    TRandom& GetRandom();

    TPlatformData* GetPlatformData() const { return mData; }

    // Requests the orderly end: the next GetEvent hands out one quit record
    // (TEvent::kQuit), once per platform however often this is called. The
    // argument is not used.
    void Exit(int code = 0);
    bool IsExitRequested() const;

    // Hands out the next event record, in this order: the quit record once
    // after Exit; a quit-request record after the close box or the system's
    // quit request (the window script's CloseRequested runs first); the
    // most recently queued record; else the next system event within 1 ms
    // (translated into one or more records, the first handed out now); else
    // an idle record, after the background sleep (10 ms longer per idle
    // poll in the background, at most 1000 ms, 0 in the foreground) and a
    // run of the platform tasks. After a poll that waited, the sound
    // manager handles its finished buffers.
    void GetEvent(TEvent* event);

    // Queues one idle record (the system's "new" command, which nothing
    // handles further).
    void CreateApplicationWindow();

    // The platform task list: its event pass runs on every idle poll, its
    // draw pass before each drawing.
    TTaskList* GetTaskList();
    void AdoptTask(TTask* task);
    bool OrphanTask(TTask* task);

    // Tasks told when textures must be made again. Nothing runs this list;
    // what is still in it is deleted with the platform.
    void AdoptTextureRefreshListener(TTask* task);
    bool OrphanTextureRefreshListener(TTask* task);
    TTaskList* GetTextureRefreshListeners() { return &mTextureRefreshListeners; }

    // Creates the sound manager when there is none and initialises it either
    // way; what its Init() returns.
    bool InitSound();
    // The sound manager; null before InitSound.
    TSoundManager* GetSoundManager() const;

    // The localised texts of the game. The platform owns the table for its
    // whole life (made empty with the platform, deleted after the platform
    // has stopped being the instance); start-up fills it from the strings
    // files.
    TStringTable* GetStringTable() const;
    // The registry of shared assets, made with the platform data and deleted
    // after the platform has stopped being the instance.
    TAssetManager* GetAssetManager() const;
    // The window manager: start-up makes it (with the window script attached
    // to it); a bare platform has none until one is adopted. The platform
    // owns it and deletes it first of all when it is destroyed. Adopting
    // another deletes the one before.
    TWindowManager* GetWindowManager() const;
    void AdoptWindowManager(TWindowManager* manager);

    // --- display ----------------------------------------------------------
    // The first call opens the game window; every call sets the display mode
    // (full screen: the whole screen, the game's area scaled to fit with
    // black bars) and makes (0, 0, width, height) the renderer's clip.
    void SetDisplay(unsigned width, unsigned height, bool fullscreen);
    // The display back end's current size and presentation.
    void GetDisplay(unsigned* width, unsigned* height, bool* fullscreen);
    bool GetDisplayReady() const { return true; }
    // Switches the display mode at the current size; always true.
    bool SetFullscreen(bool fullscreen);
    // The mode the game asked for.
    bool IsFullscreen() const;
    // The application is in the foreground (true at start); the event
    // layer follows activation and deactivation.
    bool IsForeground() const;
    void SetForeground(bool foreground);
    // The title's bytes are Latin-1; a title set before the window exists
    // is used when it opens.
    void SetWindowTitle(str title);
    // The game's own cursor: nothing happens when the flag is set or the
    // image is null; otherwise the display draws the image (pure magenta
    // transparent) at the mouse with the hot spot, and the system pointer is
    // hidden over the drawing area.
    void SetCursor(boost::shared_ptr<TTexture> image, TPoint hotSpot, bool flag);
    // Whether the game's own cursor is drawn.
    void ShowCursor(bool show);
    // 0: the pointer reports absolute positions.
    int GetCursorMode() const { return 0; }

    // Opens an http, https or mailto address in the user's browser; other
    // addresses are refused with a debug line. Nothing is reported back.
    void OpenBrowser(const char* url);
    // This platform has no clipboard: false, and an empty text.
    bool StringToClipboard(str text);
    str StringFromClipboard();

    // The configuration store (TConfig); usable before the platform exists.
    static str GetConfig(str key, str defaultValue);
    static void SetConfig(str key, str value);
    static bool IsEnabled(str key);

private:
    TPlatform(TPlatformData* data, bool startUp);
    void StartUp();

    static TPlatform* mPlatform;

    TTaskList mTextureRefreshListeners;
    TPlatformData* mData = nullptr;  // owned
    bool mStartedUp = false;
};

#endif  // GK_CORE_PLATFORM_PLATFORM_H
