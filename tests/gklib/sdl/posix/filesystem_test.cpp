// Where the program's folders are: XDG folders below the test's own home,
// the resources folder from CHOCSHOP_DATA.
#include "core/files/filesystem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Gives the permission bits of a folder, or 0 when the path is missing or is something other than
// a folder. One comparison with 0755 therefore checks that the folder exists and how it was made.
// The mask drops the file type bits that stat keeps in the same field.
mode_t ModeOf(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return 0;
    }
    return info.st_mode & 07777;
}

// An unset variable reads as empty, because building a std::string from a null pointer is
// undefined.
std::string Env(const char* name) {
    const char* value = getenv(name);
    return value ? value : "";
}

TEST(SystemFoldersTest, UserAndCommonFoldersLieBelowTheDataHome) {
    const std::string data = Env("XDG_DATA_HOME");
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(std::string(gkGetUserFolder("ChocShop").c_str()), data + "/ChocShop");
    EXPECT_EQ(ModeOf(data + "/ChocShop"), 0755u);
    EXPECT_EQ(std::string(gkGetCommonFolder("ChocShop").c_str()), data + "/Greenkeep/ChocShop");
    EXPECT_EQ(ModeOf(data + "/Greenkeep"), 0755u);
    EXPECT_EQ(ModeOf(data + "/Greenkeep/ChocShop"), 0755u);

    // Without XDG_DATA_HOME: the home folder's .local/share, created as needed.
    const std::string home = Env("HOME") + "/other-home";
    // Nothing has made other-home yet, so the call has to create the whole chain down to ChocShop.
    // Later tests read HOME afresh and work from the value set here.
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(std::string(gkGetUserFolder("ChocShop").c_str()), home + "/.local/share/ChocShop");
    EXPECT_EQ(ModeOf(home + "/.local/share/ChocShop"), 0755u);
    setenv("XDG_DATA_HOME", data.c_str(), 1);
}

// A leftover user-dirs.dirs would hide the default, so it is removed before the first call and
// again at the end.
TEST(SystemFoldersTest, DesktopFromUserDirsOrTheDefault) {
    const std::string home = Env("HOME");
    const std::string config = Env("XDG_CONFIG_HOME");
    ASSERT_FALSE(config.empty());
    std::remove((config + "/user-dirs.dirs").c_str());
    EXPECT_EQ(std::string(gkGetDesktopFolder().c_str()), home + "/Desktop");

    {
        // The inner block closes the stream, so the text is on disk before gkGetDesktopFolder
        // reads it. The download line comes first to show that the folder is chosen by its key,
        // not by its position.
        std::ofstream dirs(config + "/user-dirs.dirs");
        dirs << "# written by a test\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    }
    EXPECT_EQ(std::string(gkGetDesktopFolder().c_str()), home + "/Bureau");
    // The exact mode is left open here; 0 would mean that the folder is not there.
    EXPECT_NE(ModeOf(home + "/Bureau"), 0u);
    std::remove((config + "/user-dirs.dirs").c_str());
}

TEST(SystemFoldersTest, ResourcesFolderFromTheEnvironment) {
    const std::string saved = Env("CHOCSHOP_DATA");
    // The trailing slash is there to be dropped: "/some/where/" comes back as "/some/where".
    setenv("CHOCSHOP_DATA", "/some/where/", 1);
    EXPECT_EQ(std::string(gkGetResourcesFolder().c_str()), "/some/where");
    // Without it, the build tree's data folder (it holds "assets").
    unsetenv("CHOCSHOP_DATA");
    EXPECT_EQ(std::string(gkGetResourcesFolder().c_str()), std::string(GK_DATA_DIR));
    setenv("CHOCSHOP_DATA", saved.c_str(), 1);
}

TEST(SystemFoldersTest, AccessTestsAndFolders) {
    const std::string folder = Env("HOME") + "/made";
    EXPECT_TRUE(gkMakeFolder(folder.c_str(), 0755));
    EXPECT_FALSE(gkMakeFolder(folder.c_str(), 0755));  // already there
    EXPECT_TRUE(gkCanReadWrite(folder.c_str()));
    EXPECT_FALSE(gkCanRead((folder + "/missing").c_str()));
    { std::ofstream(folder + "/from") << "new"; }
    { std::ofstream(folder + "/to") << "old"; }
    // The target already exists, so this checks replacement and not just a move to a free name.
    // Afterwards the target holds "new" and the source name is gone.
    EXPECT_TRUE(gkReplaceFile((folder + "/from").c_str(), (folder + "/to").c_str()));
    std::ifstream in(folder + "/to");
    std::string text;
    in >> text;
    EXPECT_EQ(text, "new");
    EXPECT_FALSE(gkCanRead((folder + "/from").c_str()));
}

}  // namespace
