// The sprite scene manager: routing of the pointer (hit tests only when
// due, hover, press, drag, release and click), input restriction, depth
// order, effects, the clock and the debug overlay's text and keys.
#include "game/scene/vspritemanager.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/scene/vassetmanager.h"
#include "game/scene/vspriteeffect.h"
#include "game/scene/vspritespider.h"
#include "tests/game/scene/spritemanagerfixture.h"

namespace {

// These tests drive a sprite manager by hand, without a window, and check what reaches the
// sprites. Pointer calls go straight to the manager, while hover changes wait for the update that
// Tick runs after moving the scene time on. The box sprites write the calls they receive into one
// shared log. Take empties that log, so a comparison covers what happened since the previous Take,
// and a test that skips it finds older entries in front of the new ones.
class SpriteManager : public ::testing::Test {
protected:
    void SetUp() override {
        manager = VSpriteManager::Create();
        manager->SetClock(&env.clock);
    }
    boost::shared_ptr<BoxSprite> Box(const char* name, float x, float y, int w = 100, int h = 100) {
        boost::shared_ptr<BoxSprite> box = BoxSprite::Make(&log, name, w, h);
        box->SetPosition(TVec2(x, y));
        return box;
    }
    // The manager's window tick after `ms` of scene time.
    void Tick(uint64_t ms = 16) {
        // The time moves before the update, so the update already sees these milliseconds as
        // elapsed. The hover times checked further down depend on this order.
        env.Advance(ms);
        manager->UpdateObjects();
    }
    SceneLog Take() {
        // Swapping with an empty log returns the entries and clears the member in one step, so the
        // next check starts from nothing.
        SceneLog taken;
        taken.swap(log);
        return taken;
    }

    // Members are destroyed in reverse order: the manager goes first, while the clock it points to
    // and the log its sprites write to still exist. Keep the manager last.
    SceneTestEnv env;
    SceneLog log;
    boost::shared_ptr<VSpriteManager> manager;
};

TEST_F(SpriteManager, AMoveAsksForAHitTestThatTheNextUpdateMakes) {
    boost::shared_ptr<BoxSprite> a = Box("a", 10, 20);
    manager->AddObject(a);
    EXPECT_EQ(a->GetManager(), manager);
    EXPECT_EQ(a->GetSpriteClock(), &env.clock);
    Tick();
    // Drops whatever the first update logged, so that the emptiness check below speaks for the
    // mouse move alone.
    Take();

    // The answer tells whether a hover sprite was known before this move, not whether the point
    // lies on one: (50,60) is inside the box, yet the result is false. The next move answers true
    // because the update in between has found the sprite.
    EXPECT_FALSE(manager->OnMouseMove(TPoint(50, 60))) << "no hover sprite yet";
    EXPECT_TRUE(log.empty()) << "nothing before the update";
    EXPECT_TRUE(manager->IsMouseRecalcDue());
    Tick();
    // Sprites receive positions relative to their own corner: 50 - 10 = 40 and 60 - 20 = 40.
    EXPECT_EQ(Take(), (SceneLog{"a enter", "a move 40,40"}));
    EXPECT_EQ(manager->GetHoverSprite(), a);
    EXPECT_TRUE(a->IsHover());

    EXPECT_TRUE(manager->OnMouseMove(TPoint(51, 61)));
    Tick();
    // The pointer stays on the same sprite, so the hit test sends a move without a second enter.
    EXPECT_EQ(Take(), (SceneLog{"a move 41,41"}));

    // The box covers x 10 to 110 and y 20 to 120, so this point misses it and the next hit test
    // ends the hover.
    manager->OnMouseMove(TPoint(500, 500));
    Tick();
    EXPECT_EQ(Take(), (SceneLog{"a leave"}));
    EXPECT_FALSE(manager->GetHoverSprite());
    EXPECT_FALSE(a->IsHover());
}

// Press on a clickable sprite, move off it, release: drags (the hover flag
// now false), the mouse-up and the click; a move over another sprite while
// the button is held sends no enter or leave, the release-triggered move
// then changes the hover at the next update.
TEST_F(SpriteManager, APressedSpriteGetsTheDragsTheReleaseAndTheClick) {
    // The first box covers x 0 to 100 and the second 200 to 300. The point x = 250 used below is
    // therefore off the pressed sprite and 50 into the other one.
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0), b = Box("b", 200, 0);
    a->SetClickable(true);
    manager->AddObject(a);
    manager->AddObject(b);
    manager->OnMouseMove(TPoint(10, 10));
    Tick();
    Take();

    EXPECT_TRUE(manager->OnMouseDown(TPoint(10, 10)));
    EXPECT_EQ(manager->GetPressedSprite(), a);
    EXPECT_TRUE(manager->OnMouseMove(TPoint(50, 10)));
    EXPECT_TRUE(manager->OnMouseMove(TPoint(250, 10)));
    // The update runs with the button held, to show that the move over the second box adds nothing
    // to the log beyond the drags.
    Tick();
    EXPECT_EQ(Take(), (SceneLog{"a down 10,10", "a drag 50,10 over", "a drag 250,10 off"}));
    EXPECT_EQ(manager->GetHoverSprite(), a) << "no hit test while pressed";

    EXPECT_TRUE(manager->OnMouseUp(TPoint(250, 10)));
    EXPECT_FALSE(manager->GetPressedSprite());
    // The mouse-up comes before the click, and the pressed sprite is already cleared when the call
    // returns. The click does not depend on where the release happens: x = 250 is 150 past the
    // sprite's right edge.
    EXPECT_EQ(Take(), (SceneLog{"a up 250,10", "a click"}));

    // With the button up again a move just asks for a hit test, so the log stays empty until the
    // update. There the old sprite is left before the new one is entered.
    manager->OnMouseMove(TPoint(250, 10));
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(Take(), (SceneLog{"a leave", "b enter", "b move 50,10"}));

    EXPECT_FALSE(manager->OnMouseUp(TPoint(250, 10))) << "nothing pressed";
    b->SetClickable(false);
    // The clickable flag decides about the click alone. The sprite still takes the press and the
    // release, so both calls answer true.
    EXPECT_TRUE(manager->OnMouseDown(TPoint(250, 10)));
    EXPECT_TRUE(manager->OnMouseUp(TPoint(250, 10)));
    EXPECT_EQ(Take(), (SceneLog{"b down 50,10", "b up 50,10"}))
        << "no click on a sprite that is not clickable";
}

// The mouse-down goes to the sprite of the last hit test, not to the one
// under the pressed point; with none, nothing is pressed.
TEST_F(SpriteManager, TheMouseDownGoesToTheLastHitSprite) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0);
    manager->AddObject(a);
    // The point is inside the box, but no update has looked for a sprite yet, so the press has no
    // target.
    EXPECT_FALSE(manager->OnMouseDown(TPoint(10, 10))) << "no hit test yet";
    EXPECT_FALSE(manager->GetPressedSprite());
    manager->OnMouseMove(TPoint(10, 10));
    Tick();
    Take();
    // The press makes no hit test of its own. The point is far outside the 100 x 100 box, yet the
    // sprite gets it, so a sprite can receive press coordinates beyond its bounds.
    EXPECT_TRUE(manager->OnMouseDown(TPoint(500, 500)));
    EXPECT_EQ(Take(), (SceneLog{"a down 500,500"}));
}

// Two overlapping roots of one sprite layer: after the first Draw the one
// lower on the screen is drawn later and hit first; the sprite layer comes
// before y.
TEST_F(SpriteManager, RootsAreDrawnAndHitInDepthOrder) {
    boost::shared_ptr<BoxSprite> low = Box("low", 0, 50), high = Box("high", 0, 0), back = Box("back", 0, 80);
    back->SetSpriteLayer(-1);
    manager->AddObject(low);
    manager->AddObject(high);
    manager->AddObject(back);
    // The boxes cover y 50 to 150, 0 to 100 and 80 to 180, so y = 85 lies in all three and the
    // order of the search alone decides which is hit.
    manager->OnMouseMove(TPoint(10, 85));
    Tick();
    EXPECT_EQ(manager->GetHoverSprite(), back) << "before sorting, the last added is tried first";
    Take();

    manager->Draw();
    // Layer -1 comes first in spite of its y of 80, then layer 0 follows by y: 0 before 50.
    EXPECT_EQ(Take(), (SceneLog{"back draw", "high draw", "low draw"}));
    // Drawing has sorted the list, but the hover changes at a hit test, so another move asks for
    // one. The point still lies in all three boxes, and the sprite drawn last is now tried first.
    manager->OnMouseMove(TPoint(10, 86));
    Tick();
    EXPECT_EQ(manager->GetHoverSprite(), low);

    // Equal y keeps the list order (a stable sort).
    boost::shared_ptr<BoxSprite> twin = Box("twin", 0, 50);
    manager->AddObject(twin);
    manager->Draw();
    // The first three entries come from the update before the new sprite was added, because the
    // log was not taken in between: 86 - 50 = 36. The new sprite shares y = 50 and is drawn after
    // the one that was there before it.
    EXPECT_EQ(Take(), (SceneLog{"back leave", "low enter", "low move 10,36", "back draw", "high draw",
                                "low draw", "twin draw"}));
}

// Comparing layers by the sign of their difference fails at the extremes: INT_MIN - INT_MAX does
// not fit an int and would typically wrap to 1, which puts the lowest layer last. The first sprite
// has the larger y, 10 against 0, so each case where it comes first also shows that the layer
// outranks y.
TEST_F(SpriteManager, SortByDepthTakesTheLayerSignWithoutOverflow) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 10), b = Box("b", 0, 0);
    struct Case {
        int a, b;
        bool before;
    } cases[] = {
        {0, 1, true},
        {1, 0, false},
        {-5, 5, true},
        {INT_MIN, INT_MAX, true},
        {INT_MAX, INT_MIN, false},
        {INT_MAX, -1, false},
        {-2, INT_MAX, true},
    };
    for (const Case& c : cases) {
        a->SetSpriteLayer(c.a);
        b->SetSpriteLayer(c.b);
        EXPECT_EQ(VSpriteManager::SortByDepth(a, b), c.before) << c.a << " " << c.b;
    }
    a->SetSpriteLayer(3);
    b->SetSpriteLayer(3);
    EXPECT_FALSE(VSpriteManager::SortByDepth(a, b)) << "equal layers: the smaller y first";
    EXPECT_TRUE(VSpriteManager::SortByDepth(b, a));
    // A sprite must not come before itself: the standard sort algorithms need a strict ordering,
    // and a comparison that answers true for equal elements breaks them.
    EXPECT_FALSE(VSpriteManager::SortByDepth(a, a));
}

// An exclusive set holding one child: only that child takes input; a hit on
// anything else, its parent included, is dropped and the search goes on to
// the roots further down. With lock-down on and no exclusive sprite, no
// sprite takes input.
TEST_F(SpriteManager, ExclusiveSpritesAndLockDownRestrictInput) {
    boost::shared_ptr<BoxSprite> under = Box("under", 0, 0, 300, 300);
    boost::shared_ptr<BoxSprite> parent = Box("parent", 0, 0, 200, 200);
    boost::shared_ptr<BoxSprite> child = Box("child", 10, 10, 20, 20);
    parent->AddChild(child);
    manager->AddObject(under);
    manager->AddObject(parent);

    // The child covers 10 to 30 on both axes inside its parent at the origin, so this point hits
    // all three sprites. The child becomes the hover sprite, while the trace sprite is the root of
    // the tree that was hit.
    manager->OnMouseMove(TPoint(15, 15));
    Tick();
    EXPECT_EQ(manager->GetHoverSprite(), child);
    EXPECT_EQ(manager->GetTraceSprite(), parent);

    // Changing the exclusive set makes a hit test due by itself, so that a sprite which may no
    // longer take input loses the hover even if the pointer rests.
    manager->AddExclusiveSprite(child);
    EXPECT_TRUE(manager->IsMouseRecalcDue());
    EXPECT_TRUE(manager->IsValidSprite(child));
    EXPECT_FALSE(manager->IsValidSprite(parent)) << "parents are not included";
    // This point is inside both large boxes but outside the child, the one sprite still allowed.
    manager->OnMouseMove(TPoint(100, 100));
    Tick();
    EXPECT_EQ(manager->GetHoverSprite(), boost::shared_ptr<VSprite>()) << "parent and under are dropped";
    manager->ClearExclusiveSprites();
    manager->AddExclusiveSprite(under);
    // No move was sent since the set changed. The update tests the old point (100,100) again,
    // drops the hit on the upper root and reaches the one below it.
    Tick();
    EXPECT_EQ(manager->GetHoverSprite(), under) << "the search went on past the parent";

    manager->ClearExclusiveSprites();
    manager->SetLockDown(true);
    EXPECT_FALSE(manager->IsValidSprite(under));
    EXPECT_FALSE(manager->IsValidSprite(boost::shared_ptr<VSprite>()));
    manager->OnMouseMove(TPoint(15, 15));
    Tick();
    EXPECT_FALSE(manager->GetHoverSprite());
    // The hit test under lock-down has cleared the hover sprite, so a press finds nothing to go
    // to.
    EXPECT_FALSE(manager->OnMouseDown(TPoint(15, 15)));

    // A press made before the restriction loses its mouse-up.
    manager->SetLockDown(false);
    manager->OnMouseMove(TPoint(15, 15));
    Tick();
    ASSERT_TRUE(manager->OnMouseDown(TPoint(15, 15)));
    // The child is pressed at this moment, and the new set does not contain it. The release is
    // then withheld from it, but the press is still cleared, so no sprite stays stuck as pressed.
    manager->AddExclusiveSprite(under);
    Take();
    EXPECT_FALSE(manager->OnMouseUp(TPoint(15, 15)));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager->GetPressedSprite());
}

// Removing the hover sprite's root sends nothing at once; the next update's
// hit test finds another sprite and sends the leave to the removed one.
TEST_F(SpriteManager, RemovingTheHoverRootLeavesItAtTheNextHitTest) {
    boost::shared_ptr<BoxSprite> under = Box("under", 0, 0), top = Box("top", 0, 0);
    manager->AddObject(under);
    manager->AddObject(top);
    manager->OnMouseMove(TPoint(5, 5));
    Tick();
    ASSERT_EQ(manager->GetHoverSprite(), top);
    Take();

    // The sprite loses its manager at once, while the leave waits. No mouse move follows, so it is
    // the removal that makes the next update test the resting pointer again.
    manager->RemoveObject(top);
    EXPECT_FALSE(top->GetManager());
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(Take(), (SceneLog{"top leave", "under enter", "under move 5,5"}));

    // Empty pointers are ignored by both calls: the count stays at the one remaining root.
    manager->RemoveObject(boost::shared_ptr<VSprite>());
    manager->AddObject(boost::shared_ptr<VSprite>());
    EXPECT_EQ(manager->GetObjects().size(), 1u);
    // Unlike the removal of a single root, this clears the hover sprite immediately, so the next
    // update has no one to send a leave to.
    manager->RemoveAllObjects();
    EXPECT_TRUE(manager->GetObjects().empty());
    EXPECT_FALSE(manager->GetHoverSprite());
    EXPECT_FALSE(under->GetManager());
    Tick();
    EXPECT_TRUE(log.empty()) << "nobody is told";
}

TEST_F(SpriteManager, TheHoverTimeGrowsWithTheSceneClock) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0), b = Box("b", 200, 0);
    manager->AddObject(a);
    manager->AddObject(b);
    manager->OnMouseMove(TPoint(5, 5));
    Tick();
    EXPECT_EQ(a->hovers, 1);
    EXPECT_EQ(a->lastHover, 0u) << "the manager's first update has no elapsed time";
    // The pointer rests, yet each update reports the hover again with the time summed so far: 0,
    // then 30, then 30 + 16 = 46.
    Tick(30);
    EXPECT_EQ(a->lastHover, 30u);
    Tick(16);
    EXPECT_EQ(a->lastHover, 46u);
    manager->OnMouseMove(TPoint(205, 5));
    // The hit test comes before the time is added, so the new hover sprite starts at zero and gets
    // this update's 20 ms in its first call. The old one keeps its three calls, one for each
    // update spent over it.
    Tick(20);
    EXPECT_EQ(b->lastHover, 20u) << "restarted for the new hover sprite";
    EXPECT_EQ(a->hovers, 3);
}

TEST_F(SpriteManager, TheClockGoesToTheRootsAndResetsTheTimes) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0);
    manager->AddObject(a);
    env.Advance(100);
    // The 100 ms that passed earlier do not count, because the time is measured from this first
    // call. Later calls do not move that starting point, so the results add up: 40, then 40 + 5000
    // = 5040.
    EXPECT_EQ(manager->GetElapsed(), 0u) << "the first call records the time";
    env.Advance(40);
    EXPECT_EQ(manager->GetElapsed(), 40u);
    env.Advance(5000);
    EXPECT_EQ(manager->GetElapsed(), 5040u) << "no upper limit";

    TClock other;
    other.Start();
    manager->SetClock(&other);
    EXPECT_EQ(a->GetSpriteClock(), &other);
    env.Advance(10);
    // The first call after a clock change records a new starting point, so the 10 ms before it are
    // not reported and no difference between two unrelated clocks can appear.
    EXPECT_EQ(manager->GetElapsed(), 0u) << "times reset by the new clock";
    manager->SetClock(nullptr);
    EXPECT_EQ(a->GetSpriteClock(), &other) << "no clock leaves the roots' clocks";
    EXPECT_EQ(manager->GetElapsed(), 0u);
}

TEST_F(SpriteManager, FindAndWalkTheRoots) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0), b = Box("b", 0, 0), c = Box("c", 0, 0);
    boost::shared_ptr<BoxSprite> twin = Box("b", 0, 0);
    a->AddChild(b);
    manager->AddObject(a);
    manager->AddObject(c);
    manager->AddObject(twin);
    // Two sprites are named b, a child of the first root and the last root. The search goes
    // through a root's children before the next root, so the child is found.
    EXPECT_EQ(manager->FindSpriteByName("b"), b) << "the first root's tree first";
    EXPECT_FALSE(manager->FindSpriteByName("none"));

    // Records the names in the order of the walk. Answering false from Process ends the walk,
    // which happens once the name in stopAt has been recorded.
    struct Names : VSpriteSpider {
        std::vector<std::string> seen;
        std::string stopAt;
        bool Process(boost::shared_ptr<VSprite> sprite) override {
            seen.push_back(sprite->GetName().c_str());
            return seen.back() != stopAt;
        }
    };
    boost::shared_ptr<Names> spider = boost::static_pointer_cast<Names>((new Names)->GetRef());
    manager->ForEachSprite(spider, true);
    EXPECT_EQ(spider->seen, (std::vector<std::string>{"a", "b", "c", "b"}));
    spider->seen.clear();
    manager->ForEachSprite(spider, false);
    // With false as the second argument the children are skipped, so the b at the end is the root
    // of that name.
    EXPECT_EQ(spider->seen, (std::vector<std::string>{"a", "c", "b"}));
    spider->seen.clear();
    spider->stopAt = "b";
    manager->ForEachSprite(spider, true);
    EXPECT_EQ(spider->seen, (std::vector<std::string>{"a", "b"})) << "a child's stop ends the walk";
    // An empty spider must be tolerated; the check is that the call returns.
    manager->ForEachSprite(boost::shared_ptr<VSpriteSpider>(), true);
}

// Counts its updates and remembers the pause flag it was given. The base class still does its own
// work, but its answer is replaced by keep, so a test decides whether the manager goes on updating
// the effect.
class CountingEffect : public VSpriteEffect {
public:
    static boost::shared_ptr<CountingEffect> Make(bool keep = true) {
        boost::shared_ptr<CountingEffect> e =
            boost::static_pointer_cast<CountingEffect>((new CountingEffect)->GetRef());
        e->keep = keep;
        return e;
    }
    CountingEffect() : VSpriteEffect(false) {}
    bool OnUpdate(bool paused) override {
        ++updates;
        lastPaused = paused;
        VSpriteEffect::OnUpdate(paused);
        return keep;
    }
    int updates = 0;
    bool keep = true;
    bool lastPaused = false;
};

TEST_F(SpriteManager, GlobalEffectsReachEveryRootOnce) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0), b = Box("b", 0, 0);
    manager->AddObject(a);
    boost::shared_ptr<CountingEffect> glow = CountingEffect::Make();
    manager->AddGlobalEffect(glow);
    manager->AddGlobalEffect(glow);
    manager->AddGlobalEffect(boost::shared_ptr<VSpriteEffect>());
    // A root added after the global effect receives it as well. Adding the effect twice before did
    // not attach it twice, so two roots give a use count of 2.
    manager->AddObject(b);
    EXPECT_EQ(glow->GetUseCount(), 2) << "once per root";
    EXPECT_TRUE(a->HasEffect(glow));
    EXPECT_TRUE(b->HasEffect(glow));
    EXPECT_EQ(manager->GetGlobalEffects().size(), 1u);

    manager->SoftPause(true);
    Tick();
    EXPECT_EQ(glow->updates, 1);
    EXPECT_TRUE(glow->lastPaused) << "the soft pause reaches the effects";
    // Stopping takes the effect off the global list at the next update. It stays among the updated
    // effects, since the roots still hold it and its update goes on answering true.
    glow->Stop();
    Tick();
    EXPECT_TRUE(manager->GetGlobalEffects().empty()) << "no longer in progress";
    EXPECT_EQ(manager->GetEffects().count(glow), 1u) << "still updated";
}

// Effects leave the update set when they should be deleted (without being
// updated) or when their update answers false.
TEST_F(SpriteManager, EffectsLeaveTheUpdatesWhenDoneOrUnheld) {
    boost::shared_ptr<BoxSprite> a = Box("a", 0, 0);
    manager->AddObject(a);
    // One effect for each outcome: held by a sprite and kept, held but finished after one update,
    // and held by no sprite at all.
    boost::shared_ptr<CountingEffect> held = CountingEffect::Make(), done = CountingEffect::Make(false),
                                      loose = CountingEffect::Make();
    a->AddEffect(held);
    a->AddEffect(done);
    manager->AddEffect(loose);
    manager->AddEffect(loose);
    manager->AddEffect(boost::shared_ptr<VSpriteEffect>());
    EXPECT_EQ(manager->GetEffects().size(), 4u);
    Tick();
    EXPECT_EQ(loose->updates, 0) << "held by no sprite: dropped unupdated";
    EXPECT_EQ(done->updates, 1);
    EXPECT_EQ(held->updates, 1);
    EXPECT_EQ(manager->GetEffects().size(), 1u);
    EXPECT_TRUE(a->HasEffect(done)) << "the sprite still holds it";
}

TEST_F(SpriteManager, ResetAndTheDebugOverlay) {
    boost::shared_ptr<BoxSprite> root = Box("machine", 0, 0, 200, 200);
    boost::shared_ptr<BoxSprite> part = Box("lever", 10, 10, 20, 20);
    root->AddChild(part);
    manager->AddObject(root);
    EXPECT_STREQ(manager->GetDebugText().c_str(), "");

    // Control is modifier value 2; other modifiers and keys do nothing; the
    // key is never consumed.
    EXPECT_FALSE(manager->OnKeyDown('s', 1));
    EXPECT_FALSE(manager->OnKeyDown('x', 2));
    EXPECT_EQ(manager->GetDebugFlags(), 0u);
    // The letter works in either case, as the lower-case presses further down show.
    EXPECT_FALSE(manager->OnKeyDown('S', 2));
    manager->OnMouseMove(TPoint(120, 48));
    // The coordinates follow the move at once. The trace line is absent because no hit test has
    // found a sprite yet; it appears after the update below.
    EXPECT_STREQ(manager->GetDebugText().c_str(), "x: 120\ny: 48\n");
    manager->OnMouseMove(TPoint(15, 15));
    Tick();
    EXPECT_STREQ(manager->GetDebugText().c_str(), "x: 15\ny: 15\n\nTraceSprite: machine");

    // Modifier 3 contains the bit of value 2, so Control is recognised together with another
    // modifier. The flags then hold both overlays: 1 + 2 = 3.
    EXPECT_FALSE(manager->OnKeyDown('t', 3));
    EXPECT_EQ(manager->GetDebugFlags(), 3u);
    EXPECT_STREQ(manager->GetDebugText().c_str(), "x: 15\ny: 15\n\nTraceSprite: machine")
        << "the pointer text replaces the status";
    // The same key switches its overlay off again, which uncovers the asset status that the
    // pointer text was hiding.
    manager->OnKeyDown('s', 2);
    EXPECT_STREQ(manager->GetDebugText().c_str(), VAssetManager::GetInstance()->GetStatus(true).c_str());
    manager->OnKeyDown('T', 2);
    EXPECT_EQ(manager->GetDebugFlags(), 0u);

    // Switches a flag and the pause on first, so that the reset has something to clear.
    manager->OnKeyDown('s', 2);
    manager->SoftPause(true);
    manager->Reset();
    EXPECT_EQ(manager->GetDebugFlags(), 0u);
    EXPECT_FALSE(manager->IsSoftPaused());
    EXPECT_EQ(manager->GetMousePosition(), TPoint(-10000, -10000));
    EXPECT_TRUE(manager->IsMouseRecalcDue());
    EXPECT_EQ(manager->GetHoverTime(), 0u);
    Take();
    Tick();
    // The reset moves the pointer far off every sprite but does not drop the hover sprite itself.
    // The hit test it asks for then sends the leave, so the child is not left believing it is
    // hovered.
    EXPECT_EQ(Take(), (SceneLog{"lever leave"})) << "the pointer is nowhere after a reset";

    boost::shared_ptr<VSpriteManager> fresh = VSpriteManager::Create();
    // A new manager has no hit test due, in contrast to one that was reset.
    EXPECT_FALSE(fresh->IsMouseRecalcDue());
    EXPECT_FALSE(fresh->IsLockedDown());
    EXPECT_FALSE(fresh->GetParentWindow()) << "no window system";
}

}  // namespace
