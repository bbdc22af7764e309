// The browser opener against a fake xdg-open found first on PATH, which
// writes down the arguments it was started with.
#include "core/platform/browser.h"

#include <errno.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/platform/platform.h"
#include "gklib/support/datatree.h"

namespace {

class BrowserOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        bin = tree.Root() + "/bin";
        record = tree.Root() + "/arguments.txt";
        // Each argument on a line of its own between brackets, the count
        // first; written in one rename so a reader never sees half of it.
        tree.Write(
            "bin/xdg-open",
            "#!/bin/sh\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$GK_RECORD.part\"\n"
            "mv \"$GK_RECORD.part\" \"$GK_RECORD\"\n");
        ASSERT_EQ(chmod((bin + "/xdg-open").c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", (bin + ":" + savedPath).c_str(), 1);
        setenv("GK_RECORD", record.c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        unsetenv("GK_RECORD");
    }

    // What the fake opener wrote, once it has written it ("" when it never
    // ran within about ten seconds).
    std::string Recorded() {
        for (int i = 0; i < 1000; ++i) {
            std::ifstream in(record);
            if (in) {
                std::stringstream text;
                text << in.rdbuf();
                std::remove(record.c_str());
                return text.str();
            }
            usleep(10000);
        }
        return std::string();
    }

    TestDataTree tree;
    std::string bin;
    std::string record;
    std::string savedPath;
};

TEST_F(BrowserOpenerTest, TheAddressArrivesAsOneArgumentWhateverItHolds) {
    const std::string marker = tree.Root() + "/ran";
    const std::string addresses[] = {
        "https://example.com/",
        "http://example.com/a b?q=\"x\"&y='z'; touch " + marker + "; $(touch " + marker + ") `touch " +
            marker + "` | cat",
        "mailto:someone@example.com?subject=Hello%20there",
    };
    for (const std::string& address : addresses) {
        ASSERT_TRUE(gkOpenBrowser(address.c_str())) << address;
        EXPECT_EQ(Recorded(), "1\n[" + address + "]\n");
    }
    EXPECT_FALSE(tree.Exists("ran")) << "no shell ever read an address";
}

TEST_F(BrowserOpenerTest, OtherSchemesNeverStartTheOpener) {
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "--help", ""};
    for (const char* address : refused) {
        EXPECT_FALSE(gkOpenBrowser(address)) << address;
    }
    // The platform's call refuses them the same way.
    TPlatform platform;
    platform.OpenBrowser("file:///etc/passwd");
    platform.OpenBrowser(nullptr);
    ASSERT_TRUE(gkOpenBrowser("https://example.com/last"));
    EXPECT_EQ(Recorded(), "1\n[https://example.com/last]\n") << "only the last address started the opener";
}

TEST_F(BrowserOpenerTest, FinishedOpenersAreReaped) {
    ASSERT_TRUE(gkOpenBrowser("https://example.com/"));
    ASSERT_NE(Recorded(), "");
    // Each call collects the openers that have ended; once the child has
    // gone, no process of ours is left to wait for.
    bool gone = false;
    for (int i = 0; i < 1000 && !gone; ++i) {
        gkOpenBrowser("javascript:nothing");
        int status = 0;
        const pid_t left = waitpid(-1, &status, WNOHANG);
        ASSERT_LE(left, 0) << "a finished opener was left for someone else to reap";
        gone = left < 0 && errno == ECHILD;
        if (!gone) usleep(10000);
    }
    EXPECT_TRUE(gone);
}

}  // namespace
