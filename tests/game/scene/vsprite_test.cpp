// Scene nodes headless: the tree and what it hands down, drawing order,
// the per-frame update with its animation states and elapsed time, the
// transform, copying, the sprite's own script globals, and hooks that change
// the tree while it is walked.
#include "game/scene/vsprite.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/script/script.h"
#include "game/scene/vspritemanager.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"
#include "scenetestenv.h"

namespace {

class SpriteTest : public ::testing::Test {
protected:
    boost::shared_ptr<ProbeSprite> Probe(const char* name, int layer = 0) {
        boost::shared_ptr<ProbeSprite> sprite = ProbeSprite::Make(&log, name, layer);
        sprite->SetClock(&env.clock);
        return sprite;
    }
    // A sprite whose animation state defines `script`.
    boost::shared_ptr<ProbeSprite> Animated(const char* name, const char* script) {
        boost::shared_ptr<ProbeSprite> sprite = Probe(name);
        sprite->NewScript();
        sprite->GetScript()->DoLuaString(script);
        return sprite;
    }
    // Draws the tree under a plain spec.
    void Draw(const boost::shared_ptr<VSprite>& root) { root->DoDraw(TDrawSpec(TVec2(), 1, 1, 0), -1); }
    // Updates after `ms` more milliseconds of scene time (scripts run as
    // the time passes).
    void Step(const boost::shared_ptr<VSprite>& root, unsigned ms) {
        env.Run(ms);
        root->Update(false);
    }
    std::vector<std::string> Names(const VSprite::SpriteList& list) {
        std::vector<std::string> names;
        for (const auto& s : list) names.push_back(s->GetName().c_str());
        return names;
    }

    SceneTestEnv env;
    SceneLog log;
};

TEST_F(SpriteTest, DrawOrderByLayerAndSelfVisibility) {
    boost::shared_ptr<ProbeSprite> parent = Probe("parent");
    const int layers[] = {2, -1, 0, -1};
    const char* names[] = {"two", "minusA", "zero", "minusB"};
    for (int i = 0; i < 4; ++i) parent->AddChild(Probe(names[i], layers[i]));
    EXPECT_EQ(Names(parent->GetChildren()), (std::vector<std::string>{"minusA", "minusB", "zero", "two"}));

    boost::shared_ptr<ProbeEffect> effect = ProbeEffect::Make(&log, "fx");
    parent->AddEffect(effect);
    log.clear();
    Draw(parent);
    EXPECT_EQ(log, (SceneLog{"fx predraw parent", "minusA prerender", "minusA postrender", "minusB prerender",
                             "minusB postrender", "parent prerender", "fx prerender parent",
                             "parent postrender", "fx postrender parent", "zero prerender", "zero postrender",
                             "two prerender", "two postrender", "fx postdraw parent"}));

    // Self-visible off: no frame and no render events, but the children
    // and the draw events. An invisible child draws nothing of its subtree.
    parent->SetSelfVisible(false);
    parent->GetChildren()[2]->SetVisible(false);
    log.clear();
    Draw(parent);
    EXPECT_EQ(log, (SceneLog{"fx predraw parent", "minusA prerender", "minusA postrender", "minusB prerender",
                             "minusB postrender", "two prerender", "two postrender", "fx postdraw parent"}));
}

TEST_F(SpriteTest, TreeHandsDownSceneAndClockAndRefusesCycles) {
    boost::shared_ptr<VSpriteManager> scene = VSpriteManager::Create();
    TClock sceneClock;
    scene->SetClock(&sceneClock);
    boost::shared_ptr<ProbeSprite> root = Probe("root");
    boost::shared_ptr<ProbeSprite> other = Probe("other");
    boost::shared_ptr<ProbeSprite> child = Probe("child");
    boost::shared_ptr<ProbeSprite> grandchild = Probe("grandchild");
    child->AddChild(grandchild);
    root->SetManager(scene);
    EXPECT_EQ(root->GetSpriteClock(), &sceneClock);

    other->AddChild(child);
    root->AddChild(child);  // moves it
    EXPECT_TRUE(other->GetChildren().empty());
    EXPECT_EQ(child->GetParent(), root);
    EXPECT_EQ(grandchild->GetManager(), scene);
    EXPECT_EQ(grandchild->GetSpriteClock(), &sceneClock);
    EXPECT_EQ(grandchild->GetClock(), &sceneClock);  // the script's clock too
    EXPECT_TRUE(scene->IsMouseRecalcDue());
    EXPECT_EQ(grandchild->FindRootParent(), root);

    // An ancestor, or the sprite itself, is refused with one line.
    {
        DbgCapture dbg;
        grandchild->AddChild(root);
        grandchild->AddChild(grandchild);
        EXPECT_EQ(dbg.lines().size(), 2u);
        EXPECT_TRUE(dbg.contains("VSprite::AddChild"));
    }
    EXPECT_FALSE(root->GetParent());
    EXPECT_TRUE(grandchild->GetChildren().empty());

    // Removing a sprite that is not a child does nothing; a child leaves
    // the scene but keeps its clock.
    root->RemoveChild(grandchild);
    EXPECT_EQ(grandchild->GetParent(), child);
    root->RemoveChild(child);
    EXPECT_FALSE(child->GetParent());
    EXPECT_FALSE(grandchild->GetManager());
    EXPECT_EQ(grandchild->GetSpriteClock(), &sceneClock);

    root->AddChild(child);
    root->AddChild(other);
    root->RemoveChildren();
    EXPECT_TRUE(root->GetChildren().empty());
    EXPECT_FALSE(child->GetParent());
    EXPECT_FALSE(other->GetManager());
}

TEST_F(SpriteTest, SetLayerResortsStably) {
    boost::shared_ptr<ProbeSprite> parent = Probe("parent");
    boost::shared_ptr<ProbeSprite> a = Probe("a", 1), b = Probe("b", 1), c = Probe("c", 1);
    parent->AddChild(a);
    parent->AddChild(b);
    parent->AddChild(c);
    a->SetLayer(2);
    EXPECT_EQ(Names(parent->GetChildren()), (std::vector<std::string>{"b", "c", "a"}));
    c->SetLayer(-3);
    a->SetLayer(1);
    EXPECT_EQ(Names(parent->GetChildren()), (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(SpriteTest, ElapsedTimeCountsLongGapsAsNothing) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    env.Advance(100);
    EXPECT_EQ(s->GetElapsed(), 0u);  // no update yet: records the time
    struct Case {
        unsigned gap, elapsed;
    };
    const Case cases[] = {{0, 0}, {16, 16}, {2999, 2999}, {3000, 0}, {45000, 0}, {1, 1}};
    for (const Case& c : cases) {
        s->Update(false);
        env.Advance(c.gap);
        EXPECT_EQ(s->GetElapsed(), c.elapsed) << c.gap;
    }
    // Without a clock there is no time.
    s->SetClock(nullptr);
    env.Advance(50);
    EXPECT_EQ(s->GetElapsed(), 0u);
    s->Update(true);
    EXPECT_EQ(s->GetPauseStart(), 0u);
}

TEST_F(SpriteTest, PauseStampIsTakenOnceAndCleared) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    env.Advance(700);
    s->Update(true);
    EXPECT_EQ(s->GetPauseStart(), 700u);
    env.Advance(50);
    s->Update(true);
    EXPECT_EQ(s->GetPauseStart(), 700u);
    s->Update(false);
    EXPECT_EQ(s->GetPauseStart(), 0u);
}

TEST_F(SpriteTest, DelayedPlayStartsDoAnimAndCompletesOnce) {
    boost::shared_ptr<ProbeSprite> s =
        Animated("s", "starts = 0; function DoAnim() starts = starts + 1; pause(100) end");
    lua_State* L = s->GetScript()->GetState();
    s->Play("", false, false, 500);
    EXPECT_EQ(s->GetAnimationName(), str("DoAnim"));
    env.Run(10);       // a clock reading of 0 is "no update yet"
    s->Update(false);  // the first update measures nothing
    Step(s, 300);
    EXPECT_EQ(LuaEval(L, "starts"), "0");
    EXPECT_EQ(s->GetStartDelay(), 200);
    Step(s, 199);
    EXPECT_EQ(LuaEval(L, "starts"), "0");
    Step(s, 1);
    EXPECT_EQ(s->GetStartDelay(), 0);
    EXPECT_EQ(LuaEval(s->GetScript()->GetState(), "starts"), "1");
    log.clear();
    for (int i = 0; i < 10; ++i) Step(s, 16);
    EXPECT_EQ(log, (SceneLog{"s complete DoAnim"}));
    EXPECT_EQ(s->GetAnimationName(), str(""));
}

TEST_F(SpriteTest, LoopRestartsAndARunningPlayIsKept) {
    boost::shared_ptr<ProbeSprite> s =
        Animated("s", "starts = 0; function Spin() starts = starts + 1; pause(50) end");
    lua_State* L = s->GetScript()->GetState();
    s->Play("Spin", true, false, 0);
    EXPECT_EQ(LuaEval(L, "starts"), "1");
    s->Play("Spin", true, false, 0);  // running: not restarted
    EXPECT_EQ(LuaEval(L, "starts"), "1");
    s->Update(false);
    for (int i = 0; i < 4; ++i) Step(s, 51);
    EXPECT_EQ(LuaEval(s->GetScript()->GetState(), "starts"), "5");
    EXPECT_TRUE(log.empty());  // a loop never completes

    // A hook that plays the next animation keeps it.
    s->Stop(false);
    s->actions["complete"] = [&] { s->Play("Spin", false, false, 0); };
    s->Play("Spin", false, false, 0);
    Step(s, 51);
    EXPECT_EQ(log, (SceneLog{"s complete Spin"}));
    EXPECT_EQ(s->GetAnimationName(), str("Spin"));
}

TEST_F(SpriteTest, RecursivePlayReachesTheTreeAndStopOnlyTheChildren) {
    const char* script = "function DoAnim() pause(100000) end";
    boost::shared_ptr<ProbeSprite> root = Animated("root", script);
    boost::shared_ptr<ProbeSprite> child = Animated("child", script);
    boost::shared_ptr<ProbeSprite> grandchild = Animated("grandchild", script);
    root->AddChild(child);
    child->AddChild(grandchild);
    root->Play("DoAnim", true, true, 0);
    EXPECT_TRUE(grandchild->IsPlaying(0));
    EXPECT_TRUE(grandchild->IsLooping());
    EXPECT_EQ(grandchild->GetAnimationName(), str("DoAnim"));
    root->Stop(true);
    EXPECT_FALSE(root->IsPlaying(0));
    EXPECT_FALSE(child->IsPlaying(0));
    EXPECT_TRUE(grandchild->IsPlaying(0));
    EXPECT_EQ(child->GetAnimationName(), str(""));
    EXPECT_FALSE(child->IsLooping());
}

TEST_F(SpriteTest, ScriptGlobalsOfTheSprite) {
    boost::shared_ptr<ProbeSprite> s = Animated("s", "function DoAnim() frames{1} end");
    lua_State* L = s->GetScript()->GetState();
    EXPECT_EQ(LuaEval(L, "getdelay()"), "60");
    s->SetDelay(80, false);
    EXPECT_EQ(LuaEval(L, "getdelay()"), "80");
    EXPECT_EQ(LuaEval(L, "type(playsound)"), "function");
    // No sound layer in this test: nothing starts.
    EXPECT_EQ(LuaEval(L, "playsound('click.ogg', false)"), "false");

    // A new texture ends the animation and brings a fresh script.
    s->Play("DoAnim", true, false, 0);
    s->SetTexture(boost::shared_ptr<TTexture>());
    EXPECT_EQ(s->GetAnimationName(), str(""));
    EXPECT_FALSE(s->IsLooping());
    EXPECT_FALSE(s->IsPlaying(0));
    EXPECT_EQ(LuaEval(s->GetScript()->GetState(), "type(DoAnim)"), "nil");  // the old state's function
    EXPECT_EQ(LuaEval(s->GetScript()->GetState(), "getdelay()"), "80");

    // SetDelay reaches the animation library and, recursively, the children.
    boost::shared_ptr<ProbeSprite> child = Animated("child", "function DoAnim() frames{1, 2} end");
    s->AddChild(child);
    s->SetDelay(120, true);
    EXPECT_EQ(child->GetDelay(), 120u);
    child->Play("DoAnim", false, false, 0);
    EXPECT_EQ(child->GetShownFrame(), 0);
    env.Run(119);
    child->Update(false);
    EXPECT_EQ(child->GetShownFrame(), 0);
    env.Run(1);
    child->Update(false);
    EXPECT_EQ(child->GetShownFrame(), 1);
}

TEST_F(SpriteTest, TransformRotationQuirkFlipsAndAlpha) {
    boost::shared_ptr<ProbeSprite> s = Probe("s");
    s->SetPosition(TVec2(100, 50));
    s->SetScale(2, 3);
    s->SetRotation(10, 0, static_cast<float>(M_PI / 2));
    // A point p ends at p x R scaled, plus c x R (not scaled), plus the
    // position: with R a quarter turn, (1, 0) -> (0, 1) -> (0, 3), and the
    // centre (10, 0) -> (0, 10): (100, 63). The centre does not stay put.
    const TVec2 p = TVec2(1, 0) * s->mDrawSpec.mMatrix;
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 63, 1e-4);
    const TVec2 centre = TVec2(10, 0) * s->mDrawSpec.mMatrix;
    EXPECT_NEAR(centre.x, 100, 1e-4);
    EXPECT_NEAR(centre.y, 90, 1e-4);
    EXPECT_EQ(s->mDrawSpec.mMatrix.m[2].z, 1.0f);

    s->SetAlpha(1.5f);
    EXPECT_EQ(s->GetAlpha(), 1.0f);
    s->SetAlpha(-2);
    EXPECT_EQ(s->GetAlpha(), 0.0f);

    boost::shared_ptr<ProbeSprite> parent = Probe("parent");
    boost::shared_ptr<ProbeSprite> grand = Probe("grand");
    grand->AddChild(parent);
    parent->AddChild(s);
    grand->SetFlip(true, false);
    parent->SetFlip(true, true);
    s->SetFlip(false, true);
    bool h = false, v = false;
    s->IsFlipped(h, v);
    EXPECT_FALSE(h);  // two mirror horizontally
    EXPECT_FALSE(v);  // two mirror vertically
    s->SetFlip(false, false);
    h = v = false;
    s->IsFlipped(h, v);
    EXPECT_FALSE(h);
    EXPECT_TRUE(v);

    grand->SetFlip(false, false);
    parent->SetFlip(false, false);
    grand->SetPosition(TVec2(5, 6));
    parent->SetPosition(TVec2(10, 20));
    s->SetRotation(0, 0, 0);
    s->SetScale(1, 1);
    s->SetPosition(TVec2(1, 2));
    const TVec2 abs = s->GetPositionAbs();
    EXPECT_EQ(abs.x, 16);
    EXPECT_EQ(abs.y, 28);
}

TEST_F(SpriteTest, CopyToNamesUnnamedTargetsAndCopiesPlacement) {
    boost::shared_ptr<ProbeSprite> source = Probe("cup", 3);
    source->SetSpriteLayer(7);
    source->SetLeaf(true);
    source->SetBranch(true);
    source->SetClickable(true);
    source->SetMouse(false);
    source->AttachToAnchor("hand");
    source->SetPosition(TVec2(4, 5));
    source->SetScale(2, 2);
    source->SetSelfVisible(false);
    boost::shared_ptr<ProbeSprite> first = Probe(""), second = Probe(""), named = Probe("saucer");
    source->CopyTo(first);
    source->CopyTo(second);
    source->CopyTo(named);
    source->CopyTo(boost::shared_ptr<VSprite>());
    EXPECT_EQ(first->GetName(), str("cup(copy 01)"));
    EXPECT_EQ(second->GetName(), str("cup(copy 02)"));
    EXPECT_EQ(named->GetName(), str("saucer"));
    EXPECT_EQ(first->mLayer, 3);
    EXPECT_EQ(first->GetSpriteLayer(), 7);
    EXPECT_TRUE(first->IsLeaf() && first->IsBranch() && first->IsClickable());
    EXPECT_FALSE(first->GetMouse());
    EXPECT_EQ(first->GetAnchorName(), str("hand"));
    EXPECT_EQ(first->GetPosition().x, 4);
    EXPECT_EQ(first->GetScale().x, 2);
    EXPECT_EQ(first->mDrawSpec.mMatrix, source->mDrawSpec.mMatrix);
    EXPECT_TRUE(first->IsSelfVisible());  // not copied
}

TEST_F(SpriteTest, InitResetsTheInputAndAnimationState) {
    boost::shared_ptr<ProbeSprite> s = Animated("s", "function DoAnim() pause(1000) end");
    s->DoEvent(VSprite::kSpriteMouseEnter, TPoint(), TDrawSpec(), -1);
    s->DoEvent(VSprite::kSpriteMouseDown, TPoint(), TDrawSpec(), -1);
    s->Play("DoAnim", true, false, 300);
    s->Init();
    EXPECT_FALSE(s->IsHover());
    EXPECT_FALSE(s->IsPressed());
    EXPECT_FALSE(s->IsLooping());
    EXPECT_EQ(s->GetStartDelay(), 0);
    EXPECT_EQ(s->GetAnimationName(), str(""));
}

// Hooks that change the tree while it is walked: run under the sanitizers.
TEST_F(SpriteTest, HooksMayRemoveSpritesWhileTheTreeIsWalked) {
    boost::shared_ptr<ProbeSprite> root = Probe("root");
    {
        // The first child's completion hook removes itself and its sibling
        // from the root, which holds their last references.
        const char* script = "function DoAnim() end";
        boost::shared_ptr<ProbeSprite> first = Animated("first", script);
        boost::shared_ptr<ProbeSprite> second = Animated("second", script);
        root->AddChild(first);
        root->AddChild(second);
        VSprite* raw = first.get();
        VSprite* sibling = second.get();
        first->actions["complete"] = [root, raw, sibling] {
            root->RemoveChild(raw->GetRef());
            root->RemoveChild(sibling->GetRef());
        };
        first->Play("DoAnim", false, false, 0);
        second->Play("DoAnim", false, false, 0);
    }
    log.clear();
    root->Update(false);
    // The removed sibling is not updated (no completion) and both are gone.
    EXPECT_EQ(log, (SceneLog{"first complete DoAnim", "first deleted", "second deleted"}));
    EXPECT_TRUE(root->GetChildren().empty());

    // An effect's draw hook takes the drawn sprite and a later sibling out.
    {
        boost::shared_ptr<ProbeSprite> a = Probe("a");
        boost::shared_ptr<ProbeSprite> b = Probe("b");
        root->AddChild(a);
        root->AddChild(b);
        boost::shared_ptr<ProbeEffect> effect = ProbeEffect::Make(nullptr, "fx");
        a->AddEffect(effect);
        VSprite* ra = a.get();
        VSprite* rb = b.get();
        effect->onHook = [root, ra, rb](const std::string& hook, const boost::shared_ptr<VSprite>&) {
            if (hook == "prerender") {
                root->RemoveChild(ra->GetRef());
                root->RemoveChild(rb->GetRef());
            }
        };
    }
    log.clear();
    Draw(root);
    EXPECT_EQ(log, (SceneLog{"root prerender", "root postrender", "a prerender", "a postrender", "a deleted",
                             "b deleted"}));
}

TEST_F(SpriteTest, CastsAndIds) {
    boost::shared_ptr<ProbeSprite> probe = Probe("probe");
    boost::shared_ptr<VSprite> plain = VSprite::Create("plain", 2);
    EXPECT_EQ(plain->GetId(), probe->GetId() + 1);
    EXPECT_EQ(plain->mLayer, 2);
    EXPECT_TRUE(plain->IsVisible());
    EXPECT_EQ(probe->GetCast<ProbeSprite>(), probe);
    EXPECT_FALSE(plain->GetCast<ProbeSprite>());
    EXPECT_EQ(plain->GetRef(), plain);
    // The framework's cast never takes a plain animated sprite for a node.
    boost::shared_ptr<TSprite> other = TAnimatedSprite::Create();
    EXPECT_FALSE(gkSpriteCast<VSprite>(other));
}

TEST_F(SpriteTest, ReleasingARootReleasesItsTree) {
    boost::shared_ptr<ProbeSprite> root = Probe("root");
    boost::weak_ptr<ProbeSprite> child = Probe("child");
    root->AddChild(child.lock());
    boost::shared_ptr<ProbeSprite> held = Probe("held");
    root->AddChild(held);
    root.reset();
    EXPECT_TRUE(child.expired());
    EXPECT_FALSE(held->GetParent());
}

}  // namespace
