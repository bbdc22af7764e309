// With no audio device at all the sound manager still runs on the OpenAL
// Soft output the entry installs: sounds play silently and each one ends
// after its duration, so nobody waits forever on one. A program of its own,
// since OpenAL Soft reads its driver list once, on first use.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/asset/assetmanager.h"
#include "core/audio/audiooutput.h"
#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/platform/platform.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/soundenv.h"
#include "sdl/openal/alaudiooutput.h"

namespace {

class CountingCallBack : public TSoundCallBack {
public:
    void OnComplete(boost::shared_ptr<TSoundInstance>, boost::shared_ptr<TSound>) override { ++count; }
    int count = 0;
};

TEST(SoundWithoutDevice, EverySoundStillEndsAfterItsDuration) {
    // No driver by this name: OpenAL Soft opens no device.
    ASSERT_EQ(setenv("ALSOFT_DRIVERS", "nosuchdriver", 1), 0);
    TFakeTime time;
    TAssetManager assets;
    TPlatform platform;
    {
        DbgCapture log;
        TALAudioOutput::Install();
        ASSERT_TRUE(platform.InitSound());
        TAudioOutput::SetOpener(nullptr);
        EXPECT_TRUE(log.contains("Sound output: no audio device; sounds play silently"));
    }
    TSoundManager* manager = platform.GetSoundManager();
    ASSERT_TRUE(manager && manager->GetOutput());
    EXPECT_FALSE(manager->GetOutput()->HasDevice());

    ToneSpec spec;
    spec.channels = 2;
    spec.seconds = 0.5;
    std::string name = SoundTestEnv::WriteTone("quiet.ogg", spec);
    boost::shared_ptr<TSound> sound = TSound::Get(name.c_str(), false, 0);
    ASSERT_TRUE(sound);
    CountingCallBack ended, looped;
    boost::shared_ptr<TSoundInstance> once = sound->Play(false);
    boost::shared_ptr<TSoundInstance> loop = sound->Play(true);
    ASSERT_TRUE(once && loop);
    once->SetCompleteAction(&ended, boost::shared_ptr<TSound>());
    loop->SetCompleteAction(&looped, boost::shared_ptr<TSound>());
    EXPECT_FALSE(once->GetStream()->HasSource());

    time.Advance(490);
    manager->HandleNotifications();
    EXPECT_EQ(ended.count, 0);
    time.Advance(20);
    manager->HandleNotifications();
    EXPECT_EQ(ended.count, 1);
    EXPECT_FALSE(once->GetStream());

    // A looping sound goes on until it is killed.
    for (int i = 0; i < 20; ++i) {
        time.Advance(100);
        manager->HandleNotifications();
    }
    EXPECT_EQ(looped.count, 0);
    loop->Kill();
    EXPECT_EQ(looped.count, 1);
    EXPECT_EQ(manager->GetStreamCount(), 0u);
}

}  // namespace
