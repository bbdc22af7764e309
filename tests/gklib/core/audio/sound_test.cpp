// Loading sounds: names, options, the registry, decoding and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/audio/audiooutput.h"
#include "core/audio/sound.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundinstance.h"
#include "core/platform/platform.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/soundenv.h"

namespace {

// Checks what TSound::Get makes of a name, a group and a file on disk, and when Play is refused.
// Most tests write a generated tone or damaged bytes through the sound environment, load them by
// name, and look at the resulting TSoundData: its format, sizes, samples and group. Others follow
// the registry key under which a sound is shared, the lines logged on failure, and which sound
// manager Play turns to. The environment has to exist before files are written, so it is a member
// of the fixture.
class SoundLoadTest : public ::testing::Test {
protected:
    SoundTestEnv env;
};

TEST_F(SoundLoadTest, GroupOptionAndRegistryKey) {
    ToneSpec spec;
    SoundTestEnv::WriteTone("theme.ogg", spec);
    struct Case {
        const char* name;
        int group;
        const char* key;
        int expectedGroup;
    } cases[] = {
        {"::theme.ogg?group=1001", 5, "::theme.ogg;1;1001", 1001},
        {"::theme.ogg?loud", 5, "::theme.ogg;1;5", 5},
        {"::theme.ogg?group=x", 5, "::theme.ogg;1;0", 0},
        {"::Theme.OGG", 3, "::Theme.OGG;1;3", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boost::shared_ptr<TSound> sound = TSound::Get(c.name, false, c.group);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->GetData()->GetGroup(), c.expectedGroup);
        // The registry must give back the very same object under the full key, so this compares
        // pointers, not contents.
        EXPECT_EQ(gkAssetCast<TSound>(TAssetManager::GetInstance()->GetAsset(c.key)), sound);
        EXPECT_EQ(std::string(sound->GetName().c_str()).find('?'), std::string::npos);
    }
}

TEST_F(SoundLoadTest, OneDecodedCopyPerNameAndGroupWhileHeld) {
    SoundTestEnv::WriteTone("click.ogg", ToneSpec());
    boost::shared_ptr<TSound> a = TSound::Get("::click.ogg", false, 0);
    boost::shared_ptr<TSound> b = TSound::Get("::click.ogg", false, 0);
    boost::shared_ptr<TSound> other = TSound::Get("::click.ogg", false, 1000);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    ASSERT_TRUE(other);
    EXPECT_NE(a, other);
    // A different group means a separate asset with its own data, even for the same file.
    EXPECT_NE(a->GetData(), other->GetData());

    a.reset();
    b.reset();
    // Nobody holds it: the next Get decodes the file again.
    boost::shared_ptr<TSound> again = TSound::Get("::click.ogg", false, 0);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->GetData()->GetBlock() != nullptr);
    EXPECT_TRUE(again->IsKindOf(TSound::ClassId()));
    EXPECT_TRUE(again->IsKindOf(TAsset::ClassId()));
    EXPECT_STREQ(again->GetTypeName(), "TSound");
}

TEST_F(SoundLoadTest, DecodesTheWholeFileInto16BitSamples) {
    struct Case {
        int rate, channels;
        double seconds;
    } cases[] = {{22050, 1, 0.25},
                 {44100, 2, 0.5},
                 {11025, 1, 1.0},
                 {44100, 2, 7.0}};  // the block grows past its first megabyte
    for (const Case& c : cases) {
        ToneSpec spec;
        spec.rate = c.rate;
        spec.channels = c.channels;
        spec.seconds = c.seconds;
        spec.amplitude = 0.5;
        std::string name = SoundTestEnv::WriteTone("tone.ogg", spec);
        // The second and fourth rows share name and group, and so the key. Each sound is released
        // at the end of its turn; if one were still held, Get would return the old samples instead
        // of reading the rewritten file.
        boost::shared_ptr<TSound> sound = TSound::Get(name.c_str(), false, c.rate);
        ASSERT_TRUE(sound);
        const TSoundData& data = *sound->GetData();
        EXPECT_EQ(data.GetSampleRate(), c.rate);
        EXPECT_EQ(data.GetChannels(), c.channels);
        EXPECT_NEAR(data.GetDuration(), c.seconds, 0.01);
        // Frames are rounded to the nearest whole one, then taken times channels and two bytes:
        // 0.25 s at 22050 Hz mono gives 5513 frames, or 11026 bytes.
        int expected = static_cast<int>(c.seconds * c.rate + 0.5) * c.channels * 2;
        EXPECT_NEAR(data.GetDecodedSize(), expected, 4 * c.channels);
        EXPECT_LE(data.GetDecodedSize(), data.GetBufferSize());
        // The 0.1f is widened from float on purpose of an exact match, since the product is
        // truncated to int. One second at 11025 Hz mono gives 1.1 x 11025 x 2 = 24255 bytes.
        EXPECT_EQ(data.GetBufferSize(), static_cast<int>((data.GetDuration() + static_cast<double>(0.1f)) *
                                                         c.channels * c.rate * 2));
        // A sine of peak 0.5 has an RMS of 0.354; the codec keeps it closely.
        EXPECT_NEAR(BlockRms(data.GetBlock(), data.GetDecodedSize()), 0.3536, 0.01);
        // The file is fully decoded by the time Get returns, so no decoder stays attached.
        EXPECT_EQ(data.GetDecoder(), nullptr);
    }
}

TEST_F(SoundLoadTest, AFileClaimingToBeShorterIsCutAtTheClaimedLength) {
    ToneSpec spec;
    spec.seconds = 2.0;
    spec.claimedSeconds = 1.0;
    std::string name = SoundTestEnv::WriteTone("short.ogg", spec);
    boost::shared_ptr<TSound> sound = TSound::Get(name.c_str(), false, 0);
    ASSERT_TRUE(sound);
    const TSoundData& data = *sound->GetData();
    EXPECT_NEAR(data.GetDuration(), 1.0, 0.01);
    // The block is sized for the claimed time and 0.1 s more; the samples
    // behind that are never decoded.
    EXPECT_EQ(data.GetBufferSize(),
              static_cast<int>((data.GetDuration() + static_cast<double>(0.1f)) * 22050 * 2));
    EXPECT_LE(data.GetDecodedSize(), data.GetBufferSize());
    // The tone holds more than the block can take, about 88200 bytes against 48510, so decoding
    // stops only when no whole 2-byte sample fits.
    EXPECT_GE(data.GetDecodedSize(), data.GetBufferSize() - 2);
    EXPECT_NEAR(BlockRms(data.GetBlock(), data.GetDecodedSize()), 0.3536, 0.01);
}

TEST_F(SoundLoadTest, RefusedNamesAndFiles) {
    std::string good = EncodeOggTone(ToneSpec());
    WriteFileBytes("notogg.ogg", std::string(2000, 'x'));
    WriteFileBytes("empty.ogg", "");
    WriteFileBytes("truncated.ogg", good.substr(0, 60));
    // The contents are a valid Ogg file, so what gets this one refused is its name.
    WriteFileBytes("voice.wav", good);

    DbgCapture log;
    EXPECT_FALSE(TSound::Get("", false, 0));
    EXPECT_FALSE(TSound::Get("::voice.wav", false, 0));
    // These two are turned down without a log line, unlike the missing and unreadable files below.
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(TSound::Get("::x.ogg", false, 0));
    EXPECT_TRUE(log.contains("OGG file not found: ::x.ogg"));

    for (const char* name : {"::notogg.ogg", "::empty.ogg", "::truncated.ogg"}) {
        SCOPED_TRACE(name);
        // Exactly one line is expected for each file, so earlier messages must go first.
        log.clear();
        EXPECT_FALSE(TSound::Get(name, false, 0));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "OGG file could not be opened");
    }
}

// The pages of an Ogg file: each is "OggS", a 27-byte header, a segment
// table and the segments.
std::vector<std::string> SplitPages(const std::string& bytes) {
    // Works on whole, well-formed pages, as the encoder writes them: only the fixed header is
    // checked against the end before the segment table is read.
    std::vector<std::string> pages;
    size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        // Byte 26 counts the segments, and the table after the header holds their lengths. Three
        // segments of 255, 255 and 10 make a page of 27 + 3 + 520 = 550 bytes. The casts matter
        // where char is signed, as 255 would otherwise count as -1.
        size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += static_cast<unsigned char>(bytes[at + 27 + i]);
        pages.push_back(bytes.substr(at, size));
        at += size;
    }
    return pages;
}

TEST_F(SoundLoadTest, AHoleInTheStreamEndsDecodingThere) {
    ToneSpec spec;
    spec.seconds = 2.0;
    // Small pages give many of them, so that losing one from the middle leaves the headers and a
    // good stretch of sound before the gap.
    spec.pageBytes = 512;
    std::string bytes = EncodeOggTone(spec);
    std::vector<std::string> pages = SplitPages(bytes);
    ASSERT_GE(pages.size(), 6u);
    std::string holed;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i != pages.size() / 2) holed += pages[i];
    }
    WriteFileBytes("whole.ogg", bytes);
    WriteFileBytes("holed.ogg", holed);
    boost::shared_ptr<TSound> whole = TSound::Get("::whole.ogg", false, 0);
    boost::shared_ptr<TSound> damaged = TSound::Get("::holed.ogg", false, 0);
    ASSERT_TRUE(whole);
    ASSERT_TRUE(damaged);
    const TSoundData& w = *whole->GetData();
    const TSoundData& d = *damaged->GetData();
    // The decoder reports the missing page as an error; what came before it
    // is kept as it was, nothing after it.
    EXPECT_GT(d.GetDecodedSize(), w.GetDecodedSize() / 5);
    EXPECT_LT(d.GetDecodedSize(), w.GetDecodedSize() * 4 / 5);
    EXPECT_EQ(std::memcmp(d.GetBlock(), w.GetBlock(), static_cast<size_t>(d.GetDecodedSize())), 0);
}

TEST_F(SoundLoadTest, ScribbledPagesNeverCrashTheLoader) {
    ToneSpec spec;
    spec.seconds = 1.0;
    std::string bytes = EncodeOggTone(spec);
    // The casts give the list a single element type, which the range-for needs to deduce it. The
    // offsets spoil the file from its first byte, from just behind that, and from well inside.
    for (size_t from : {size_t(0), size_t(40), bytes.size() / 3, bytes.size() / 2}) {
        std::string damaged = bytes;
        for (size_t i = from; i < damaged.size(); i += 7) damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        WriteFileBytes("scribbled.ogg", damaged);
        boost::shared_ptr<TSound> sound = TSound::Get("::scribbled.ogg", false, static_cast<int>(from));
        // Either outcome is accepted. If a sound does come back, its samples must fit the block
        // and be whole 16-bit values.
        if (sound) {
            const TSoundData& data = *sound->GetData();
            EXPECT_LE(data.GetDecodedSize(), data.GetBufferSize());
            EXPECT_EQ(data.GetDecodedSize() % 2, 0);
        }
    }
}

TEST_F(SoundLoadTest, PlayNeedsSamplesAndASoundManager) {
    DbgCapture log;
    // Made directly, without loading a file, so it has no samples to play.
    boost::shared_ptr<TSound> empty = TSound::InternalNew("empty;1;0");
    EXPECT_FALSE(empty->Play(false));
    EXPECT_TRUE(log.contains("Play of uninitialized sound"));

    SoundTestEnv::WriteTone("beep.ogg", ToneSpec());
    boost::shared_ptr<TSound> sound = TSound::Get("::beep.ogg", false, 0);
    ASSERT_TRUE(sound);
    env.DestroyManager();
    log.clear();
    EXPECT_FALSE(sound->Play(false));
    EXPECT_TRUE(log.contains("TSound error: No Sound Manager"));
}

TEST_F(SoundLoadTest, WithAPlatformPlayUsesThePlatformsManager) {
    SoundTestEnv::WriteTone("beep.ogg", ToneSpec());
    boost::shared_ptr<TSound> sound = TSound::Get("::beep.ogg", false, 0);
    ASSERT_TRUE(sound);
    TPlatform platform;
    {
        // The test's own manager is not the platform's: before InitSound the
        // platform has none.
        DbgCapture log;
        EXPECT_FALSE(sound->Play(false));
        EXPECT_TRUE(log.contains("TSound error: No Sound Manager"));
    }
    // The opener is shared by the whole program: it is set before InitSound, which opens the
    // output, and cleared afterwards so that later tests do not inherit it.
    TAudioOutput::SetOpener([]() { return TAudioOutput::OpenSilent(); });
    platform.InitSound();
    TAudioOutput::SetOpener(nullptr);
    // The returned instance is not kept, yet its stream stays listed with the platform's manager.
    ASSERT_TRUE(sound->Play(false));
    EXPECT_EQ(platform.GetSoundManager()->GetStreamCount(), 1u);
    EXPECT_EQ(env.manager()->GetStreamCount(), 0u);
}

}  // namespace
