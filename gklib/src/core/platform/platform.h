// TPlatform: the platform facade. One object per process, reached through
// TPlatform::GetInstance(), that hands out the platform timer, the platform
// random generator and task lists, and gives access to the configuration.
//
// This is the part of the facade that needs no window. The display, cursor,
// event and manager operations (asset manager) and the
// platform data they forward to are added with the framework entry; each is
// a further member of this class.
#ifndef GK_CORE_PLATFORM_PLATFORM_H
#define GK_CORE_PLATFORM_PLATFORM_H

#include <cstdint>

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

class TSoundManager;
class TStringTable;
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

    // Becomes the one instance: restarts the timer at 0, writes the
    // configuration defaults ("memorymax", "texturememorymax",
    // "utf8modeinit"), reseeds the platform generator from the system
    // library's rand() and stores this machine's "computerid". The
    // destructor deletes the platform tasks, then the sound manager, shuts
    // the renderer down, and only then stops being the instance; last it
    // empties the configuration and deletes the texture-refresh listeners.
    TPlatform();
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

    // The next output of the platform generator.
    uint32_t Rand();
    TRandom& GetRandom() { return mRandom; }

    // The platform task list: its event pass runs on every idle poll, its
    // draw pass before each drawing.
    TTaskList* GetTaskList() { return &mTasks; }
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
    TSoundManager* GetSoundManager() const { return mSoundManager; }

    // The localised texts of the game. The platform owns the table for its
    // whole life (made empty with the platform, deleted after the platform
    // has stopped being the instance); start-up fills it from the strings
    // files.
    TStringTable* GetStringTable() const { return mStringTable; }
    // The window manager; null until one is adopted. The platform owns it
    // and deletes it first of all when it is destroyed. Adopting another
    // deletes the one before.
    TWindowManager* GetWindowManager() const { return mWindowManager; }
    void AdoptWindowManager(TWindowManager* manager);

    // Requests the orderly end of the program (the integer is ignored); the
    // event poll then hands out one quit event.
    void Exit(int code);
    bool IsExitRequested() const { return mExitRequested; }

    // Whether frames can be drawn: always true.
    bool GetDisplayReady() const { return true; }
    // The application is in the foreground (true at start); the event layer
    // follows activation and deactivation with SetForeground.
    bool IsForeground() const { return mForeground; }
    void SetForeground(bool foreground) { mForeground = foreground; }

    // The configuration store (TConfig); usable before the platform exists.
    static str GetConfig(str key, str defaultValue);
    static void SetConfig(str key, str value);
    static bool IsEnabled(str key);

private:
    static TPlatform* mPlatform;

    TTaskList mTextureRefreshListeners;
    TRandom mRandom;
    TTaskList mTasks;
    TSoundManager* mSoundManager = nullptr;    // owned
    TStringTable* mStringTable = nullptr;      // owned
    TWindowManager* mWindowManager = nullptr;  // owned
    bool mExitRequested = false;
    bool mForeground = true;
};

#endif  // GK_CORE_PLATFORM_PLATFORM_H
