// The XDG user-dirs reader: the input as the text of user-dirs.dirs. A
// desktop folder it names must be an absolute path of one line that is not
// the home folder itself.
#include <stdint.h>

#include <string>

#include "sdl/posix/userdirs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string home : {"/home/ann", "", "/"}) {
        const std::string desktop = gkDesktopFromUserDirs(text, home);
        if (desktop.empty()) continue;
        if (desktop[0] != '/' || desktop.find('\n') != std::string::npos ||
            desktop.find('"') != std::string::npos || desktop.find('\0') != std::string::npos)
            __builtin_trap();
        if (!home.empty() && (desktop == home || desktop == home + "/")) __builtin_trap();
    }
    return 0;
}
