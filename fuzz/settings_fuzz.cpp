// The input as the data folder's "assets/settings.xml", read by the
// platform's start-up into the configuration; then the framework's readers
// of those values run: every switch, the preference store enciphered with
// the key text the file gave (saved and read back: the value must come back
// whole), a text block (sprite rendering), a frame and a pointer move
// (overlay mouse events), and the tear-down.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/base/debug.h"
#include "core/base/event.h"
#include "core/files/prefs.h"
#include "core/platform/config.h"
#include "core/platform/platform.h"
#include "core/platform/platformdata.h"
#include "core/render/displayhandler.h"
#include "core/render/nulldisplayhandler.h"
#include "core/text/textgraphic.h"
#include "core/ui/windowmanager.h"

namespace {

std::string gFolder;
// The start-up makes the data folder the working folder; libFuzzer's own
// relative paths need the old one back after each input.
char gWorking[4096];

void Remove() {
    std::string command = "rm -rf '" + gFolder + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "settings_fuzz: %s left\n", gFolder.c_str());
}

// A data folder, a player's folder and a home of its own, in memory where
// the machine has such a file system.
bool Setup() {
    char folder[64];
    std::snprintf(folder, sizeof folder, "%s/settings_fuzz-XXXXXX",
                  access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
    if (!mkdtemp(folder)) abort();
    gFolder = folder;
    if (!getcwd(gWorking, sizeof gWorking)) abort();
    atexit(Remove);
    const std::string data = gFolder + "/data", home = gFolder + "/home";
    if (mkdir(data.c_str(), 0700) != 0 || mkdir((data + "/assets").c_str(), 0700) != 0 ||
        mkdir(home.c_str(), 0700) != 0) {
        abort();
    }
    setenv("CHOCSHOP_DATA", data.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    SetDbgSink([](void*, const char*) {}, nullptr);
    const std::string settings = gFolder + "/data/assets/settings.xml";
    FILE* out = std::fopen(settings.c_str(), "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) abort();

    // Each input starts without a preference file of an earlier one.
    unlink((gFolder + "/home/share/ChocShop/prefs.dat").c_str());
    TConfig::Clear();
    {
        TPlatform platform(new TPlatformData(0, nullptr, false));
        const TConfig::TConfigMap entries = TConfig::Map();
        for (const auto& entry : entries) {
            TPlatform::IsEnabled(entry.first);
            (void)TPlatform::GetConfig(entry.first, str()).to_float();
        }
        bool saved = false;
        {
            TPrefs prefs(true);
            prefs.SetStr(str("name"), str("a player's name"), -1, false);
            prefs.SetInt(str("score"), -123456, 0, false);
            saved = prefs.SavePrefs();
        }
        if (saved) {
            TPrefs again(false);
            if (again.GetInt(str("score"), 7, 0) != -123456) __builtin_trap();
            if (!(again.GetStr(str("name"), str(), -1) == str("a player's name"))) __builtin_trap();
        }
        TTextGraphic* text =
            TTextGraphic::Create(str("<b>settings</b> read"), 200, 40, 0, nullptr, 16, TColor(1, 1, 1, 1));
        TTextGraphic::Destroy(text);
        TWindowManager* manager = platform.GetWindowManager();
        TEvent idle(TEvent::kIdle, 0, 0, 0, 0);
        manager->HandleEvent(&idle);
        TEvent move(TEvent::kMouseMove, 0, 10, 10, 0);
        manager->HandleEvent(&move);
    }
    if (chdir(gWorking) != 0) abort();
    return 0;
}
