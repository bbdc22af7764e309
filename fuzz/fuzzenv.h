// What the window-system fuzz targets run on: a hand-driven clock, the bare
// platform over the display back end that draws nothing (800 x 600), its
// window manager with the root screen, the window script attached and one
// modal window on the stack; debug output is dropped (GK_FUZZ_VERBOSE=1
// keeps it). Built afresh for each
// input and torn down after it, so no input sees what another one left.
#ifndef GK_FUZZ_FUZZENV_H
#define GK_FUZZ_FUZZENV_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/base/debug.h"
#include "core/base/event.h"
#include "core/files/file.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/platform/tasklist.h"
#include "core/render/displayhandler.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/script/luatable.h"
#include "core/ui/modalwindow.h"
#include "core/ui/screen.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "core/ui/windowstyle.h"

class FuzzClock : public TTimeSource {
public:
    uint64_t Milliseconds() override { return mNow; }
    uint64_t mNow = 1000000;
};

class FuzzWindowEnv {
public:
    FuzzWindowEnv() : mFactory(Prepare(&mClock)), mManager(new TWindowManager) {
        mPlatform.AdoptWindowManager(mManager);
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
        mManager->SetScreen(new TScreen);
        mScript = new TWindowScript;
        // The platform's task list owns the script from here on.
        mManager->AttachWindowScript(mScript);
        mScript->DoLuaString(str("gMessageQueue = {} gCommandQueue = {}"));
        mModal = new TModalWindow;
        mModal->SetName("fuzz");
        mModal->SetWindowPos(0, 0);
        mModal->SetWindowSize(800, 600);
        mManager->PushModal(mModal);
        mScript->NewModalWindow(mModal);
    }
    ~FuzzWindowEnv() {
        // The styles' tables go while their state is still there.
        mStyles.clear();
        mTables.clear();
        TConfig::Clear();
        TPlatform::SetTimeSource(nullptr);
    }
    FuzzWindowEnv(const FuzzWindowEnv&) = delete;
    FuzzWindowEnv& operator=(const FuzzWindowEnv&) = delete;

    TPlatform& Platform() { return mPlatform; }
    TWindowManager* Manager() { return mManager; }
    TWindowScript* Script() { return mScript; }
    TModalWindow* Modal() { return mModal; }

    // A style over the Lua table `table` (Lua text, e.g. "{ w = 10 }"),
    // kept until the environment goes.
    TWindowStyle& Style(const std::string& table) {
        mScript->DoLuaString(str(("gFuzzStyle = " + table).c_str()));
        lua_State* L = mScript->GetState();
        lua_getglobal(L, "gFuzzStyle");
        mTables.emplace_back(new TLuaTable(L));  // takes the table off the stack
        mStyles.emplace_back(new TWindowStyle(mTables.back().get()));
        return *mStyles.back();
    }

    // `ms` pass, the platform tasks run, the queued messages go out and one
    // frame is drawn.
    void Pass(uint64_t ms) {
        mClock.mNow += ms;
        mPlatform.GetTaskList()->DoAll(TTask::kEventPass);
        mManager->DispatchMessages();
        TEvent idle(TEvent::kIdle, 0, 0, 0, 0);
        mManager->HandleEvent(&idle);
    }

private:
    static bool Prepare(FuzzClock* clock) {
        // GK_FUZZ_VERBOSE=1 keeps the debug lines (to see why an input
        // does what it does).
        const char* verbose = std::getenv("GK_FUZZ_VERBOSE");
        if (!verbose || std::strcmp(verbose, "1") != 0) SetDbgSink([](void*, const char*) {}, nullptr);
        TConfig::Clear();
        TPlatform::SetTimeSource(clock);
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        return true;
    }

    FuzzClock mClock;
    bool mFactory;
    TPlatform mPlatform;
    TWindowManager* mManager;  // owned by the platform
    TWindowScript* mScript = nullptr;
    TModalWindow* mModal = nullptr;  // owned by the manager
    std::vector<std::unique_ptr<TLuaTable>> mTables;
    std::vector<std::unique_ptr<TWindowStyle>> mStyles;
};

// A memory file holding the input for as long as it lives (a NUL after the
// bytes, so an empty input still registers).
class FuzzMemoryFile {
public:
    FuzzMemoryFile(const char* name, const uint8_t* data, size_t size)
        : mName(name), mBytes(reinterpret_cast<const char*>(data), size) {
        mBytes.push_back(0);
        TFile::AddMemoryFile(str(name), &mBytes[0], static_cast<unsigned int>(size));
    }
    ~FuzzMemoryFile() { TFile::AddMemoryFile(mName, nullptr, 0); }
    FuzzMemoryFile(const FuzzMemoryFile&) = delete;
    FuzzMemoryFile& operator=(const FuzzMemoryFile&) = delete;

private:
    str mName;
    std::string mBytes;
};

// Reads the input from the front: bytes, small numbers and texts; past the
// end everything reads as 0 or empty.
class FuzzReader {
public:
    FuzzReader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Done() const { return mAt >= mSize; }
    uint8_t Byte() { return mAt < mSize ? mData[mAt++] : 0; }
    uint32_t Word() {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = (w << 8) | Byte();
        return w;
    }
    // Up to `most` bytes (the count from the next byte).
    std::string Bytes(size_t most) {
        size_t n = Byte() % (most + 1);
        if (n > mSize - mAt) n = mSize - mAt;
        std::string out(reinterpret_cast<const char*>(mData + mAt), n);
        mAt += n;
        return out;
    }
    // Everything not read yet.
    std::string Rest() {
        std::string out(reinterpret_cast<const char*>(mData + mAt), mSize - mAt);
        mAt = mSize;
        return out;
    }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mAt = 0;
};

#endif  // GK_FUZZ_FUZZENV_H
