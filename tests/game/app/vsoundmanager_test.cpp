// The game's sound layer on the silent output and a hand-driven clock:
// effects, music with its 1000 ms cross-fade (and without a ramp when
// muted), the voice-over queue, pausing by group, purging, the missing-file
// log line and the six Lua globals.
#include "game/app/vsoundmanager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio/sound.h"
#include "core/audio/soundinstance.h"
#include "core/audio/soundmanager.h"
#include "core/audio/soundstream.h"
#include "core/files/prefs.h"
#include "game/app/vsound.h"
#include "game/app/vvocallback.h"
#include "game/support/gametestenv.h"
#include "gklib/support/dbgcapture.h"
#include "kit/state/rblock.h"

namespace {

// The volume last sent to the instance's channel (0..256), -1 when it no
// longer plays.
int ChannelVolume(const boost::shared_ptr<TSoundInstance>& instance) {
    // A null instance is accepted as well as one whose stream is gone; both give -1, which can't
    // be mistaken for a silent channel at 0.
    TSoundStream* stream = instance ? instance->GetStream() : nullptr;
    return stream ? stream->GetChannelVolume() : -1;
}

bool Playing(const boost::shared_ptr<TSoundInstance>& instance) {
    TSoundStream* stream = instance ? instance->GetStream() : nullptr;
    // A paused or finished sound may still have a stream, so the stream itself is asked.
    return stream && stream->IsPlaying();
}

bool Paused(const boost::shared_ptr<TSoundInstance>& instance) {
    TSoundStream* stream = instance ? instance->GetStream() : nullptr;
    return stream && stream->IsPaused();
}

// What a channel receives for a volume.
int ChannelFor(float volume) { return static_cast<int>(volume * volume * 256.0f); }

// Sounds advance only through g.Tick, so the tests can name exact times and don't depend on the
// speed of the machine.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lengths matter below: music lasts 5 s and outlives a fade, the effect 0.2 s and each
        // voice-over 0.1 s.
        g.WriteTone("audio/music/a.ogg", 5.0);
        g.WriteTone("audio/music/b.ogg", 5.0);
        g.WriteTone("audio/sfx/click.ogg", 0.2);
        for (const char* vo : {"audio/vo/1.ogg", "audio/vo/2.ogg", "audio/vo/3.ogg"}) {
            g.WriteTone(vo, 0.1);
        }
        VSoundManager::CreateSoundManager();
        ASSERT_EQ(gSoundManager, VSoundManager::GetInstance());
    }
    // The manager goes first, while the preferences it may ask about muting still exist. RBlock
    // then drops its pointer before reset frees the object, or it would point to freed memory.
    void TearDown() override {
        VSoundManager::DeleteSoundManager();
        RBlock::SetPrefs(nullptr);
        prefs.reset();
    }
    VSoundManager& M() { return *gSoundManager; }
    // Only tests that need muting make preferences; the others run with none. There is no player
    // here, so the value goes under index -1.
    void Mute() {
        prefs.reset(new TPrefs(true));
        RBlock::SetPrefs(prefs.get());
        prefs->SetInt(str("soundoff"), 1, -1, true);
    }

    GameTestEnv g;
    std::unique_ptr<TPrefs> prefs;
};

TEST_F(SoundTest, EffectsPlayInTheirGroupAndGoWhenDone) {
    // Held elsewhere too (as a level's asset list holds its sounds), so
    // dropping the game's sound alone would not stop its instances.
    boost::shared_ptr<TSound> held =
        TSound::Get(str("audio/sfx/click.ogg"), true, VSoundManager::kEffectGroup);
    boost::shared_ptr<TSoundInstance> click = M().PlaySFX(str("audio/sfx/click.ogg"), false);
    ASSERT_TRUE(click);
    EXPECT_EQ(click->GetGroupId(), VSoundManager::kEffectGroup);
    ASSERT_EQ(M().GetActiveSounds().size(), 1u);
    // The same file plays twice at once, each time with an instance of its own. Only the looping
    // one may outlive the next tick.
    boost::shared_ptr<TSoundInstance> loop = M().PlaySFX(str("audio/sfx/click.ogg"), true);
    // 400 ms is past the 200 ms effect, and the update in the tick removes it from the active
    // list.
    g.Tick(400);
    EXPECT_FALSE(Playing(click));
    ASSERT_EQ(M().GetActiveSounds().size(), 1u) << "the finished effect is dropped at an update";
    EXPECT_EQ(M().GetActiveSounds().front()->GetInstance(), loop) << "a looping effect stays";
    EXPECT_TRUE(Playing(loop));
    M().PurgeSounds();
    EXPECT_TRUE(M().GetActiveSounds().empty());
    EXPECT_FALSE(Playing(loop)) << "a purged looping effect goes silent";
}

TEST_F(SoundTest, AMissingFileIsLoggedAndStartsNothing) {
    // A track is already playing, so the failed PlayMusic below can be seen not to stop or replace
    // it, although it asks for a fade.
    M().PlayMusic(str("audio/music/a.ogg"), true, false);
    DbgCapture log;
    EXPECT_FALSE(M().PlaySFX(str("audio/sfx/none.ogg"), false));
    EXPECT_TRUE(log.contains("VSoundManager: Asset Missing (audio/sfx/none.ogg)"));
    EXPECT_FALSE(M().PlayMusic(str("audio/music/none.ogg"), true, true));
    // Asks to interrupt, but with no file there is nothing to queue. The one active sound counted
    // below is the music.
    M().PlayVO(str("audio/vo/none.ogg"), true, false);
    EXPECT_EQ(M().GetActiveSounds().size(), 1u);
    EXPECT_TRUE(M().GetVOQueue().empty());
    EXPECT_TRUE(Playing(M().GetCurrentMusic()->GetInstance())) << "the current track plays on";
}

TEST_F(SoundTest, TheCurrentTrackIsNotStartedTwice) {
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), false, false);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetGroupId(), VSoundManager::kMusicGroup);
    // Other loop and fade arguments don't matter: the same file name returns the existing instance
    // and changes nothing about it.
    EXPECT_EQ(M().PlayMusic(str("audio/music/a.ogg"), true, true), a);
    EXPECT_EQ(M().GetActiveSounds().size(), 1u);
    // Goes past the 5 s of the track, which was started without looping. The manager still
    // remembers it as current, so asking again returns the ended instance and doesn't restart it.
    g.Tick(5200);
    EXPECT_FALSE(Playing(a));
    EXPECT_EQ(M().PlayMusic(str("audio/music/a.ogg"), true, true), a) << "also when it has ended";
    boost::shared_ptr<TSoundInstance> b = M().PlayMusic(str("audio/music/b.ogg"), true, false);
    EXPECT_NE(b, a);
    EXPECT_EQ(M().GetCurrentMusic()->GetInstance(), b);
}

TEST_F(SoundTest, ANewTrackCrossFadesInOneSecond) {
    TSoundManager::GetInstance()->SetTypeVolume(VSoundManager::kMusicGroup, 0.8f);
    // Keeps the sound alive beside the manager, so the silence checked at the end comes from
    // stopping the instance and not from freeing the sound.
    boost::shared_ptr<TSound> held = TSound::Get(str("audio/music/a.ogg"), true, VSoundManager::kMusicGroup);
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    g.Tick(32);
    boost::shared_ptr<TSoundInstance> b = M().PlayMusic(str("audio/music/b.ogg"), true, true);
    EXPECT_EQ(ChannelVolume(b), 0) << "a fade-in starts at 0";
    std::vector<int> rising, falling;
    // Takes 69 samples, 16 ms apart, so the run covers the 1000 ms fade and some updates after it.
    for (int ms = 0; ms < 1100; ms += 16) {
        g.Tick(16);
        rising.push_back(ChannelVolume(b));
        falling.push_back(ChannelVolume(a));
    }
    for (size_t i = 1; i < rising.size(); ++i) {
        EXPECT_GE(rising[i], rising[i - 1]) << i;
        // Once the old track has stopped its volume reads -1, so the comparison ends there.
        if (falling[i] >= 0) {
            EXPECT_LE(falling[i], falling[i - 1]) << i;
        }
    }
    EXPECT_EQ(rising.front(), 0);
    // The first update still shows the starting values; the ramp moves from the second one on.
    EXPECT_EQ(falling.front(), ChannelFor(0.8f)) << "the old track starts from its group's volume";
    // Index 31 is the 32nd tick, close to 500 ms. The volume is linear in time, so it is near 0.4
    // and the channel near 40; the tolerance of 8 covers the offset of a frame.
    EXPECT_NEAR(rising[31], ChannelFor(0.4f), 8) << "half way after 500 ms";
    EXPECT_NEAR(falling[31], ChannelFor(0.4f), 8);
    EXPECT_EQ(rising.back(), ChannelFor(0.8f));
    EXPECT_FALSE(Playing(a)) << "the faded track is stopped";
    ASSERT_EQ(M().GetActiveSounds().size(), 1u) << "and removed";
    EXPECT_EQ(M().GetActiveSounds().front()->GetInstance(), b);
}

TEST_F(SoundTest, MutedTracksChangeWithoutARamp) {
    Mute();
    EXPECT_TRUE(VSoundManager::IsSoundMuted());
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    // Asks for a fade, but while muted the old track stops inside this call and the new one starts
    // at its full volume.
    boost::shared_ptr<TSoundInstance> b = M().PlayMusic(str("audio/music/b.ogg"), true, true);
    EXPECT_FALSE(Playing(a));
    g.Tick(16);
    ASSERT_EQ(M().GetActiveSounds().size(), 1u) << "the old track goes at the next update";
    EXPECT_TRUE(Playing(b));
    EXPECT_EQ(ChannelVolume(b), ChannelFor(1.0f)) << "no ramp";
    // An empty pointer is refused with false and not followed.
    EXPECT_FALSE(M().FadeSound(boost::shared_ptr<VSound>(), true));
    // Here 2 does not count as muted; the test is for the value 1 and not for non-zero.
    prefs->SetInt(str("soundoff"), 2, -1, true);
    EXPECT_FALSE(VSoundManager::IsSoundMuted()) << "exactly 1 mutes";
}

TEST_F(SoundTest, ATrackReplacedWithoutFadeStopsAtOnce) {
    // As in the fade test, this second owner makes sure that the old track falls silent because it
    // is stopped.
    boost::shared_ptr<TSound> held = TSound::Get(str("audio/music/a.ogg"), true, VSoundManager::kMusicGroup);
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    boost::shared_ptr<TSoundInstance> b = M().PlayMusic(str("audio/music/b.ogg"), true, false);
    EXPECT_FALSE(Playing(a));
    EXPECT_TRUE(Playing(b));
    g.Tick(16);
    EXPECT_EQ(M().GetActiveSounds().size(), 1u);
}

TEST_F(SoundTest, VoiceOversPlayOneAfterAnother) {
    // PlayVO only adds to the queue; the first one starts at the next update, so nothing is
    // current yet.
    M().PlayVO(str("audio/vo/1.ogg"), false, false);
    M().PlayVO(str("audio/vo/2.ogg"), false, false);
    M().PlayVO(str("audio/vo/3.ogg"), false, false);
    EXPECT_EQ(M().GetVOQueue().size(), 3u);
    EXPECT_FALSE(M().GetCurrentVO()) << "played by the update";
    std::vector<std::string> started;
    std::vector<int> at;
    boost::shared_ptr<VSound> last;
    // 600 ms leaves room for three clips of 100 ms and the wait for an update between them.
    for (int ms = 16; ms <= 600; ms += 16) {
        g.Tick(16);
        boost::shared_ptr<VSound> current = M().GetCurrentVO();
        // A start is noted only when the current voice-over changes, so a clip that spans several
        // ticks is counted once. Remembering an empty pointer between two clips is harmless.
        if (current && current != last) {
            started.push_back(current->GetSound()->GetName().c_str());
            at.push_back(ms);
        }
        last = current;
        int playing = 0;
        for (const auto& sound : M().GetActiveSounds()) {
            playing += Playing(sound->GetInstance()) ? 1 : 0;
        }
        EXPECT_LE(playing, 1) << "at " << ms;
    }
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started, (std::vector<std::string>{"audio/vo/1.ogg", "audio/vo/2.ogg", "audio/vo/3.ogg"}));
    for (size_t i = 1; i < at.size(); ++i) {
        // The next clip can't start before the 100 ms are over, and has two 16 ms ticks of room to
        // be noticed after that.
        EXPECT_GE(at[i] - at[i - 1], 100) << "after the previous one ended";
        EXPECT_LE(at[i] - at[i - 1], 100 + 32) << "at the first update after it ended";
    }
    EXPECT_FALSE(M().GetCurrentVO());
    EXPECT_TRUE(M().GetActiveSounds().empty());
}

TEST_F(SoundTest, InterruptAndOnlyWhenQueueEmpty) {
    M().PlayVO(str("audio/vo/1.ogg"), false, false);
    // The tick moves the first voice-over out of the queue, so it is playing while the queue is
    // empty.
    g.Tick(16);
    boost::shared_ptr<VSound> first = M().GetCurrentVO();
    ASSERT_TRUE(first);
    // The last argument adds a voice-over only if none is waiting. A playing one doesn't count, so
    // this is accepted and the next call is dropped.
    M().PlayVO(str("audio/vo/2.ogg"), false, true);
    EXPECT_EQ(M().GetVOQueue().size(), 1u) << "the playing one is not in the queue";
    M().PlayVO(str("audio/vo/3.ogg"), false, true);
    EXPECT_EQ(M().GetVOQueue().size(), 1u) << "dropped while another waits";
    // Interrupting stops the playing one and also throws out the waiting second one: the third is
    // left alone in the queue and starts at the next update.
    M().PlayVO(str("audio/vo/3.ogg"), true, false);
    EXPECT_FALSE(Playing(first->GetInstance())) << "the playing one is stopped";
    EXPECT_FALSE(M().GetCurrentVO());
    ASSERT_EQ(M().GetVOQueue().size(), 1u);
    EXPECT_EQ(std::string(M().GetVOQueue().front()->GetSound()->GetName().c_str()), "audio/vo/3.ogg");
    g.Tick(16);
    EXPECT_EQ(std::string(M().GetCurrentVO()->GetSound()->GetName().c_str()), "audio/vo/3.ogg");
    // Purging the queue also ends the voice-over that is playing.
    M().PurgeVOQueue();
    EXPECT_FALSE(M().GetCurrentVO());
}

// A callback of the caller's: counts completions.
class CountingVO : public VVOCallBack {
public:
    // Keeps only the pointer, so the counter has to outlive the sound that owns this callback.
    explicit CountingVO(int* count) : mCount(count) {}
    void OnComplete(boost::shared_ptr<TSoundInstance> i, boost::shared_ptr<TSound> s) override {
        ++*mCount;
        // The base class still gets the completion, so an override adds to its work and doesn't
        // replace it.
        VVOCallBack::OnComplete(i, s);
    }

private:
    int* mCount;
};

TEST_F(SoundTest, CallersCallbacksBelongToTheSound) {
    int completions = 0;
    // The callbacks are never deleted here, because PlayVOWithCallBack takes them over. This holds
    // for the missing file too, whose callback never reports a completion.
    M().PlayVOWithCallBack(str("audio/vo/1.ogg"), new CountingVO(&completions), false, false);
    M().PlayVOWithCallBack(str("audio/vo/2.ogg"), new CountingVO(&completions), false, false);
    M().PlayVOWithCallBack(str("audio/vo/none.ogg"), new CountingVO(&completions), false, false);
    // Enough time for both 100 ms clips one after the other; the count of 2 also shows that each
    // reports once.
    g.Tick(400);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(M().GetVOQueue().empty());
}

TEST_F(SoundTest, PauseByGroup) {
    boost::shared_ptr<TSoundInstance> music = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    boost::shared_ptr<TSoundInstance> effect = M().PlaySFX(str("audio/sfx/click.ogg"), true);
    // Pausing by group number touches only that group, while -1 stands for all groups. The final
    // call with -1 also resumes the music that was paused by its own number.
    M().PauseSounds(true, VSoundManager::kMusicGroup);
    EXPECT_TRUE(Paused(music));
    EXPECT_FALSE(Paused(effect));
    M().PauseSounds(true, -1);
    EXPECT_TRUE(Paused(effect));
    M().PauseSounds(false, -1);
    EXPECT_FALSE(Paused(music));
    EXPECT_FALSE(Paused(effect));
}

TEST_F(SoundTest, APurgeStopsEveryGameSoundAndTheTrackCanStartAgain) {
    boost::shared_ptr<TSound> held = TSound::Get(str("audio/music/a.ogg"), true, VSoundManager::kMusicGroup);
    boost::shared_ptr<TSound> heldVO = TSound::Get(str("audio/vo/1.ogg"), true, VSoundManager::kEffectGroup);
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    M().PlayVO(str("audio/vo/1.ogg"), false, false);
    // Starts the first voice-over, and the second is added after it. The purge thus meets playing
    // music, a playing voice-over and a waiting one.
    g.Tick(16);
    boost::shared_ptr<TSoundInstance> vo = M().GetCurrentVO()->GetInstance();
    M().PlayVO(str("audio/vo/2.ogg"), false, false);
    M().PurgeSounds();
    EXPECT_FALSE(Playing(a));
    EXPECT_FALSE(Playing(vo));
    EXPECT_FALSE(M().GetCurrentMusic());
    EXPECT_FALSE(M().GetCurrentVO());
    EXPECT_TRUE(M().GetVOQueue().empty());
    boost::shared_ptr<TSoundInstance> again = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    // A new instance proves that the purge forgot the current track; otherwise PlayMusic would
    // return the old, stopped one.
    EXPECT_NE(again, a);
    EXPECT_TRUE(Playing(again));
}

TEST_F(SoundTest, DeletingTheManagerStopsItsSounds) {
    boost::shared_ptr<TSound> held =
        TSound::Get(str("audio/sfx/click.ogg"), true, VSoundManager::kEffectGroup);
    boost::shared_ptr<TSoundInstance> a = M().PlayMusic(str("audio/music/a.ogg"), true, false);
    boost::shared_ptr<TSoundInstance> fx = M().PlaySFX(str("audio/sfx/click.ogg"), true);
    // Starts a cross-fade that is still running when the manager is deleted.
    M().PlayMusic(str("audio/music/b.ogg"), true, true);  // a fade task holds a sound
    VSoundManager::DeleteSoundManager();
    EXPECT_EQ(gSoundManager, nullptr);
    EXPECT_FALSE(Playing(a));
    EXPECT_FALSE(Playing(fx));
    // Runs past the 1000 ms of the fade, so its remaining steps happen with no manager and must
    // not use it.
    g.Tick(1100);  // the fades end by themselves
}

TEST_F(SoundTest, LuaGlobals) {
    // From Lua the play functions give a boolean instead of an instance, so a script can tell that
    // a file is missing.
    EXPECT_EQ(LuaEval(g.L(), "PlaySFX('audio/sfx/click.ogg', false)"), "true");
    EXPECT_EQ(LuaEval(g.L(), "PlaySFX('audio/sfx/none.ogg', false)"), "false");
    EXPECT_EQ(LuaEval(g.L(), "PlayMusic('audio/music/a.ogg', true, false)"), "true");
    // 1001 is the number of the music group, which scripts pass as a plain number.
    EXPECT_EQ(LuaRun(g.L(), "PauseSounds(true, 1001)"), "");
    EXPECT_TRUE(Paused(M().GetCurrentMusic()->GetInstance()));
    EXPECT_EQ(LuaRun(g.L(), "PlayVO('audio/vo/1.ogg', false, false) PlayVO('audio/vo/2.ogg', false, false)"),
              "");
    EXPECT_EQ(M().GetVOQueue().size(), 2u);
    EXPECT_EQ(LuaRun(g.L(), "PurgeVOQueue()"), "");
    EXPECT_TRUE(M().GetVOQueue().empty());
    EXPECT_EQ(LuaRun(g.L(), "PurgeSounds()"), "");
    EXPECT_TRUE(M().GetActiveSounds().empty());
    // The globals are taken away with the manager, so scripts can test for nil and can't reach a
    // deleted object.
    VSoundManager::DeleteSoundManager();
    EXPECT_EQ(LuaEval(g.L(),
                      "PurgeSounds == nil and PurgeVOQueue == nil and PlaySFX == nil and PlayMusic == nil "
                      "and PlayVO == nil and PauseSounds == nil"),
              "true");
}

}  // namespace
