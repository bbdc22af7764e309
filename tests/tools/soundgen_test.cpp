// soundgen renders recipes and songs to Ogg files of exactly the asked
// length that the framework's sound loader reads, peak-normalised, without
// clicks at the ends and, for songs, without a seam at the loop point.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/audio/sounddata.h"
#include "gklib/support/datatree.h"

namespace {

const std::string kTool = GK_BINARY_DIR "/tools/soundgen/soundgen";

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> first;  // channel 0
};

Decoded Decode(const std::string& path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return d;
    d.channels = ov_info(&vf, -1)->channels;
    d.rate = ov_info(&vf, -1)->rate;
    float** pcm = nullptr;
    int section = 0;
    long n;
    while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
        d.first.insert(d.first.end(), pcm[0], pcm[0] + n);
    ov_clear(&vf);
    d.ok = true;
    return d;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

class Soundgen : public ::testing::Test {
protected:
    int Run(const std::string& args) { return TestDataTree::Run(kTool + " " + args + " 2>/dev/null"); }
    std::string Path(const std::string& rel) const { return tree.Root() + "/" + rel; }
    TestDataTree tree;
};

TEST_F(Soundgen, EffectLastsItsDurationAtItsPeakWithoutClicks) {
    tree.Write("src/sound-presets/beep.lua",
               "return { duration = 1, peak = 0.3, layers = { { wave = 'square', freq = 600, decay = 0.2,"
               " sustain = 0.5, lowpass = 3000 } } }");
    // A preset with fields replaced; a layer that sounds up to the very end.
    tree.Write("src/fx.lua", "return preset('beep', { duration = 0.25, peak = 0.6, echo = { mix = 0.2 } })");
    ASSERT_EQ(Run("sfx " + Path("src/fx.lua") + " " + Path("assets/fx.ogg") + " " + Path("src") + " " +
                  Path("fx.d")),
              0);
    const Decoded d = Decode(Path("assets/fx.ogg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 1);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.first.size(), 11025u);  // 0.25 s exactly
    EXPECT_NEAR(Peak(d.first), 0.6f, 0.06f);
    EXPECT_LT(std::fabs(d.first.front()), 0.02f);
    EXPECT_LT(std::fabs(d.first.back()), 0.02f);
    EXPECT_NE(tree.Read("fx.d").find("sound-presets/beep.lua"), std::string::npos);

    tree.Scan();
    TSoundData data;
    ASSERT_TRUE(data.Load("fx.ogg"));
    EXPECT_NEAR(data.GetDuration(), 0.25, 0.001);

    FILE* pipe = popen((kTool + " frames sfx " + Path("src/fx.lua") + " " + Path("src")).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    long frames = 0;
    EXPECT_EQ(std::fscanf(pipe, "%ld", &frames), 1);
    pclose(pipe);
    EXPECT_EQ(frames, 11025);
}

TEST_F(Soundgen, SongIsASeamlessLoopOfExactLength) {
    // Two seconds at 120 beats a minute; the last note and the reverb ring
    // past the end, so they must come back round at the start.
    tree.Write("src/song.lua",
               "return { tempo = 120, beats = 4, peak = 0.5, reverb = { mix = 0.4 }, tracks = {"
               " { instrument = 'pad', notes = 'C4+E4+G4:2 r:1.5 A3:0.5' },"
               " { instrument = 'pluck', at = 1, notes = 'C5:1 D5:1 | E5:1@0.5' },"
               " { instrument = 'bell', notes = 'r:3.5 G5:0.5' } } }");
    ASSERT_EQ(Run("music " + Path("src/song.lua") + " " + Path("assets/song.ogg") + " " + Path("src")), 0);
    const Decoded d = Decode(Path("assets/song.ogg"));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.channels, 2);
    ASSERT_EQ(d.first.size(), 88200u);
    EXPECT_NEAR(Peak(d.first), 0.5f, 0.08f);
    // The step from the last sample to the first is no bigger than the
    // steps inside the loop: no seam, and the start is not silent.
    float step = 0;
    for (size_t i = 1; i < d.first.size(); ++i) step = std::max(step, std::fabs(d.first[i] - d.first[i - 1]));
    EXPECT_LE(std::fabs(d.first.front() - d.first.back()), step);
    float startLevel = 0;
    for (size_t i = 0; i < 200; ++i) startLevel = std::max(startLevel, std::fabs(d.first[i]));
    EXPECT_GT(startLevel, 0.005f) << "the tails should wrap round to the start";
}

TEST_F(Soundgen, RefusesBadRecipes) {
    const struct {
        const char* mode;
        const char* text;
    } cases[] = {
        {"sfx", "return { layers = { { wave = 'sine' } } }"},                  // no duration
        {"sfx", "return { duration = 0.1, layers = {} }"},                     // no layer
        {"sfx", "return { duration = 0.1, layers = { { wave = 'buzz' } } }"},  // unknown wave
        {"sfx", "return { duration = 0.1, layers = { { gain = 0 } } }"},       // silence
        {"sfx", "return preset('nothere', {})"},                               // missing preset
        {"music", "return { tempo = 100, beats = 4, tracks = { { instrument = 'kazoo', notes = 'C4:1' } } }"},
        {"music", "return { tempo = 100, beats = 4, tracks = { { instrument = 'piano', notes = 'H4:1' } } }"},
        {"music", "return { tempo = 100, beats = 4, tracks = { { instrument = 'piano', notes = 'C4' } } }"},
        {"music",
         "return { tempo = 100, beats = 4, tracks = { { instrument = 'piano', notes = 'r:4 C4:1' } } }"},
        {"music", "return { tempo = 100, beats = 4, tracks = { { instrument = 'piano', notes = 'r:4' } } }"},
    };
    int i = 0;
    for (const auto& c : cases) {
        const std::string name = "bad" + std::to_string(i++);
        tree.Write("src/" + name + ".lua", c.text);
        EXPECT_EQ(Run(std::string(c.mode) + " " + Path("src/" + name + ".lua") + " " +
                      Path("assets/" + name + ".ogg") + " " + Path("src")),
                  1)
            << c.text;
        EXPECT_FALSE(tree.Exists("assets/" + name + ".ogg")) << c.text;
    }
    EXPECT_EQ(Run("sfx only-two"), 2);
    EXPECT_EQ(Run("sing a b c"), 2);
}

}  // namespace
