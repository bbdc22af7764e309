// The sound manager on an output without a device: every stream is timed on
// the manager's clock, which the tests drive by hand.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/audio/audiooutput.h"
#include "core/audio/memspooler.h"
#include "core/audio/sound.h"
#include "core/audio/soundcallback.h"
#include "core/audio/sounddata.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/audio/streamnotify.h"
#include "gklib/support/fake_time.h"
#include "gklib/support/soundenv.h"

namespace {

// Records each completion; runs an optional action inside it.
class RecordingCallBack : public TSoundCallBack {
public:
    struct Call {
        boost::shared_ptr<TSoundInstance> instance;
        boost::shared_ptr<TSound> next;
    };
    void OnComplete(boost::shared_ptr<TSoundInstance> instance, boost::shared_ptr<TSound> next) override {
        calls.push_back({instance, next});
        if (action) action(instance);
    }
    std::vector<Call> calls;
    std::function<void(boost::shared_ptr<TSoundInstance>)> action;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(env.output()->HasDevice());
        ToneSpec spec;
        spec.seconds = 0.25;  // 250 ms
        SoundTestEnv::WriteTone("short.ogg", spec);
        spec.seconds = 0.5;
        SoundTestEnv::WriteTone("long.ogg", spec);
        shortSound = TSound::Get("::short.ogg", false, 0);
        longSound = TSound::Get("::long.ogg?group=1001", false, 0);
        ASSERT_TRUE(shortSound);
        ASSERT_TRUE(longSound);
    }

    TSoundManager* manager() { return env.manager(); }
    size_t streams() { return manager()->GetStreamCount(); }

    SoundTestEnv env;
    boost::shared_ptr<TSound> shortSound;
    boost::shared_ptr<TSound> longSound;
};

TEST_F(SoundManagerTest, VolumeComposition) {
    manager()->SetVolume(0.5f);
    manager()->SetTypeVolume(1000, 0.8f);
    EXPECT_FLOAT_EQ(manager()->GetVolume(1000), 0.4f);
    EXPECT_FLOAT_EQ(manager()->GetVolume(7), 0.5f);
    EXPECT_FLOAT_EQ(manager()->GetVolume(-1), 0.5f);

    boost::shared_ptr<TSound> effect = TSound::Get("::short.ogg", false, 1000);
    boost::shared_ptr<TSound> plain = TSound::Get("::short.ogg", false, 7);
    boost::shared_ptr<TSoundInstance> a = effect->Play(false);
    boost::shared_ptr<TSoundInstance> b = plain->Play(false);
    ASSERT_TRUE(a && b);
    // The channel plays at trunc(v * v * 256) of 256.
    EXPECT_EQ(a->GetStream()->GetChannelVolume(), static_cast<int>(0.4f * 0.4f * 256.0f));
    EXPECT_EQ(b->GetStream()->GetChannelVolume(), 64);

    struct Case {
        float master;
        int expected;  // for group 7
    } cases[] = {{2.0f, 256}, {1.0f, 256}, {0.5f, 64}, {0.0f, 0}, {-1.0f, 0}};
    for (const Case& c : cases) {
        manager()->SetVolume(c.master);
        EXPECT_FLOAT_EQ(manager()->GetVolume(-1), c.master);  // stored unclamped
        EXPECT_EQ(b->GetStream()->GetChannelVolume(), c.expected) << c.master;
    }

    // An instance's own volume reaches its stream unchanged, until the
    // manager re-applies the group volumes.
    manager()->SetVolume(1.0f);
    b->SetVolume(0.5f);
    EXPECT_EQ(b->GetStream()->GetChannelVolume(), 64);
    manager()->SetTypeVolume(5, 0.1f);
    EXPECT_EQ(b->GetStream()->GetChannelVolume(), 256);
}

TEST_F(SoundManagerTest, ASoundEndsAfterItsDurationAndCallsItsCallbackOnce) {
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    ASSERT_TRUE(instance);
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    EXPECT_EQ(instance->GetGroupId(), 0);
    EXPECT_EQ(streams(), 1u);
    EXPECT_EQ(shortSound->GetData()->GetInstanceCount(), 1u);

    env.Advance(200);
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_TRUE(instance->GetStream()->IsPlaying());
    env.Advance(60);
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].instance, instance);
    EXPECT_FALSE(callback.calls[0].next);
    EXPECT_EQ(streams(), 0u);
    EXPECT_EQ(instance->GetGroupId(), -1);
    EXPECT_EQ(instance->GetStream(), nullptr);
    EXPECT_EQ(shortSound->GetData()->GetInstanceCount(), 0u);

    // An ended instance ignores what is asked of it.
    instance->Pause(true);
    instance->SetVolume(0.2f);
    instance->Kill();
    env.Advance(1000);
    EXPECT_EQ(callback.calls.size(), 1u);
}

TEST_F(SoundManagerTest, ALoopingSoundPlaysUntilKilled) {
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(true);
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    for (int i = 0; i < 40; ++i) env.Advance(100);
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_EQ(streams(), 1u);
    EXPECT_TRUE(instance->GetStream()->IsPlaying());

    // A kill reports the end from inside the call, once.
    instance->Kill();
    EXPECT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(streams(), 0u);
    instance->Kill();
    EXPECT_EQ(callback.calls.size(), 1u);
}

TEST_F(SoundManagerTest, ThreePlaysAreThreeStreamsAndKillStopsThemAll) {
    std::vector<boost::shared_ptr<TSoundInstance>> played;
    for (int i = 0; i < 3; ++i) played.push_back(shortSound->Play(false));
    EXPECT_EQ(streams(), 3u);
    EXPECT_NE(played[0]->GetStream(), played[1]->GetStream());
    EXPECT_TRUE(shortSound->Kill());
    EXPECT_EQ(streams(), 0u);
    EXPECT_FALSE(shortSound->Kill());
    EXPECT_FALSE(shortSound->KillInstance(boost::shared_ptr<TSoundInstance>()));
}

TEST_F(SoundManagerTest, AChainedSoundStartsBeforeTheFirstCompletes) {
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    TSoundStream* first = instance->GetStream();
    bool chainedPlayingAtCallback = false;
    callback.action = [&](boost::shared_ptr<TSoundInstance> ended) {
        chainedPlayingAtCallback =
            ended->GetStream() && ended->GetStream() != first && ended->GetStream()->IsPlaying();
    };
    instance->SetCompleteAction(&callback, longSound);
    EXPECT_EQ(streams(), 2u);  // the chained stream waits, registered

    env.Advance(260);
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_TRUE(chainedPlayingAtCallback);
    EXPECT_FALSE(callback.calls[0].next);
    // The instance plays on under the next sound, in its group.
    EXPECT_EQ(instance->GetSound(), longSound);
    EXPECT_EQ(instance->GetGroupId(), 1001);
    EXPECT_EQ(streams(), 1u);

    env.Advance(510);
    EXPECT_EQ(streams(), 0u);
    EXPECT_EQ(callback.calls.size(), 1u);  // reported once
}

TEST_F(SoundManagerTest, KillingAChainedInstanceTakesTheWaitingStreamWithIt) {
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    instance->SetCompleteAction(&callback, longSound);
    instance->SetCompleteAction(&callback, longSound);  // replaces the chained stream
    EXPECT_EQ(streams(), 2u);
    instance->Kill();
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].next, longSound);
    EXPECT_EQ(streams(), 0u);
    EXPECT_EQ(shortSound->GetData()->GetInstanceCount(), 0u);
}

TEST_F(SoundManagerTest, EndsInOnePollAreReportedLastStartedFirst) {
    std::vector<int> order;
    std::vector<std::unique_ptr<RecordingCallBack>> callbacks;
    std::vector<boost::shared_ptr<TSoundInstance>> instances;
    for (int i = 0; i < 3; ++i) {
        callbacks.emplace_back(new RecordingCallBack);
        callbacks.back()->action = [&order, i](boost::shared_ptr<TSoundInstance>) { order.push_back(i); };
        instances.push_back(shortSound->Play(false));
        instances.back()->SetCompleteAction(callbacks.back().get(), boost::shared_ptr<TSound>());
    }
    env.Advance(300);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
}

TEST_F(SoundManagerTest, CallbacksMayPlayAndKillSoundsDuringThePoll) {
    // Four sounds end in the same poll. The first callback to run kills two
    // of the others and plays two new sounds; every other callback plays one.
    std::vector<boost::shared_ptr<TSoundInstance>> instances;
    std::vector<std::unique_ptr<RecordingCallBack>> callbacks;
    std::vector<boost::shared_ptr<TSoundInstance>> started;
    bool first = true;
    for (int i = 0; i < 4; ++i) {
        instances.push_back(shortSound->Play(false));
        callbacks.emplace_back(new RecordingCallBack);
    }
    for (int i = 0; i < 4; ++i) {
        callbacks[i]->action = [&, i](boost::shared_ptr<TSoundInstance>) {
            if (first) {
                first = false;
                int killed = 0;
                for (int j = 0; j < 4; ++j) {
                    if (j != i && instances[j]->GetStream() && killed < 2) {
                        instances[j]->Kill();
                        ++killed;
                    }
                }
                started.push_back(longSound->Play(false));
            }
            started.push_back(shortSound->Play(false));
        };
        instances[i]->SetCompleteAction(callbacks[i].get(), boost::shared_ptr<TSound>());
    }
    env.Advance(300);
    size_t total = 0;
    for (auto& c : callbacks) {
        EXPECT_EQ(c->calls.size(), 1u);
        total += c->calls.size();
    }
    EXPECT_EQ(total, 4u);
    // What the callbacks started is listed, playing, and ends in turn.
    EXPECT_EQ(streams(), started.size());
    for (auto& s : started) EXPECT_TRUE(s->GetStream() && s->GetStream()->IsPlaying());
    env.Advance(300);
    env.Advance(300);
    EXPECT_EQ(streams(), 0u);
}

TEST_F(SoundManagerTest, ACallbackMayReleaseTheLastHoldOnItsSound) {
    // Three copies end in one poll; the first callback to run lets go of
    // the sound, whose destruction stops the other two without callbacks.
    std::vector<std::unique_ptr<RecordingCallBack>> callbacks;
    std::vector<boost::shared_ptr<TSoundInstance>> instances;
    int calls = 0;
    for (int i = 0; i < 3; ++i) {
        callbacks.emplace_back(new RecordingCallBack);
        callbacks.back()->action = [&](boost::shared_ptr<TSoundInstance>) {
            ++calls;
            shortSound.reset();
        };
        instances.push_back(shortSound->Play(false));
        instances.back()->SetCompleteAction(callbacks.back().get(), boost::shared_ptr<TSound>());
    }
    longSound->Play(false);
    env.Advance(300);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(streams(), 1u);  // the long sound plays on
    for (auto& instance : instances) EXPECT_FALSE(instance->GetStream());
    env.Advance(300);
    EXPECT_EQ(streams(), 0u);
}

TEST_F(SoundManagerTest, PauseByGroupAndResumeFromTheBeginning) {
    boost::shared_ptr<TSoundInstance> effect = shortSound->Play(false);
    boost::shared_ptr<TSoundInstance> music = longSound->Play(false);
    env.Advance(100);
    manager()->PauseAllSounds(true, 1001);
    EXPECT_TRUE(music->GetStream()->IsPaused());
    EXPECT_FALSE(effect->GetStream()->IsPaused());

    // A paused stream cannot end however long it waits.
    env.Advance(5000);
    ASSERT_TRUE(music->GetStream());
    EXPECT_FALSE(effect->GetStream());

    // A resume of all sounds re-applies the group volumes.
    music->SetVolume(0.2f);
    EXPECT_EQ(music->GetStream()->GetChannelVolume(), 10);
    manager()->PauseAllSounds(false, -1);
    EXPECT_TRUE(music->GetStream()->IsPlaying());
    EXPECT_EQ(music->GetStream()->GetChannelVolume(), 256);
    // It plays its whole 500 ms again.
    env.Advance(450);
    EXPECT_TRUE(music->GetStream());
    env.Advance(60);
    EXPECT_FALSE(music->GetStream());
}

TEST_F(SoundManagerTest, AChainedSoundWhoseGroupIsPausedStartsWhenResumed) {
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    instance->SetCompleteAction(nullptr, longSound);
    manager()->PauseAllSounds(true, 1001);  // the chained stream's group
    env.Advance(260);
    // Its turn came while its group was paused: it waits, silent.
    ASSERT_EQ(instance->GetSound(), longSound);
    ASSERT_TRUE(instance->GetStream());
    EXPECT_FALSE(instance->GetStream()->IsPlaying());
    env.Advance(2000);
    ASSERT_TRUE(instance->GetStream());

    manager()->PauseAllSounds(false, 1001);
    EXPECT_TRUE(instance->GetStream()->IsPlaying());
    env.Advance(450);
    EXPECT_TRUE(instance->GetStream());
    env.Advance(60);
    EXPECT_FALSE(instance->GetStream());
    EXPECT_EQ(streams(), 0u);
}

TEST_F(SoundManagerTest, AWaitingChainedStreamWhoseSoundIsGoneEnds) {
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    instance->SetCompleteAction(nullptr, longSound);
    manager()->PauseAllSounds(true, 1001);
    env.Advance(260);
    ASSERT_EQ(instance->GetSound(), longSound);
    // The instance is not among the next sound's own, so nothing stops its
    // stream when that sound goes; with nothing to play it ends.
    longSound.reset();
    manager()->PauseAllSounds(false, 1001);
    env.Poll();
    EXPECT_FALSE(instance->GetStream());
    EXPECT_EQ(streams(), 0u);
}

TEST_F(SoundManagerTest, InactiveApplication) {
    boost::shared_ptr<TSoundInstance> gamePaused = longSound->Play(false);
    boost::shared_ptr<TSoundInstance> playing = longSound->Play(false);
    gamePaused->Pause(true);

    manager()->AppActivate(false);
    manager()->AppActivate(false);  // no change: nothing happens
    EXPECT_TRUE(playing->GetStream()->IsSystemPaused());
    EXPECT_TRUE(gamePaused->GetStream()->IsPaused());

    // Started while inactive: waits silent, not ended.
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> late = shortSound->Play(false);
    late->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    EXPECT_TRUE(late->GetStream()->IsSystemPaused());
    EXPECT_FALSE(late->GetStream()->IsPlaying());
    // Paused by the game while inactive.
    playing->Pause(true);
    env.Advance(3000);
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_EQ(streams(), 3u);
    gamePaused->SetVolume(0.2f);

    manager()->AppActivate(true);
    EXPECT_EQ(gamePaused->GetStream()->GetChannelVolume(), 256);  // volumes re-applied
    // Both pauses the game made stay; the inactive start is carried out.
    EXPECT_TRUE(gamePaused->GetStream()->IsPaused());
    EXPECT_TRUE(playing->GetStream()->IsPaused());
    EXPECT_FALSE(playing->GetStream()->IsPlaying());
    EXPECT_TRUE(late->GetStream()->IsPlaying());
    env.Advance(260);
    EXPECT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(streams(), 2u);

    // A chained stream that waits for its turn is not started by activation.
    boost::shared_ptr<TSoundInstance> chained = longSound->Play(false);
    chained->SetCompleteAction(nullptr, shortSound);
    manager()->AppActivate(false);
    manager()->AppActivate(true);
    env.Advance(100);
    EXPECT_EQ(chained->GetSound(), longSound);
    env.Advance(420);
    EXPECT_EQ(chained->GetSound(), shortSound);
}

TEST_F(SoundManagerTest, ACallbackSetAfterTheEndIsCalledAtTheNextPoll) {
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    env.Advance(300);
    ASSERT_EQ(streams(), 0u);

    RecordingCallBack callback;
    instance->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    EXPECT_TRUE(callback.calls.empty());
    env.Poll();
    ASSERT_EQ(callback.calls.size(), 1u);
    EXPECT_EQ(callback.calls[0].instance, instance);
    // Nothing stays behind.
    EXPECT_EQ(streams(), 0u);
    env.Advance(1000);
    EXPECT_EQ(callback.calls.size(), 1u);
}

TEST_F(SoundManagerTest, AChainAskedForAfterTheEndChangesNothing) {
    boost::shared_ptr<TSoundInstance> instance = shortSound->Play(false);
    env.Advance(300);
    ASSERT_FALSE(instance->GetStream());
    RecordingCallBack other;
    {
        RecordingCallBack late;
        instance->SetCompleteAction(&late, boost::shared_ptr<TSound>());
        // Too late for a chain: the instance keeps the callback it has, and
        // that callback's destruction still detaches it.
        instance->SetCompleteAction(&other, longSound);
        EXPECT_EQ(instance->GetCallBack(), &late);
    }
    EXPECT_EQ(instance->GetCallBack(), nullptr);
    env.Advance(1000);
    EXPECT_TRUE(other.calls.empty());
    EXPECT_EQ(streams(), 0u);
}

TEST_F(SoundManagerTest, DestroyedSoundsCallbacksAndManagerCallNothing) {
    RecordingCallBack kept;
    {
        // A callback destroyed while its instance plays is never called.
        RecordingCallBack gone;
        boost::shared_ptr<TSoundInstance> a = shortSound->Play(false);
        a->SetCompleteAction(&gone, boost::shared_ptr<TSound>());
        boost::shared_ptr<TSoundInstance> b = shortSound->Play(false);
        b->SetCompleteAction(&gone, boost::shared_ptr<TSound>());
        b->SetCompleteAction(&kept, boost::shared_ptr<TSound>());  // replaced
    }
    env.Advance(300);
    EXPECT_EQ(kept.calls.size(), 1u);

    // A sound destroyed while its instances play: no callback.
    RecordingCallBack callback;
    boost::shared_ptr<TSoundInstance> c = longSound->Play(false);
    c->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    longSound.reset();
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_EQ(streams(), 0u);
    EXPECT_FALSE(c->GetStream());

    // The manager's destruction ends every stream without a callback.
    boost::shared_ptr<TSoundInstance> d = shortSound->Play(true);
    d->SetCompleteAction(&callback, boost::shared_ptr<TSound>());
    env.DestroyManager();
    EXPECT_TRUE(callback.calls.empty());
    EXPECT_FALSE(d->GetStream());
    EXPECT_EQ(d->GetGroupId(), -1);
}

// Told of each end of a stream.
class CountingNotify : public TStreamNotify {
public:
    void StreamFinished(TSoundStream*) override { ++count; }
    int count = 0;
};

TEST(SoundManagerBeforeInit, NothingPlaysAndAPollLeavesEndedStreamsAlone) {
    TFakeTime time;
    TSoundManager manager;
    // A sound cannot play before Init, and its attempt leaves nothing behind.
    boost::shared_ptr<TSound> sound =
        TSound::Get(SoundTestEnv::WriteTone("early.ogg", ToneSpec()).c_str(), false, 0);
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->Play(false));
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(sound->GetData()->GetInstanceCount(), 0u);

    boost::shared_ptr<CountingNotify> notify(new CountingNotify);
    boost::shared_ptr<TSoundData> data(new TSoundData);
    TSoundStream* stream = new TSoundStream(nullptr, new TMemSpooler(data), false, 0, notify);
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    EXPECT_FALSE(stream->Init(22050, 1, 16, 2.0f));  // no channel before Init
    stream->Kill(true);                              // the delayed stop: ended, still listed
    EXPECT_TRUE(stream->IsDone());
    manager.HandleNotifications();
    EXPECT_EQ(manager.GetStreamCount(), 1u);
    EXPECT_EQ(notify->count, 0);

    TAudioOutput::SetOpener([]() { return TAudioOutput::OpenSilent(); });
    EXPECT_TRUE(manager.Init());
    TAudioOutput::SetOpener(nullptr);
    manager.HandleNotifications();
    EXPECT_EQ(manager.GetStreamCount(), 0u);
    EXPECT_EQ(notify->count, 1);
}

}  // namespace
