/*
 * Scans the text of a user-dirs file line by line for the desktop folder. Each line that passes
 * the tests replaces the result of those before it, so the last one wins.
 */
#include "sdl/posix/userdirs.h"

#include <cstring>

namespace {

// A lone "/" is kept, so the root folder does not turn into an empty string.
std::string TrimSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

}  // namespace

std::string gkDesktopFromUserDirs(const std::string& text, const std::string& home) {
    static const char kKey[] = "XDG_DESKTOP_DIR=\"";
    const size_t keyLength = sizeof kKey - 1;
    std::string result;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // The key must begin the line, so one commented out with '#' is passed over.
        if (line.compare(0, keyLength, kKey) != 0) {
            continue;
        }
        std::string value = line.substr(keyLength);
        const size_t quote = value.find('"');
        if (quote == std::string::npos) {
            continue;
        }
        value.resize(quote);
        if (value.compare(0, 5, "$HOME") == 0) {
            if (home.empty()) {
                continue;
            }
            value = home + value.substr(5);
        }
        // Both sides are trimmed: "$HOME/" with home "/home/u" still names the home folder.
        if (value.empty() || value[0] != '/' || value.find('\0') != std::string::npos ||
            TrimSlashes(value) == TrimSlashes(home)) {
            continue;
        }
        result = value;
    }
    return result;
}
