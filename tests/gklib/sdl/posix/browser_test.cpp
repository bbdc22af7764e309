// The browser opener against a fake xdg-open found first on PATH, which
// writes down the arguments it was started with (TFakeOpener).
#include "core/platform/browser.h"

#include <errno.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "core/platform/platform.h"
#include "gklib/support/datatree.h"
#include "gklib/support/fakeopener.h"

namespace {

class BrowserOpenerTest : public ::testing::Test {
protected:
    std::string Recorded() { return opener.Recorded(); }

    TestDataTree tree;
    TFakeOpener opener{tree};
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
