/*
 * Turns the program's arguments into settings and runs the game between start-up and teardown. The
 * command line and cheat code are stored before the window, the sound and the game's main
 * function, so all of these can rely on them.
 */
#include "core/platform/platformentry.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "core/platform/platform.h"
#include "core/platform/platformhost.h"
#include "core/render/renderer.h"

str gkJoinCommandLine(int argc, char** argv) {
    str line;
    for (int i = 1; i < argc; ++i) {
        // A null argument adds only its space: "game", "-a", "b" gives "-a b " with the last space
        // kept.
        line += argv[i] ? argv[i] : "";
        line += " ";
    }
    return line;
}

void gkApplyCheatArguments(int argc, char** argv) {
    static const char kCheat[] = "--cheat";
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const char* found = std::strstr(argv[i], kCheat);
        if (!found) continue;
        // The array's size counts the closing zero, so 8 - 1 skips the marker's 7 characters:
        // "--cheat=abc" leaves end on "=" and stores "abc".
        const char* end = found + sizeof kCheat - 1;
        // One character is skipped after the marker (the "="), but never
        // the end of the text itself.
        const char* code = *end != '\0' ? end + 1 : end;
        TPlatform::SetConfig(kCheatCode, code);
    }
}

int gkRunFramework(int argc, char** argv, TPlatformData::MainFunction main, TPlatformHost* host) {
    try {
        TPlatformData* data = new TPlatformData(argc, argv, false);
        data->SetHost(host);
        TPlatform* platform = new TPlatform(data);
        TRenderer::GetInstance();
        data->SetMain(main);
        if (argc > 1) {
            data->CommandLine() = gkJoinCommandLine(argc, argv);
            gkApplyCheatArguments(argc, argv);
        }
        data->HideSystemCursorIfInContent();
        // Being non-empty is what counts, so even the value "0" turns this on.
        const bool harlwyn = TPlatform::GetConfig("HarlwynUnicode", "").length() > 0;
        const bool gk = TPlatform::IsEnabled(TPlatform::kUTF8Mode);
        if (harlwyn || gk) {
            data->mHarlwynUnicode = harlwyn;
            data->mGkUnicode = gk;
        }
        platform->CreateApplicationWindow();
        platform->InitSound();
        const str commandLine = data->CommandLine();
        // With a null main the run goes straight on to teardown.
        if (main) main(TPlatform::GetInstance(), commandLine.c_str());
        delete platform;
    } catch (...) {
        std::fputs("Unhandled exception\n", stderr);
        return 1;
    }
    return 0;
}
