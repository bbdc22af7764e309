// tonegen writes tones that the sound loader reads back as written.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/audio/sounddata.h"
#include "core/base/debug.h"

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/tonegen/tonegen";

// The context is the std::string handed to SetDbgSink; each logged line gains a newline, which the
// expected log text includes.
void Collect(void* context, const char* line) {
    static_cast<std::string*>(context)->append(line).append("\n");
}

// std::system returns a wait status that must be unpacked first. A tool ended by a signal gives
// -1, which matches no expected code.
int RunTool(const std::string& args) {
    const int status = std::system((kTool + " " + args + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Tonegen, WritesTheToneItIsAskedFor) {
    ASSERT_EQ(RunTool("tone.ogg 11025 2 0.5 880"), 0);
    TSoundData data;
    ASSERT_TRUE(data.Load("::tone.ogg"));
    EXPECT_EQ(data.GetSampleRate(), 11025);
    EXPECT_EQ(data.GetChannels(), 2);
    // Half a second at 11025 Hz is 5512.5 frames, so an exact match is impossible.
    EXPECT_NEAR(data.GetDuration(), 0.5, 0.01);
}

TEST(Tonegen, CutsFilesAndRefusesBadSettings) {
    ASSERT_EQ(RunTool("cut.ogg 8000 1 0.2 440 4096 100"), 0);
    std::string log;
    SetDbgSink(&Collect, &log);
    TSoundData data;
    EXPECT_FALSE(data.Load("::cut.ogg"));
    // The sink holds a pointer to the local log, so it is removed before that string goes away.
    SetDbgSink(nullptr, nullptr);
    EXPECT_EQ(log, "OGG file could not be opened\n");

    EXPECT_EQ(RunTool(""), 2);
    EXPECT_EQ(RunTool("x.ogg 10"), 2);
    EXPECT_EQ(RunTool("x.ogg 8000 0"), 2);
    EXPECT_EQ(RunTool("missing-folder/x.ogg"), 1);
}

}  // namespace
