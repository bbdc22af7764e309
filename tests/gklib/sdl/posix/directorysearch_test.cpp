// Folder listings for the resource scan.
#include "core/files/directorysearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>

namespace {

TEST(DirectorySearchTest, ListsFilesAndFoldersWithoutDots) {
    mkdir("listing", 0755);
    mkdir("listing/sub", 0755);
    std::ofstream("listing/a.txt") << "a";
    // The target is relative to the folder holding the link, so "sub" means listing/sub. The scan
    // has to follow the link to report it as a folder.
    ASSERT_EQ(symlink("sub", "listing/link"), 0);

    // A map makes the comparison independent of the order in which the system lists entries, and a
    // "." or ".." handed out would show up as an extra key.
    std::map<std::string, bool> all;
    {
        TDirectorySearch search("listing");
        str name;
        bool isFolder = false;
        while (search.GetNextFile(&name, &isFolder)) {
            all[name.c_str()] = isFolder;
        }
        EXPECT_FALSE(search.GetNextFile(&name, &isFolder));  // stays exhausted
    }
    EXPECT_EQ(all, (std::map<std::string, bool>{{"a.txt", false}, {"sub", true}, {"link", true}}));

    // Without a folder flag only files come back.
    TDirectorySearch files("listing");
    str name;
    // Passing null for the flag skips both sub and link, which leaves a.txt as the single result.
    ASSERT_TRUE(files.GetNextFile(&name, nullptr));
    EXPECT_EQ(name, str("a.txt"));
    EXPECT_FALSE(files.GetNextFile(&name, nullptr));

    TDirectorySearch missing("no-such-folder");
    EXPECT_FALSE(missing.GetNextFile(&name, nullptr));
}

}  // namespace
