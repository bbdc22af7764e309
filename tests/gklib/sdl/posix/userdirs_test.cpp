#include "sdl/posix/userdirs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UserDirs, TheDesktopLineThatCounts) {
    const std::string home = "/home/ann";
    const struct {
        const char* what;
        std::string text;
        std::string desktop;
    } cases[] = {
        {"absolute", "XDG_DESKTOP_DIR=\"/data/desk\"\n", "/data/desk"},
        {"below home", "# written by a tool\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", "/home/ann/Bureau"},
        {"no line end", "XDG_DESKTOP_DIR=\"/d\"", "/d"},
        {"the last line that counts wins",
         "XDG_DESKTOP_DIR=\"/first\"\nXDG_DESKTOP_DIR=\"/second\"\nXDG_DESKTOP_DIR=\"relative\"\n",
         "/second"},
        {"home itself means none", "XDG_DESKTOP_DIR=\"$HOME/\"\n", ""},
        {"relative", "XDG_DESKTOP_DIR=\"desk\"\n", ""},
        {"empty", "XDG_DESKTOP_DIR=\"\"\n", ""},
        {"unclosed quote", "XDG_DESKTOP_DIR=\"/d\n", ""},
        {"key not at the line start", " XDG_DESKTOP_DIR=\"/d\"\n", ""},
        {"other folders", "XDG_DOWNLOAD_DIR=\"/dl\"\n", ""},
        {"a NUL in the value", std::string("XDG_DESKTOP_DIR=\"/a\0b\"\n", 24), ""},
        // A key inside a long line is no line of its own, also where a reader
        // with a 4096-byte line buffer would cut the line.
        {"key inside a long line", "#" + std::string(4094, 'x') + "XDG_DESKTOP_DIR=\"/evil\"\n", ""},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gkDesktopFromUserDirs(c.text, home), c.desktop) << c.what;
    }
    EXPECT_EQ(gkDesktopFromUserDirs("XDG_DESKTOP_DIR=\"$HOME/d\"\n", ""), "");  // no home known
}

}  // namespace
