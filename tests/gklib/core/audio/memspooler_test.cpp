// Pulling samples out of a decoded sound piece by piece.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/audio/memspooler.h"
#include "core/audio/sound.h"
#include "core/audio/sounddata.h"
#include "gklib/support/soundenv.h"

namespace {

// Checks how a spooler hands out the bytes of a decoded sound: reading up to the end, padding or
// wrapping there, seeking by seconds, and outliving its sound. The fixture writes tone files and
// loads them; the tests put spoolers over the loaded data and compare what is copied with the
// decoded block itself. Output buffers start as 0xEE, so a byte the spooler did not write shows
// up.
class MemSpoolerTest : public ::testing::Test {
protected:
    boost::shared_ptr<TSound> Load(int channels, double seconds, const char* file) {
        ToneSpec spec;
        spec.channels = channels;
        spec.seconds = seconds;
        std::string name = SoundTestEnv::WriteTone(file, spec);
        return TSound::Get(name.c_str(), false, 0);
    }
    // Every test has a short mono tone at hand.
    void SetUp() override {
        tone = Load(1, 0.25, "s.ogg");
        ASSERT_TRUE(tone);
        // More than 2000 bytes leaves room to start 500 before the end, and lets a 1000-byte
        // looping read wrap once without meeting the end again.
        ASSERT_GT(tone->GetData()->GetDecodedSize(), 2000);
    }
    // Places a spooler over the tone 500 bytes (250 frames) before its end;
    // returns that position.
    int PlaceNearTheEnd(TMemSpooler& spooler) {
        const TSoundData& data = *tone->GetData();
        // SetPosition takes seconds, so bytes become frames (two bytes each in mono) and are
        // divided by the rate: 11026 bytes are 5513 frames, and 5263 / 22050 is about 0.2387 s.
        // Rounding may land a frame off, so callers go by the returned position.
        spooler.SetPosition(static_cast<float>((data.GetDecodedSize() / 2 - 250) /
                                               static_cast<double>(data.GetSampleRate())));
        return spooler.GetPosition();
    }
    // Declared before the tone, so the tone is released first, while the environment still stands.
    SoundTestEnv env;
    boost::shared_ptr<TSound> tone;
};

TEST_F(MemSpoolerTest, ReadsToTheEndThenWrapsWhenLooping) {
    const int size = tone->GetData()->GetDecodedSize();
    const unsigned char* block = tone->GetData()->GetBlock();
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        TMemSpooler spooler(tone->GetData());
        int at = PlaceNearTheEnd(spooler);
        ASSERT_NEAR(at, size - 500, 2);
        std::vector<unsigned char> out(1000, 0xEE);
        unsigned int written = 0;
        bool more = spooler.StreamToBuffer(1000, out.data(), &written, loop);
        int tail = size - at;
        EXPECT_EQ(std::memcmp(out.data(), block + at, static_cast<size_t>(tail)), 0);
        if (!loop) {
            EXPECT_FALSE(more);
            EXPECT_EQ(written, static_cast<unsigned int>(tail));
            // The rest of the buffer is silenced, though written does not count it.
            for (int i = tail; i < 1000; ++i) ASSERT_EQ(out[static_cast<size_t>(i)], 0) << i;
        } else {
            EXPECT_TRUE(more);
            EXPECT_EQ(written, 1000u);
            EXPECT_EQ(std::memcmp(out.data() + tail, block, static_cast<size_t>(1000 - tail)), 0);
            // With a tail of 500, the other 500 bytes came from the start, and the next read goes
            // on from there.
            EXPECT_EQ(spooler.GetPosition(), 1000 - tail);
        }
    }
}

TEST_F(MemSpoolerTest, AReadEndingOnTheLastByteIsNotYetTheEnd) {
    const TSoundData& data = *tone->GetData();
    const int size = data.GetDecodedSize();
    for (bool loop : {false, true}) {
        SCOPED_TRACE(loop);
        TMemSpooler spooler(tone->GetData());
        const int tail = size - PlaceNearTheEnd(spooler);
        std::vector<unsigned char> out(static_cast<size_t>(tail) + 8, 0xEE);
        unsigned int written = 0;
        // Exactly what is left: all of it, and more follows.
        EXPECT_TRUE(spooler.StreamToBuffer(tail, out.data(), &written, loop));
        EXPECT_EQ(written, static_cast<unsigned int>(tail));
        EXPECT_EQ(spooler.GetPosition(), size);
        EXPECT_EQ(out[static_cast<size_t>(tail)], 0xEE);  // nothing past the count
        // A read of nothing is not the end either.
        EXPECT_TRUE(spooler.StreamToBuffer(0, out.data(), &written, loop));
        EXPECT_EQ(written, 0u);
        // The next read finds the end: nothing more, or the start again.
        bool more = spooler.StreamToBuffer(8, out.data(), &written, loop);
        EXPECT_EQ(more, loop);
        EXPECT_EQ(written, loop ? 8u : 0u);
        // The temporary vector lives until the whole comparison is done, so its data pointer stays
        // valid for memcmp.
        EXPECT_EQ(
            std::memcmp(out.data(), loop ? data.GetBlock() : std::vector<unsigned char>(8, 0).data(), 8), 0);
        EXPECT_EQ(spooler.GetPosition(), loop ? 8 : size);
    }
}

TEST_F(MemSpoolerTest, PositionsLengthAndAGoneSound) {
    boost::shared_ptr<TSound> sound = Load(2, 2.0, "st.ogg");
    ASSERT_TRUE(sound);
    TMemSpooler spooler(sound->GetData());
    spooler.SetPosition(1.5f);
    EXPECT_EQ(spooler.GetPosition(), 132300);  // 33075 frames x 2 channels x 2 bytes
    EXPECT_NEAR(spooler.GetLength(), 2.0f, 0.01f);
    spooler.SetPosition(100.0f);  // past the end: at the end
    EXPECT_EQ(spooler.GetPosition(), sound->GetData()->GetDecodedSize());
    spooler.Reset();
    EXPECT_EQ(spooler.GetPosition(), 0);

    // The spooler does not keep the samples alive. Once the sound is gone, even a looping read
    // reports the end, and written is set to 0 rather than left at 7.
    sound.reset();
    std::vector<unsigned char> out(64, 0xEE);
    unsigned int written = 7;
    EXPECT_FALSE(spooler.StreamToBuffer(64, out.data(), &written, true));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(spooler.GetLength(), 0.0f);
}

TEST_F(MemSpoolerTest, ALoopingReadOfAnEmptySoundEnds) {
    boost::shared_ptr<TSound> sound = Load(1, 0.0, "empty.ogg");
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->GetData()->GetDecodedSize(), 0);
    TMemSpooler spooler(sound->GetData());
    std::vector<unsigned char> out(256, 0xEE);
    unsigned int written = 7;
    // With no bytes to wrap to, looping could never fill the buffer, so the read has to give up,
    // leaving silence behind.
    EXPECT_FALSE(spooler.StreamToBuffer(256, out.data(), &written, true));
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(out[0], 0);
}

}  // namespace
