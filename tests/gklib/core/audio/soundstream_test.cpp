// What is really heard: sounds played on an OpenAL Soft loopback device,
// whose mix the test renders and reads back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "gklib/support/soundenv.h"
#include "sdl/openal/alaudiooutput.h"

namespace {

const int kRate = 22050;

class CountingCallBack : public TSoundCallBack {
public:
    void OnComplete(boost::shared_ptr<TSoundInstance>, boost::shared_ptr<TSound>) override { ++count; }
    int count = 0;
};

class LoopbackTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.openal() && env.openal()->IsLoopback()) << "OpenAL Soft's loopback device is needed";
        ASSERT_EQ(env.openal()->Rate(), kRate);
        ToneSpec spec;
        spec.rate = kRate;
        spec.channels = GetParam();
        spec.seconds = 0.5;
        spec.amplitude = 0.5;
        std::string name = SoundTestEnv::WriteTone("tone.ogg", spec);
        sound = TSound::Get(name.c_str(), false, 0);
        ASSERT_TRUE(sound);
        level = BlockRms(sound->GetData()->GetBlock(), sound->GetData()->GetDecodedSize());
        ASSERT_GT(level, 0.3);
    }

    // Level of both sides of the next tenth of a second. The device moves
    // to a new gain (and to silence) over one mixing call, so a short one
    // passes first.
    void ExpectLevel(double expected, const char* what) {
        env.Render(64);
        std::vector<float> mix = env.Render(kRate / 10);
        EXPECT_NEAR(SoundTestEnv::Rms(mix, 0), expected, 0.02 * level + 1e-4) << what;
        EXPECT_NEAR(SoundTestEnv::Rms(mix, 1), expected, 0.02 * level + 1e-4) << what;
    }

    SoundTestEnv env{SoundTestEnv::kLoopback, kRate};
    boost::shared_ptr<TSound> sound;
    double level = 0.0;
};

TEST_P(LoopbackTest, PlayingIsHeardAtItsVolumePausedIsSilentFinishedStops) {
    CountingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_TRUE(instance);
    ASSERT_TRUE(instance->GetStream()->HasSource());
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());

    ExpectLevel(level, "full volume");
    // 0.5 is heard at 0.5 * 0.5 of the level.
    env.manager()->SetVolume(0.5f);
    ExpectLevel(level * 0.25, "master 0.5");
    env.manager()->SetVolume(1.0f);
    env.manager()->SetTypeVolume(0, 0.5f);
    ExpectLevel(level * 0.25, "group 0.5");
    env.manager()->SetTypeVolume(0, 1.0f);

    instance->Pause(true);
    ExpectLevel(0.0, "paused");
    ExpectLevel(0.0, "still paused");
    EXPECT_EQ(callback.count, 0);

    // Resumed: the block plays again from its beginning, 0.5 s in all.
    instance->Pause(false);
    int frames = 0;
    while (instance->GetStream() && frames < kRate * 2) {
        std::vector<float> mix = env.Render(kRate / 20);
        frames += kRate / 20;
        if (frames <= kRate * 4 / 10) {
            EXPECT_NEAR(SoundTestEnv::Rms(mix, 0), level, 0.03 * level) << frames;
        }
    }
    EXPECT_NEAR(frames, kRate / 2, kRate / 20 + 1);
    EXPECT_EQ(callback.count, 1);
    EXPECT_EQ(env.manager()->GetStreamCount(), 0u);
    ExpectLevel(0.0, "finished");
}

TEST_P(LoopbackTest, ALoopIsHeardWithoutEnd) {
    CountingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = sound->Play(true);
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    for (int i = 0; i < 15; ++i) ExpectLevel(level, "looping");
    EXPECT_EQ(callback.count, 0);
    instance->Kill();
    EXPECT_EQ(callback.count, 1);
    ExpectLevel(0.0, "killed");
}

TEST_P(LoopbackTest, TwoCopiesAddUp) {
    boost::shared_ptr<TSoundInstance> a = sound->Play(false);
    boost::shared_ptr<TSoundInstance> b = sound->Play(false);
    ASSERT_TRUE(a && b);
    ExpectLevel(level * 2.0, "two copies in phase");
    a->Kill();
    env.Render(64);
    // b started together with a; it is still in phase with the tone.
    std::vector<float> mix = env.Render(kRate / 10);
    EXPECT_NEAR(SoundTestEnv::Rms(mix, 0), level, 0.03 * level);
}

TEST_P(LoopbackTest, ADeviceThatStopsMixingDoesNotHoldASoundForever) {
    // Nothing is rendered: the loopback device mixes nothing, and its source
    // claims to play on. Some seconds after its block should have ended the
    // sound ends anyway; a looping sound has no end to wait for.
    CountingCallBack ended, looped;
    boost::shared_ptr<TSoundInstance> once = sound->Play(false);
    boost::shared_ptr<TSoundInstance> loop = sound->Play(true);
    ASSERT_TRUE(once && loop);
    ASSERT_TRUE(once->GetStream()->HasSource());
    once->SetCompleteAction(&ended, boost::shared_ptr<TSound>());
    loop->SetCompleteAction(&looped, boost::shared_ptr<TSound>());
    env.Advance(2000);
    EXPECT_EQ(ended.count, 0);
    EXPECT_TRUE(once->GetStream()->IsPlaying());
    env.Advance(1000);
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(once->GetStream());
    env.Advance(10000);
    EXPECT_EQ(looped.count, 0);
    EXPECT_TRUE(loop->GetStream()->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(MonoAndStereo, LoopbackTest, ::testing::Values(1, 2));

TEST(SoundOutput, ASoundOnAnOutputWithoutDeviceStillEnds) {
    SoundTestEnv env(SoundTestEnv::kSilent);
    ToneSpec spec;
    spec.channels = 2;
    spec.seconds = 1.0;
    std::string name = SoundTestEnv::WriteTone("quiet.ogg", spec);
    boost::shared_ptr<TSound> sound = TSound::Get(name.c_str(), false, 0);
    CountingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = sound->Play(false);
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    EXPECT_FALSE(instance->GetStream()->HasSource());
    env.Advance(990);
    EXPECT_EQ(callback.count, 0);
    env.Advance(20);
    EXPECT_EQ(callback.count, 1);
}

TEST(SoundOutput, OnTheNullDriverASoundEndsWhenItsSourceStops) {
    // CI runs with ALSOFT_DRIVERS=null: a device, but no sound card. The
    // platform timer stands still here, so only the stopped source can end
    // the sound.
    SoundTestEnv env(SoundTestEnv::kDefault);
    ASSERT_TRUE(env.output()->HasDevice()) << "needs ALSOFT_DRIVERS=null (CTest sets it)";
    ASSERT_TRUE(env.openal());
    EXPECT_FALSE(env.openal()->IsLoopback());
    EXPECT_GT(env.openal()->Rate(), 0);
    ToneSpec spec;
    spec.seconds = 0.1;
    std::string name = SoundTestEnv::WriteTone("blip.ogg", spec);
    boost::shared_ptr<TSound> sound = TSound::Get(name.c_str(), false, 0);
    ASSERT_TRUE(sound);
    CountingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = sound->Play(false);
    ASSERT_TRUE(instance);
    ASSERT_TRUE(instance->GetStream()->HasSource());
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    // The device mixes on its own thread; the wait is bounded, not timed.
    for (int i = 0; i < 1000 && callback.count == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        env.Poll();
    }
    EXPECT_EQ(callback.count, 1);
    EXPECT_EQ(env.manager()->GetStreamCount(), 0u);
}

}  // namespace
