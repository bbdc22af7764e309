#include "core/audio/audiooutput.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/audio/audiochannel.h"
#include "gklib/support/dbgcapture.h"

namespace {

TAudioOutput* NoOutput() { return nullptr; }

// The null back end is what Open gives when nothing else is installed: no
// device, no buffers, no channels (streams on it are timed), and no line in
// the log, since running silent is then what was asked for.
TEST(AudioOutput, WithoutAnOpenerOrWithOneThatFailsTheOutputIsSilent) {
    const TAudioOutput::Opener openers[] = {nullptr, &NoOutput};
    for (TAudioOutput::Opener opener : openers) {
        DbgCapture log;
        TAudioOutput::SetOpener(opener);
        std::unique_ptr<TAudioOutput> output(TAudioOutput::Open());
        TAudioOutput::SetOpener(nullptr);
        ASSERT_TRUE(output);
        EXPECT_FALSE(output->HasDevice());
        EXPECT_FALSE(output->SupportsChannels(2));
        const short samples[4] = {1, 2, 3, 4};
        boost::shared_ptr<TAudioOutput::Buffer> buffer =
            output->MakeBuffer(samples, sizeof samples, 2, 22050);
        EXPECT_FALSE(buffer);
        EXPECT_EQ(output->NewChannel(buffer), nullptr);
        EXPECT_TRUE(log.lines().empty());
    }
}

}  // namespace
