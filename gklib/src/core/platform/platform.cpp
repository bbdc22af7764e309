#include "core/platform/platform.h"

#include <cstdlib>
#include <ctime>

#include "core/audio/soundmanager.h"
#include "core/files/stringtable.h"
#include "core/platform/config.h"
#include "core/platform/machineid.h"
#include "core/render/renderer.h"
#include "core/ui/windowmanager.h"

const char* const kCheatCode = "cheatcode";

TPlatform* TPlatform::mPlatform = nullptr;

namespace {

TTimeSource* gTimeSource = nullptr;
uint64_t gTimerStart = 0;
bool gTimerStarted = false;

TTimeSource& Source() { return gTimeSource != nullptr ? *gTimeSource : gkSystemTimeSource(); }

void RestartTimer() {
    gTimerStart = Source().Milliseconds();
    gTimerStarted = true;
}

}  // namespace

TTimeSource::~TTimeSource() = default;

TPlatform::TPlatform() : mStringTable(new TStringTable) {
    mPlatform = this;
    RestartTimer();

    SetConfig("memorymax", "100000000");
    SetConfig("texturememorymax", "100000000");
    SetConfig("utf8modeinit", GetConfig(kUTF8Mode, ""));

    // Each word is made from three successive rand() results, with 32-bit
    // wrap-around: r1 * r2 * 8 + (r3 >> 3).
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    unsigned long words[4];
    for (unsigned long& word : words) {
        const uint32_t r1 = static_cast<uint32_t>(std::rand());
        const uint32_t r2 = static_cast<uint32_t>(std::rand());
        const uint32_t r3 = static_cast<uint32_t>(std::rand() >> 3);
        word = r1 * r2 * 8u + r3;
    }
    mRandom.SeedArray(words, 4);

    SetConfig(kComputerId, gkGetComputerId());
}

TPlatform::~TPlatform() {
    // First: its windows and messages may still reach the platform (tasks,
    // the timer) while they go.
    delete mWindowManager;
    mWindowManager = nullptr;
    mTasks.DestroyAll();
    // Deleted before it is forgotten: what its streams set off while they
    // end still finds the manager (shutting down) through the platform.
    delete mSoundManager;
    mSoundManager = nullptr;
    TRenderer::ShutDown();
    if (mPlatform == this) mPlatform = nullptr;
    delete mStringTable;
    mStringTable = nullptr;
    TConfig::Clear();
}

TPlatform* TPlatform::GetInstance() { return mPlatform; }

uint32_t TPlatform::Timer() {
    if (!gTimerStarted) RestartTimer();
    // The difference taken modulo 2^32: the count wraps instead of sticking
    // at its top after 49.7 days, and due tests read differences as signed.
    return static_cast<uint32_t>(Source().Milliseconds() - gTimerStart);
}

void TPlatform::SetTimeSource(TTimeSource* source) {
    gTimeSource = source;
    RestartTimer();
}

bool TPlatform::InitSound() {
    if (mSoundManager == nullptr) mSoundManager = new TSoundManager;
    return mSoundManager->Init();
}

void TPlatform::AdoptWindowManager(TWindowManager* manager) {
    if (manager == mWindowManager) {
        return;
    }
    // The old one is deleted while it is still the instance: its windows
    // report their end to it, not to the new one.
    delete mWindowManager;
    mWindowManager = manager;
}

void TPlatform::Exit(int) { mExitRequested = true; }

uint32_t TPlatform::Rand() { return mRandom.Rand32(); }

void TPlatform::AdoptTask(TTask* task) { mTasks.AdoptTask(task); }

bool TPlatform::OrphanTask(TTask* task) { return mTasks.OrphanTask(task); }

void TPlatform::AdoptTextureRefreshListener(TTask* task) { mTextureRefreshListeners.AdoptTask(task); }

bool TPlatform::OrphanTextureRefreshListener(TTask* task) {
    return mTextureRefreshListeners.OrphanTask(task);
}

str TPlatform::GetConfig(str key, str defaultValue) { return TConfig::Get(key, defaultValue); }

void TPlatform::SetConfig(str key, str value) { TConfig::Set(key, value); }

bool TPlatform::IsEnabled(str key) { return TConfig::IsEnabled(key); }
