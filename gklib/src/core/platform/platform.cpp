/*
 * Builds, serves and tears down the platform around one TPlatformData object, to which it hands on
 * much of its work. Construction writes configuration defaults and seeds the generator; the
 * start-up form then attaches the window script, reads settings and loads strings. In the running
 * program GetEvent is the pump: it delivers quit notices and queued records first, and uses idle
 * polls to run the platform tasks. The timer state is file-wide rather than part of the object, so
 * it works without a platform. Destruction follows a strict order because managers still reach
 * each other through the instance while they end.
 */
#include "core/platform/platform.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/asset/assetmanager.h"
#include "core/audio/soundmanager.h"
#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/stringtable.h"
#include "core/files/xmlnode.h"
#include "core/platform/browser.h"
#include "core/platform/config.h"
#include "core/platform/gamestate.h"
#include "core/platform/machineid.h"
#include "core/platform/platformdata.h"
#include "core/platform/platformhost.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/text/minivecdraw.h"
#include "core/ui/screen.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"

const char* const kCheatCode = "cheatcode";

TPlatform* TPlatform::mPlatform = nullptr;

namespace {

TTimeSource* gTimeSource = nullptr;
uint64_t gTimerStart = 0;
bool gTimerStarted = false;

TTimeSource& Source() { return gTimeSource != nullptr ? *gTimeSource : gkSystemTimeSource(); }

void RestartTimer() {
    // Sources have arbitrary origins, so the count is always a difference from this starting
    // value.
    gTimerStart = Source().Milliseconds();
    gTimerStarted = true;
}

}  // namespace

TTimeSource::~TTimeSource() = default;

TPlatform::TPlatform(TPlatformData* data) : TPlatform(data, true) {}

TPlatform::TPlatform() : TPlatform(new TPlatformData, false) {}

TPlatform::TPlatform(TPlatformData* data, bool startUp) {
    mPlatform = this;

    SetConfig("memorymax", "100000000");
    SetConfig("texturememorymax", "100000000");
    // Captures the "utf8mode" value as it stands before StartUp reads the settings file, which may
    // set that key afterwards.
    SetConfig("utf8modeinit", GetConfig(kUTF8Mode, ""));

    mData = data;

    // Each word is made from three successive rand() results, with 32-bit
    // wrap-around: r1 * r2 * 8 + (r3 >> 3). The data seeded rand() with the
    // time of day.
    unsigned long words[4];
    for (unsigned long& word : words) {
        const uint32_t r1 = static_cast<uint32_t>(std::rand());
        const uint32_t r2 = static_cast<uint32_t>(std::rand());
        const uint32_t r3 = static_cast<uint32_t>(std::rand() >> 3);
        word = r1 * r2 * 8u + r3;
    }
    mData->SeedArray(words, 4);

    if (startUp) {
        // The one window script, with a Lua state of its own; the platform
        // task list owns it from here on.
        mData->mWindowManager->AttachWindowScript(new TWindowScript);
    }

    // Stored before StartUp, so a "computerid" element in the settings file is applied after this
    // value.
    SetConfig(kComputerId, gkGetComputerId());
    if (startUp) StartUp();
}

void TPlatform::StartUp() {
    // The destructor reads this flag to decide whether the file system has to be shut down.
    mStartedUp = true;

    TXmlNode settings;
    settings.ParseFile("::assets/settings.xml");
    // Without a "settings" root the block is skipped and the defaults stand. Otherwise each child
    // element becomes one entry, its name the key and its content the value.
    if (TXmlNode* root = settings.GetChild("settings")) {
        str name;
        TXmlNode* child = nullptr;
        root->ResetChildren();
        while (root->GetNextChild(&name, &child)) {
            SetConfig(child->GetName(), child->GetContent());
        }
    }

    TFile::mUserDir = mData->GetUserFolder();
    TFile::mCommonDir = mData->GetCommonFolder();
    TFile::mDesktopDir = mData->GetDesktopFolder();
    TFile::ScanForResources();

    TStringTable* strings = mData->mStringTable;
    // Only the main table switches string lookup on in the window manager; the merging below runs
    // whether or not it loaded.
    if (strings->LoadStringTable("strings.xml")) mData->mWindowManager->EnableStringTable(true);
    const char* const folders[] = {"user:", "common:"};
    for (const char* folder : folders) {
        // Entries come back with the folder in front, so the name test must skip it: for
        // "user:strings_extra.xml" the prefix is 5 characters and "strings_extra.xml" is tested.
        // User files are merged before common ones.
        const size_t prefix = std::strlen(folder);
        str entry;
        while (TFile::GetNextFile(folder, &entry, false)) {
            const char* name = entry.c_str() + prefix;
            if (std::strncmp(name, "string", 6) == 0 && std::strstr(name, ".xml") != nullptr) {
                strings->MergeStringTable(entry);
            }
        }
    }

    const str product = mData->GetProductName();
    const str version = mData->GetVersion();
    WriteDbg("%s, version %s.", product.c_str(), version.c_str());
    // Written after the settings file was applied, so the data's product name and version are the
    // last values set for these keys.
    SetConfig(kGameName, product);
    SetConfig(kGameVersion, version);
}

TPlatform::~TPlatform() {
    // First: its windows and messages may still reach the platform (tasks,
    // the timer) while they go. The window script is one of the platform's
    // tasks, so it goes after the windows that hold Lua references into it.
    delete mData->mWindowManager;
    // Cleared at once because GetWindowManager and GetEvent read this pointer, and the tasks
    // destroyed next may still call the platform.
    mData->mWindowManager = nullptr;
    mData->GetTaskList()->DestroyAll();
    // Deleted before it is forgotten: what its streams set off while they
    // end still finds the manager (shutting down) through the platform.
    delete mData->mSoundManager;
    mData->mSoundManager = nullptr;
    if (mData->mGlyphs) {
        // The rasteriser is uninstalled only if it is still the current one, so another that was
        // installed in the meantime stays in place.
        if (TGkMiniVecDraw::GetInstance() == mData->mGlyphs) TGkMiniVecDraw::SetInstance(nullptr);
        delete mData->mGlyphs;
        mData->mGlyphs = nullptr;
    }
    TRenderer::ShutDown();
    // A platform built later may have become the instance; its registration must survive the end
    // of this one.
    if (mPlatform == this) mPlatform = nullptr;
    // Found without being made: the platform is no longer the instance.
    delete TGameState::GetInstance();
    delete mData->mStringTable;
    mData->mStringTable = nullptr;
    delete mData->mAssetManager;
    mData->mAssetManager = nullptr;
    delete mData;
    mData = nullptr;
    TConfig::Clear();
    if (mStartedUp) TFile::ShutDownFileSystem();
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
    // A start value taken from the old source means nothing on the new one, so the count must
    // restart with the switch.
    RestartTimer();
}

void TPlatform::StartTimer() { RestartTimer(); }

bool TPlatform::InitSound() {
    if (mData->mSoundManager == nullptr) mData->mSoundManager = new TSoundManager;
    return mData->mSoundManager->Init();
}

TSoundManager* TPlatform::GetSoundManager() const { return mData->mSoundManager; }

TStringTable* TPlatform::GetStringTable() const { return mData->mStringTable; }

TAssetManager* TPlatform::GetAssetManager() const { return mData->mAssetManager; }

TWindowManager* TPlatform::GetWindowManager() const { return mData->mWindowManager; }

void TPlatform::AdoptWindowManager(TWindowManager* manager) {
    // Adopting the current manager again must do nothing, or the delete below would leave
    // mWindowManager pointing at a destroyed object.
    if (manager == mData->mWindowManager) return;
    // The old one is deleted while it is still the instance: its windows
    // report their end to it, not to the new one.
    delete mData->mWindowManager;
    mData->mWindowManager = manager;
}

uint32_t TPlatform::Rand() { return mData->Rand32(); }

TRandom& TPlatform::GetRandom() { return *mData; }

TTaskList* TPlatform::GetTaskList() { return mData->GetTaskList(); }

void TPlatform::AdoptTask(TTask* task) { mData->GetTaskList()->AdoptTask(task); }

bool TPlatform::OrphanTask(TTask* task) { return mData->GetTaskList()->OrphanTask(task); }

void TPlatform::AdoptTextureRefreshListener(TTask* task) { mTextureRefreshListeners.AdoptTask(task); }

bool TPlatform::OrphanTextureRefreshListener(TTask* task) {
    return mTextureRefreshListeners.OrphanTask(task);
}

str TPlatform::GetConfig(str key, str defaultValue) { return TConfig::Get(key, defaultValue); }

void TPlatform::SetConfig(str key, str value) { TConfig::Set(key, value); }

bool TPlatform::IsEnabled(str key) { return TConfig::IsEnabled(key); }

void TPlatform::Exit(int) { mData->mExitRequested = true; }

bool TPlatform::IsExitRequested() const { return mData->mExitRequested; }

void TPlatform::CreateApplicationWindow() {
    mData->QueueEvent(TEvent(TEvent::kIdle, 0, 0, 0, mData->GetHost()->GetModifiers()));
}

void TPlatform::GetEvent(TEvent* event) {
    TPlatformHost* host = mData->GetHost();
    const uint32_t modifiers = host->GetModifiers();
    // Exit only sets a flag, and this is where it takes effect, ahead of queued records. mQuitSent
    // stays set, so later polls fall through to the normal steps.
    if (mData->mExitRequested && !mData->mQuitSent) {
        mData->mQuitSent = true;
        *event = TEvent(TEvent::kQuit, 0, 0, 0, modifiers);
        return;
    }
    if (mData->mQuitRequested) {
        // Cleared before the script runs, so a new request raised inside CloseRequested is kept
        // for the next poll.
        mData->mQuitRequested = false;
        if (TWindowScript* script = mData->mWindowManager ? mData->mWindowManager->GetScript() : nullptr) {
            script->CloseRequested();
        }
        *event = TEvent(TEvent::kQuitRequest, 0, 0, 0, modifiers);
        return;
    }
    // This is a reference to the data's own queue, so records that WaitEvent adds through mData
    // show up in it below.
    std::vector<TEvent>& queue = mData->Events();
    // Records leave from the back: with A queued before B, B is handed out first. Code that queues
    // several at once must add them in reverse of the wanted order. The early return also skips
    // the sound notifications.
    if (!queue.empty()) {
        *event = queue.back();
        queue.pop_back();
        return;
    }
    // The queue is tested again because a wait may report an event that produced no record; that
    // case is treated as idle.
    if (host->WaitEvent(mData, 1) && !queue.empty()) {
        *event = queue.back();
        queue.pop_back();
    } else {
        if (mData->IsForeground()) {
            mData->mSleep = 0;
        } else {
            // Successive idle polls in the background sleep 10, 20, 30 ms and so on, reaching the
            // 1000 ms cap at the hundredth. An idle poll in the foreground resets the count, so
            // the next spell in the background starts short again.
            mData->mSleep = std::min(mData->mSleep + 10u, 1000u);
            host->Sleep(mData->mSleep);
        }
        if (mData->IsFullscreen() && mData->IsForeground()) host->RaiseWindow();
        // Tasks run only on this idle path, so a steady supply of records holds them back until
        // the queue is empty.
        mData->GetTaskList()->DoAll(TTask::kEventPass);
        *event = TEvent(TEvent::kIdle, 0, 0, 0, modifiers);
    }
    if (TSoundManager* sounds = mData->mSoundManager) sounds->HandleNotifications();
}

void TPlatform::SetDisplay(unsigned width, unsigned height, bool fullscreen) {
    TWindowManager* windows = mData->mWindowManager;
    // The screen is made once and sized before the display mode is set. Without a window manager,
    // as on a bare platform, this step is skipped and the display is still set.
    if (windows && !windows->GetScreen()) {
        TScreen* screen = new TScreen;
        windows->SetScreen(screen);
        screen->SetWindowSize(width, height);
    }
    mData->SetDisplay(width, height, fullscreen);
    TRenderer* renderer = TRenderer::GetInstance();
    // Popping before pushing replaces the top clip, so repeated mode changes do not deepen the
    // clip stack.
    renderer->PopClippingRectangle();
    renderer->PushClippingRectangle(TURect(0, 0, width, height));
}

void TPlatform::GetDisplay(unsigned* width, unsigned* height, bool* fullscreen) {
    TRenderer::GetInstance()->GetDisplayHandler()->GetDisplay(width, height, fullscreen);
}

bool TPlatform::SetFullscreen(bool fullscreen) { return mData->SetFullscreen(fullscreen); }

bool TPlatform::IsFullscreen() const { return mData->IsFullscreen(); }

bool TPlatform::IsForeground() const { return mData->IsForeground(); }

void TPlatform::SetForeground(bool foreground) { mData->SetForeground(foreground); }

void TPlatform::SetWindowTitle(str title) { mData->SetWindowTitle(title.c_str()); }

void TPlatform::SetCursor(boost::shared_ptr<TTexture> image, TPoint hotSpot, bool flag) {
    // Returning before the system pointer is touched matters: a refused image must not leave the
    // user without a visible cursor.
    if (flag || !image) return;
    mData->HideSystemCursorIfInContent();
    TRenderer::GetInstance()->GetDisplayHandler()->SetCursor(image, hotSpot, false);
}

void TPlatform::ShowCursor(bool show) { mData->SetCursorShown(show); }

void TPlatform::OpenBrowser(const char* url) {
    if (!gkIsBrowsableAddress(url)) {
        // The %s format needs a real string, so a null address is logged as empty text.
        WriteDbg("OpenBrowser: only http, https and mailto addresses are opened: '%s'", url ? url : "");
        return;
    }
    gkOpenBrowser(url);
}

bool TPlatform::StringToClipboard(str) { return false; }

str TPlatform::StringFromClipboard() { return str(); }
