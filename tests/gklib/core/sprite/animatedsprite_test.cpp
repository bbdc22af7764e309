// Animated sprites playing scripts of their own on an injected clock: the
// sprite animation library driven from small scripts, waits, pausing,
// dying, and the sprite tree. No animation is loaded here (see the gl test
// for sprites showing animations): the scripts are given to the sprite's
// state directly.
#include "core/sprite/animatedsprite.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/platform/clock.h"
#include "core/platform/platform.h"
#include "core/script/script.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fake_time.h"

namespace {

class AnimatedSpriteTest : public ::testing::Test {
protected:
    AnimatedSpriteTest() : platform(new TPlatform()) {}
    ~AnimatedSpriteTest() override {
        sprites.clear();
        watched.reset();
        delete platform;
    }

    // A sprite whose state holds `script`.
    boost::shared_ptr<TAnimatedSprite> Sprite(const char* script) {
        boost::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
        sprite->NewScript();
        sprite->GetScript()->DoLuaString(script);
        sprites.push_back(sprite);
        return sprite;
    }

    // One pass of the platform task list.
    void Pass() { platform->GetTaskList()->DoAll(TTask::kEventPass); }

    // Runs the task list every millisecond for `ms` milliseconds; records
    // each change of the watched sprite's frame with the time it was seen.
    void Run(unsigned ms) {
        for (unsigned i = 0; i < ms; ++i) {
            time.Advance(1);
            ++now;
            Pass();
            Watch();
        }
    }
    void Watch() {
        if (watched && watched->GetCurrentFrame() != lastFrame) {
            lastFrame = watched->GetCurrentFrame();
            shown.push_back(std::make_pair(now, lastFrame));
        }
    }
    void PlayWatched(const boost::shared_ptr<TAnimatedSprite>& sprite, const char* function) {
        watched = sprite;
        lastFrame = sprite->GetCurrentFrame();
        sprite->Play(function);
        Watch();
    }

    unsigned TaskCount() { return platform->GetTaskList()->Count(); }

    TFakeTime time;
    TPlatform* platform;
    std::vector<boost::shared_ptr<TAnimatedSprite>> sprites;
    boost::shared_ptr<TAnimatedSprite> watched;
    int lastFrame = 0;
    unsigned now = 0;
    std::vector<std::pair<unsigned, int>> shown;
};

using Shown = std::vector<std::pair<unsigned, int>>;

TEST_F(AnimatedSpriteTest, FramesShowForTheFrameDelay) {
    boost::shared_ptr<TAnimatedSprite> s = Sprite("function DoAnim() delay(100); frames{3, 1} end");
    PlayWatched(s, "DoAnim");
    EXPECT_TRUE(s->IsPlaying(0));
    Run(250);
    EXPECT_EQ(shown, (Shown{{0, 2}, {100, 0}}));
    EXPECT_FALSE(s->IsPlaying(0));
    EXPECT_EQ(s->GetCurrentFrame(), 0);  // the last frame stays

    // Without a delay of its own a frame lasts 16 ms.
    boost::shared_ptr<TAnimatedSprite> quick = Sprite("function DoAnim() frames{2, 3, 4} end");
    shown.clear();
    PlayWatched(quick, "DoAnim");
    Run(60);
    EXPECT_EQ(shown, (Shown{{250, 1}, {266, 2}, {282, 3}}));
}

TEST_F(AnimatedSpriteTest, FadeoutOverEightFrames) {
    boost::shared_ptr<TAnimatedSprite> s =
        Sprite("function DoAnim() fadeout(4); frames{1, 2, 3, 4, 5, 6, 7, 8} end");
    std::vector<float> alphas;
    watched = s;
    s->Play("DoAnim");
    alphas.push_back(s->mDrawSpec.mAlpha);
    for (int i = 0; i < 7; ++i) {
        Run(16);
        alphas.push_back(s->mDrawSpec.mAlpha);
    }
    const std::vector<float> expected = {0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6) << i;
}

TEST_F(AnimatedSpriteTest, PauseWithoutArgumentWaitsOnePass) {
    boost::shared_ptr<TAnimatedSprite> s = Sprite("function DoAnim() pause(); SetCurrentFrame(5) end");
    s->Play("DoAnim");
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    Pass();  // no time has passed
    EXPECT_EQ(s->GetCurrentFrame(), 5);
}

TEST_F(AnimatedSpriteTest, WaitWithoutArgumentLastsUntilUnpaused) {
    boost::shared_ptr<TAnimatedSprite> s =
        Sprite("function DoAnim() WaitLuaNextFrame(); SetCurrentFrame(4) end");
    s->Play("DoAnim");
    Run(5000);
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    EXPECT_TRUE(s->IsPlaying(0));
    s->Pause(false, -1);
    Pass();
    EXPECT_EQ(s->GetCurrentFrame(), 0);  // 1 ms from now
    Run(1);
    EXPECT_EQ(s->GetCurrentFrame(), 4);
}

TEST_F(AnimatedSpriteTest, WaitInsideANativeCallGoesOnAtOnce) {
    // pcall is a native function between the coroutine and the wait.
    boost::shared_ptr<TAnimatedSprite> s =
        Sprite("function DoAnim() pcall(pause, 500); SetCurrentFrame(3) end");
    s->Play("DoAnim");
    EXPECT_EQ(s->GetCurrentFrame(), 3);
    // And in the state itself, outside any coroutine.
    s->GetScript()->DoLuaString("pause(500); SetCurrentFrame(6)");
    EXPECT_EQ(s->GetCurrentFrame(), 6);
}

TEST_F(AnimatedSpriteTest, HaltStopsDescendantsAndUnpausingRestartsThem) {
    const char* script =
        "function Walk() for i = 1, 1000 do frames{i} end end "
        "function Halt() halt(); SetCurrentFrame(99) end";
    boost::shared_ptr<TAnimatedSprite> top = Sprite(script), child = Sprite(script);
    boost::shared_ptr<TAnimatedSprite> idle = TAnimatedSprite::Create(), below = Sprite(script);
    top->AddChild(child);
    top->AddChild(idle);  // no thread: its children are not reached
    idle->AddChild(below);
    child->Play("Walk");
    below->Play("Walk");
    Run(32);
    EXPECT_EQ(child->GetCurrentFrame(), 2);
    top->Play("Halt");
    EXPECT_EQ(top->GetCurrentFrame(), 99);
    Run(100);
    EXPECT_EQ(child->GetCurrentFrame(), 2);
    EXPECT_GT(below->GetCurrentFrame(), 2);
    EXPECT_TRUE(child->IsPlaying(0));  // paused, still in its coroutine

    top->Play("");  // a thread without coroutine: Pause reaches the children
    top->Pause(false, -1);
    Run(1);
    EXPECT_EQ(child->GetCurrentFrame(), 3);
    Run(16);
    EXPECT_EQ(child->GetCurrentFrame(), 4);

    // Depth 0 stays with the sprite itself.
    top->Pause(true, 0);
    Run(32);
    EXPECT_EQ(child->GetCurrentFrame(), 6);
}

TEST_F(AnimatedSpriteTest, IsPlayingAndIsDoneByDepth) {
    boost::shared_ptr<TAnimatedSprite> fresh = TAnimatedSprite::Create();
    EXPECT_TRUE(fresh->IsDone(-1));
    EXPECT_FALSE(fresh->IsPlaying(-1));
    fresh->Play("DoAnim");  // neither script nor animation: nothing
    EXPECT_TRUE(fresh->IsDone(-1));

    boost::shared_ptr<TAnimatedSprite> parent = TAnimatedSprite::Create();
    boost::shared_ptr<TAnimatedSprite> child = Sprite("function DoAnim() pause(100); die() end");
    parent->AddChild(child);
    parent->AddChild(TSprite::Create());  // not animated: not asked
    child->Play("DoAnim");
    EXPECT_FALSE(parent->IsPlaying(0));
    EXPECT_TRUE(parent->IsPlaying(-1));
    EXPECT_TRUE(parent->IsDone(0));
    EXPECT_FALSE(parent->IsDone(-1));
    EXPECT_FALSE(child->IsDone(0));
    Run(100);
    EXPECT_FALSE(parent->IsPlaying(-1));
    EXPECT_TRUE(parent->IsDone(-1));

    // Stop ends the coroutine and keeps the script.
    boost::shared_ptr<TAnimatedSprite> s = Sprite("function DoAnim() pause(100) end");
    s->Play("DoAnim");
    s->Stop();
    EXPECT_FALSE(s->IsPlaying(0));
    EXPECT_FALSE(s->IsDone(0));
}

TEST_F(AnimatedSpriteTest, WaitingAfterDieEndsQuietly) {
    const unsigned baseline = TaskCount();
    DbgCapture log;
    boost::shared_ptr<TAnimatedSprite> s = Sprite(
        "function DoAnim() SetCurrentFrame(1); die(); pause(10); SetCurrentFrame(9) end "
        "function Twice() die(); die(); WaitLuaNextFrame(); SetCurrentFrame(8) end");
    EXPECT_EQ(TaskCount(), baseline + 1);  // the script
    s->Play("DoAnim");
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    EXPECT_TRUE(s->IsDone(0));
    EXPECT_FALSE(s->IsPlaying(0));
    // Neither the script nor its thread is left in the task list.
    Run(100);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    EXPECT_EQ(TaskCount(), baseline);

    s->NewScript();
    s->GetScript()->DoLuaString("function Twice() die(); die(); WaitLuaNextFrame(); SetCurrentFrame(8) end");
    s->Play("Twice");
    Run(100);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    EXPECT_EQ(TaskCount(), baseline);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];

    // Playing again after dying makes a new state (the animation script is
    // gone with the old one, so there is nothing to play here).
    s->Play("DoAnim");
    EXPECT_TRUE(s->IsDone(0));
}

TEST_F(AnimatedSpriteTest, RemoveSpriteFromItsOwnScript) {
    boost::shared_ptr<TAnimatedSprite> parent = TAnimatedSprite::Create();
    const int sprites = TSprite::GetSpriteCount();
    {
        boost::shared_ptr<TAnimatedSprite> s = TAnimatedSprite::Create();
        s->NewScript();
        s->GetScript()->DoLuaString(
            "function DoAnim() pause(10); RemoveSprite() end "
            "function Layer() SetLayer(3); SetAlpha(0.5) end");
        s->Play("Layer");
        EXPECT_EQ(s->mLayer, 3);
        EXPECT_FLOAT_EQ(s->mDrawSpec.mAlpha, 0.5f);
        parent->AddChild(s);
        s->Play("DoAnim");
    }
    EXPECT_EQ(TSprite::GetSpriteCount(), sprites + 1);
    const unsigned before = TaskCount();
    // The parent held the last reference: the sprite goes while its own
    // script runs, and its state once that script has stopped.
    Run(10);
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_EQ(TSprite::GetSpriteCount(), sprites);
    Run(1);
    EXPECT_EQ(TaskCount(), before - 2);
}

TEST_F(AnimatedSpriteTest, SpriteRemovedByItsFirstRunLivesUntilPlayReturns) {
    boost::shared_ptr<TAnimatedSprite> parent = TAnimatedSprite::Create();
    const int sprites = TSprite::GetSpriteCount();
    TAnimatedSprite* only = nullptr;
    {
        boost::shared_ptr<TAnimatedSprite> s = TAnimatedSprite::Create();
        s->NewScript();
        s->GetScript()->DoLuaString("function DoAnim() RemoveSprite(); error('gone') end");
        parent->AddChild(s);
        only = s.get();
    }
    // The parent holds the only reference, and the script drops it before
    // it fails: Play reports the failure on a sprite that is still there.
    DbgCapture log;
    only->Play("DoAnim");
    EXPECT_TRUE(parent->mChildren.empty());
    EXPECT_TRUE(log.contains("TAnimatedSprite::Play: lua_resume error:"));
    EXPECT_TRUE(log.contains("gone"));
    EXPECT_EQ(TSprite::GetSpriteCount(), sprites);
}

TEST_F(AnimatedSpriteTest, CallsAfterTheSpriteIsGoneFailInLua) {
    boost::shared_ptr<TAnimatedSprite> parent = TAnimatedSprite::Create();
    {
        boost::shared_ptr<TAnimatedSprite> s = TAnimatedSprite::Create();
        s->NewScript();
        s->GetScript()->DoLuaString("function DoAnim() pause(10); RemoveSprite(); SetCurrentFrame(2) end");
        parent->AddChild(s);
        s->Play("DoAnim");
    }
    DbgCapture log;
    Run(20);
    EXPECT_TRUE(parent->mChildren.empty());
    // The sprite withdrew its globals: the script fails in Lua, nothing else.
    EXPECT_TRUE(log.contains("lua_resume ERROR:"));
    EXPECT_TRUE(log.contains("SetCurrentFrame"));
}

TEST_F(AnimatedSpriteTest, ScriptErrorsAreReported) {
    boost::shared_ptr<TAnimatedSprite> s = Sprite("function Later() pause(5); error('broken') end");
    DbgCapture log;
    s->Play("Missing");
    EXPECT_TRUE(log.contains("TAnimatedSprite::Play: lua_resume error:"));
    EXPECT_FALSE(s->IsPlaying(0));
    log.clear();
    s->Play("Later");
    Run(10);
    EXPECT_TRUE(log.contains("lua_resume ERROR:"));
    EXPECT_TRUE(log.contains("broken"));
    EXPECT_FALSE(s->IsPlaying(0));
}

TEST_F(AnimatedSpriteTest, AFailingGlobalsLookupIsReportedNotFatal) {
    // A strict globals table raises on unknown names; looking up the
    // animation function must not let that error escape unprotected.
    boost::shared_ptr<TAnimatedSprite> s =
        Sprite("setmetatable(_G, { __index = function(t, k) error('no global ' .. k) end })");
    DbgCapture log;
    s->Play("Missing");
    EXPECT_TRUE(log.contains("no global Missing"));
    EXPECT_TRUE(log.contains("TAnimatedSprite::Play: lua_resume error:"));
    EXPECT_FALSE(s->IsPlaying(0));
}

TEST_F(AnimatedSpriteTest, WaitsRunOnTheSpritesClock) {
    TClock clock;
    clock.Start();
    boost::shared_ptr<TAnimatedSprite> s = Sprite(
        "function DoAnim() pause(100); SetCurrentFrame(1); "
        "pause(100); SetCurrentFrame(2) end");
    s->SetClock(&clock);
    s->Play("DoAnim");
    Run(50);
    clock.Pause();
    Run(500);
    EXPECT_EQ(s->GetCurrentFrame(), 0);
    clock.Start();
    Run(50);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    // Moving back to the platform timer keeps what is left of the wait.
    Run(40);
    s->SetClock(nullptr);
    EXPECT_EQ(s->GetClock(), nullptr);
    Run(59);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    Run(1);
    EXPECT_EQ(s->GetCurrentFrame(), 2);
}

TEST_F(AnimatedSpriteTest, RandomStaysInItsRange) {
    std::set<unsigned> seen;
    for (int i = 0; i < 400; ++i) seen.insert(TAnimatedSprite::Random(3, 7));
    EXPECT_EQ(seen, (std::set<unsigned>{3, 4, 5, 6}));
    // An empty range gives its lower end (no division by zero).
    EXPECT_EQ(TAnimatedSprite::Random(5, 5), 5u);
    EXPECT_EQ(TAnimatedSprite::Random(0, 0), 0u);

    boost::shared_ptr<TAnimatedSprite> s =
        Sprite("function DoAnim() SetCurrentFrame(random(2, 2) + random(10, 11)) end");
    s->Play("DoAnim");
    EXPECT_EQ(s->GetCurrentFrame(), 12);
}

TEST_F(AnimatedSpriteTest, FrameIndexAndClassIdentity) {
    boost::shared_ptr<TAnimatedSprite> s = TAnimatedSprite::Create(4);
    EXPECT_EQ(s->mLayer, 4);
    EXPECT_EQ(s->GetNumFrames(), 1);
    s->SetCurrentFrame(7);
    EXPECT_EQ(s->GetCurrentFrame(), 7);
    s->SetCurrentFrame(-2);
    EXPECT_EQ(s->GetCurrentFrame(), 7);
    s->SetCurrentFrame(-1);
    EXPECT_EQ(s->GetCurrentFrame(), -1);
    EXPECT_STREQ(s->GetTypeName(), "TAnimatedSprite");
    EXPECT_TRUE(s->IsKindOf(TSprite::ClassId()));
    boost::shared_ptr<TSprite> base = s;
    EXPECT_EQ(gkSpriteCast<TAnimatedSprite>(base), s);
    EXPECT_FALSE(gkSpriteCast<TAnimatedSprite>(TSprite::Create()));
    // Without animation the script text is empty.
    EXPECT_EQ(s->GetData()->GetScriptString(), str(""));
}

}  // namespace

namespace {

TEST(AnimatedSpriteTeardown, SpriteOutlivingThePlatformLetsItsTasksGo) {
    TFakeTime time;
    boost::shared_ptr<TAnimatedSprite> sprite = TAnimatedSprite::Create();
    {
        TPlatform platform;
        sprite->NewScript();
        sprite->GetScript()->DoLuaString("function DoAnim() pause(10); die() end");
        sprite->Play("DoAnim");
        EXPECT_EQ(platform.GetTaskList()->Count(), 2u);
    }
    // The platform deleted the script and its thread with its tasks.
    EXPECT_FALSE(sprite->IsDone(0));
    sprite->Die();
    EXPECT_TRUE(sprite->IsDone(0));
    sprite.reset();
}

}  // namespace
