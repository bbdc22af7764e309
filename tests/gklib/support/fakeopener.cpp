/*
 * Puts a fake xdg-open first on PATH that writes its arguments to a file, which Recorded waits for
 * and returns.
 */
#include "gklib/support/fakeopener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

TFakeOpener::TFakeOpener(const TestDataTree& tree) : mRecord(tree.Root() + "/arguments.txt") {
    // The script writes the argument count, then each argument in brackets. Renaming the finished
    // file keeps Recorded from reading half of it.
    const std::string opener = tree.Write(
        "bin/xdg-open",
        "#!/bin/sh\n"
        "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$GK_RECORD.part\"\n"
        "mv \"$GK_RECORD.part\" \"$GK_RECORD\"\n");
    EXPECT_EQ(chmod(opener.c_str(), 0755), 0);
    const char* path = std::getenv("PATH");
    mSavedPath = path ? path : "";
    setenv("PATH", (tree.Root() + "/bin:" + mSavedPath).c_str(), 1);
    setenv("GK_RECORD", mRecord.c_str(), 1);
}

TFakeOpener::~TFakeOpener() {
    setenv("PATH", mSavedPath.c_str(), 1);
    unsetenv("GK_RECORD");
}

std::string TFakeOpener::Recorded() {
    // Waits about 10 seconds (1000 x 10 ms), then returns "". Removing the record makes the next
    // call wait for a new one.
    for (int i = 0; i < 1000; ++i) {
        std::ifstream in(mRecord);
        if (in) {
            std::stringstream text;
            text << in.rdbuf();
            std::remove(mRecord.c_str());
            return text.str();
        }
        usleep(10000);
    }
    return std::string();
}
