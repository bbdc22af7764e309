// Sprite effects: attach counts and use counts, recursive spreading over a
// subtree (and to children added later), clean-up at the sprite's update,
// registration with the scene, and the effect's own clock.
#include "game/scene/vspriteeffect.h"

#include <gtest/gtest.h>

#include "game/scene/vsprite.h"
#include "game/scene/vspritemanager.h"
#include "scenetestenv.h"

namespace {

class SpriteEffectTest : public ::testing::Test {
protected:
    boost::shared_ptr<ProbeSprite> Probe(const char* name) {
        boost::shared_ptr<ProbeSprite> sprite = ProbeSprite::Make(nullptr, name);
        sprite->SetClock(&env.clock);
        return sprite;
    }
    uint32_t Count(const boost::shared_ptr<VSprite>& s, const boost::shared_ptr<VSpriteEffect>& e) {
        auto it = s->GetEffects().find(e->GetId());
        return it == s->GetEffects().end() ? 0 : it->second.second;
    }

    SceneTestEnv env;
    SceneLog log;
};

TEST_F(SpriteEffectTest, TheSameEffectAddedTwice) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    boost::shared_ptr<ProbeEffect> e = ProbeEffect::Make(&log, "e");
    s->AddEffect(e);
    s->AddEffect(e);
    EXPECT_EQ(Count(s, e), 2u);
    EXPECT_EQ(e->GetUseCount(), 2);
    s->RemoveEffect(e);
    EXPECT_EQ(Count(s, e), 1u);
    EXPECT_TRUE(s->HasEffect(e));
    EXPECT_EQ(e->GetUseCount(), 1);
    // Cancelling lets go of each entry once, whatever its count.
    s->AddEffect(e);
    EXPECT_EQ(e->GetUseCount(), 2);
    log.clear();
    s->CancelEffects();
    EXPECT_EQ(log, (SceneLog{"e removed s"}));
    EXPECT_EQ(e->GetUseCount(), 1);
    EXPECT_TRUE(s->GetEffects().empty());
    EXPECT_FALSE(s->HasEffect(e));

    // Removing what the sprite does not hold does not touch the count;
    // null effects are ignored.
    log.clear();
    s->RemoveEffect(e);
    EXPECT_EQ(e->GetUseCount(), 1);
    s->AddEffect(boost::shared_ptr<VSpriteEffect>());
    s->RemoveEffect(boost::shared_ptr<VSpriteEffect>());
    EXPECT_FALSE(s->HasEffect(boost::shared_ptr<VSpriteEffect>()));
    EXPECT_TRUE(log.empty());
}

TEST_F(SpriteEffectTest, ALastRemovalLeavesANullEntryUntilTheUpdate) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    boost::shared_ptr<ProbeEffect> e = ProbeEffect::Make(&log, "e");
    s->AddEffect(e);
    s->RemoveEffect(e);
    ASSERT_EQ(s->GetEffects().size(), 1u);
    EXPECT_FALSE(s->GetEffects().begin()->second.first);
    EXPECT_FALSE(s->HasEffect(e));
    s->RemoveEffect(e);  // count 0: nothing
    EXPECT_EQ(e->GetUseCount(), 0);
    s->AddEffect(e);  // a new entry under the id
    EXPECT_EQ(Count(s, e), 1u);
    s->RemoveEffect(e);
    log.clear();
    s->Update(false);
    EXPECT_TRUE(s->GetEffects().empty());
    EXPECT_TRUE(log.empty());  // no live pointer: no second RemovedFromSprite
}

TEST_F(SpriteEffectTest, RecursiveEffectsCoverTheSubtree) {
    boost::shared_ptr<ProbeSprite> root = Probe("root"), a = Probe("a"), b = Probe("b"), a1 = Probe("a1");
    root->AddChild(a);
    root->AddChild(b);
    a->AddChild(a1);
    boost::shared_ptr<ProbeEffect> glow = ProbeEffect::Make(&log, "glow", true);
    root->AddEffect(glow);
    EXPECT_EQ(glow->GetUseCount(), 4);
    EXPECT_EQ(log, (SceneLog{"glow added root", "glow added a", "glow added a1", "glow added b"}));
    EXPECT_TRUE(a1->HasEffect(glow));

    // A child added later gets it, and loses it again when removed.
    boost::shared_ptr<ProbeSprite> late = Probe("late");
    root->AddChild(late);
    EXPECT_TRUE(late->HasEffect(glow));
    EXPECT_EQ(glow->GetUseCount(), 5);
    root->RemoveChild(late);
    EXPECT_FALSE(late->HasEffect(glow));
    EXPECT_EQ(glow->GetUseCount(), 4);

    root->RemoveEffect(glow);
    EXPECT_EQ(glow->GetUseCount(), 0);
    EXPECT_FALSE(a1->HasEffect(glow));

    // Not recursive (the flag set at run time): the sprite alone.
    glow->SetRecursive(false);
    root->AddEffect(glow);
    EXPECT_EQ(glow->GetUseCount(), 1);
    EXPECT_FALSE(a->HasEffect(glow));
    glow->SetRecursive(true);
    root->AddEffect(glow);
    EXPECT_EQ(glow->GetUseCount(), 5);

    // RemoveChildren keeps the recursive effects on the removed children.
    root->RemoveChildren();
    EXPECT_TRUE(a->HasEffect(glow));
}

TEST_F(SpriteEffectTest, ADestroyedEffectLeavesEverySpriteAtItsNextUpdate) {
    boost::shared_ptr<VSpriteManager> scene = VSpriteManager::Create();
    boost::shared_ptr<ProbeSprite> one = Probe("one"), two = Probe("two");
    one->SetManager(scene);
    boost::shared_ptr<ProbeEffect> e = ProbeEffect::Make(&log, "e");
    one->AddEffect(e);
    two->AddEffect(e);
    EXPECT_EQ(scene->GetEffects().count(e), 1u);
    e->Destroy();
    EXPECT_TRUE(e->ShouldDelete());
    log.clear();
    one->Update(false);
    two->Update(false);
    EXPECT_EQ(log, (SceneLog{"e removed one", "e removed two"}));
    EXPECT_TRUE(one->GetEffects().empty());
    EXPECT_TRUE(two->GetEffects().empty());
    log.clear();
    one->Update(false);
    EXPECT_TRUE(log.empty());

    // Held by nobody: should be deleted too.
    boost::shared_ptr<ProbeEffect> idle = ProbeEffect::Make(nullptr, "idle");
    EXPECT_TRUE(idle->ShouldDelete());
    one->AddEffect(idle);
    EXPECT_FALSE(idle->ShouldDelete());
}

TEST_F(SpriteEffectTest, JoiningASceneRegistersTheEffectsInProgress) {
    boost::shared_ptr<ProbeSprite> root = Probe("root"), child = Probe("child");
    root->AddChild(child);
    boost::shared_ptr<ProbeEffect> running = ProbeEffect::Make(nullptr, "running");
    boost::shared_ptr<ProbeEffect> stopped = ProbeEffect::Make(nullptr, "stopped");
    child->AddEffect(running);
    child->AddEffect(stopped);
    stopped->Stop();
    EXPECT_FALSE(stopped->InProgress());
    boost::shared_ptr<VSpriteManager> scene = VSpriteManager::Create();
    root->SetManager(scene);
    EXPECT_EQ(scene->GetEffects().count(running), 1u);
    EXPECT_EQ(scene->GetEffects().count(stopped), 0u);
    // A stopped effect is still drawn by the sprite holding it.
    log.clear();
    child->DoEvent(VSprite::kSpritePreDraw, TPoint(), TDrawSpec(), 0);
    EXPECT_TRUE(child->HasEffect(stopped));
}

TEST_F(SpriteEffectTest, ElapsedTimeOnTheEffectsOwnClock) {
    boost::shared_ptr<ProbeEffect> e = ProbeEffect::Make(nullptr, "e");
    env.Advance(25);
    EXPECT_EQ(e->GetElapsed(), 0u);  // the first call records the time
    env.Advance(10);
    EXPECT_EQ(e->GetElapsed(), 10u);
    EXPECT_TRUE(e->OnUpdate(false));
    env.Advance(40);
    EXPECT_EQ(e->GetElapsed(), 40u);
    env.Advance(10000);
    EXPECT_EQ(e->GetElapsed(), 10040u);  // no upper limit
    // The scene's clock pausing does not stop the effect's.
    env.clock.Pause();
    env.Advance(5);
    EXPECT_EQ(e->GetElapsed(), 10045u);

    boost::shared_ptr<ProbeEffect> next = ProbeEffect::Make(nullptr, "next");
    EXPECT_EQ(next->GetId(), e->GetId() + 1);
    EXPECT_EQ(next->GetCast<ProbeEffect>(), next);
}

}  // namespace
