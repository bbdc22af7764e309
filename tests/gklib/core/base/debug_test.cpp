/*
 * Checks where debug lines go: WriteDbg formats its text, adds a newline and writes to standard
 * error, unless a DbgCapture is alive and takes the line instead.
 */
#include "core/base/debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gklib/support/dbgcapture.h"

namespace {

TEST(Debug, WritesOneLineToStandardError) {
    testing::internal::CaptureStderr();
    WriteDbg("%s, version %s.", "ChocShop", "1.0");
    // An empty text still makes a line, the second newline in the expected output.
    WriteDbg("%s", "");
    WriteDbg("%d%%", 50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ChocShop, version 1.0.\n\n50%\n");
}

TEST(Debug, HasNoLengthLimit) {
    std::string big(10000, 'w');
    testing::internal::CaptureStderr();
    WriteDbg("<%s>", big.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "<" + big + ">\n");
}

TEST(Debug, OutsideTextIsNeverAFormat) {
    // Text from outside goes in as an argument: its conversions stay text.
    testing::internal::CaptureStderr();
    // As a format, %s and %n would make the call use arguments that were not passed.
    WriteDbg("file not found: %s", "%s%n%x.png");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "file not found: %s%n%x.png\n");
}

TEST(Debug, SinkTakesTheLinesWhileSet) {
    // Capturing starts before the sink is set, so a line that went to both places would show up in
    // the final comparison.
    testing::internal::CaptureStderr();
    {
        DbgCapture capture;
        WriteDbg("first %d", 1);
        WriteDbg("second");
        ASSERT_EQ(capture.lines().size(), 2u);
        EXPECT_EQ(capture.lines()[0], "first 1");
        // Matches part of a line: "cond" is found in "second".
        EXPECT_TRUE(capture.contains("cond"));
        EXPECT_FALSE(capture.contains("third"));
    }
    WriteDbg("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
}

TEST(Debug, ResetMakesNoLogFileAndCountersStayZero) {
    const char* home = std::getenv("HOME");
    // A path cannot be built from a null pointer, so the test stops here without HOME.
    ASSERT_NE(home, nullptr);
    std::filesystem::path folder = std::filesystem::path(home) / "debug-prefs";
    std::filesystem::create_directories(folder);
    testing::internal::CaptureStderr();
    ResetDbg(folder.c_str());
    ResetDbg(nullptr);
    std::string big(1 << 16, 'm');
    WriteDbg("%s", big.c_str());
    // 65536 characters and the newline; neither ResetDbg call, with a folder or with null, may add
    // output of its own.
    EXPECT_EQ(testing::internal::GetCapturedStderr().size(), big.size() + 1);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(gkGetTotalAllocated(), 0u);
    EXPECT_EQ(gkGetMaxAllocated(), 0u);
}

}  // namespace
