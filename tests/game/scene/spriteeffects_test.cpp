// The six sprite effects on the effects' own clocks (a hand-driven platform
// timer), in a scene whose sprites note how they are drawn: fade with delay,
// glow rise and fall, hover glow, move with delay and acceleration, the
// wipe's clip rectangle, nested tints, and durations of 0.
#include <gtest/gtest.h>

#include <cmath>

#include "game/scene/valphaeffect.h"
#include "game/scene/vgloweffect.h"
#include "game/scene/vhoverglow.h"
#include "game/scene/vspritemanager.h"
#include "game/scene/vspritemove.h"
#include "game/scene/vtinteffect.h"
#include "game/scene/vwipeeffect.h"
#include "tests/game/scene/spritemanagerfixture.h"

namespace {

// Holds a scene with one box of 100 by 50 at (100, 200), so it covers (100, 200) to (200, 250) of
// an 800 by 600 screen. A test attaches effects to the box, moves the time on with Run and then
// looks at the effect's own values and at the box's draws list, which keeps the spec, depth, clip
// and tint of each drawing.
class SpriteEffects : public ::testing::Test {
protected:
    void SetUp() override {
        manager = VSpriteManager::Create();
        manager->SetClock(&env.clock);
        sprite = BoxSprite::Make(nullptr, "box", 100, 50);
        sprite->SetPosition(TVec2(100, 200));
        manager->AddObject(sprite);
    }
    // Frames of 10 ms (update, then drawing) until `ms` have passed.
    void Run(unsigned ms) {
        // The step is fixed, and expected values below count on it: an effect's first update often
        // just starts its time, so ten milliseconds are lost there. Times that are not a multiple
        // of 10 round up. Updating comes before drawing because some effects finish at the drawing
        // after their last step.
        for (unsigned t = 0; t < ms; t += 10) {
            env.Advance(10);
            manager->UpdateObjects();
            manager->Draw();
        }
    }
    // Not the same as being alive: an effect can already be destroyed and still be attached until
    // the next update removes it. That is why several tests run one more frame before asking.
    bool Attached(const boost::shared_ptr<VSpriteEffect>& effect) {
        return sprite->GetEffects().count(effect->GetId()) != 0;
    }

    // Declared first, so it is destroyed last: the manager and the sprite let go of their objects
    // before the renderer and the platform are shut down.
    SceneTestEnv env;
    boost::shared_ptr<VSpriteManager> manager;
    boost::shared_ptr<BoxSprite> sprite;
};

TEST_F(SpriteEffects, AFadeInWaitsForItsDelayThenReachesItsAmount) {
    // The arguments are fading in, an amount of 1, 500 ms, a start of -1 and a delay of 200 ms. A
    // negative start means the natural one, 0 for fading in and 1 for fading out.
    boost::shared_ptr<VAlphaEffect> fade = VAlphaEffect::Create(true, 1.0f, 500, -1.0f, 200);
    sprite->AddEffect(fade);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.0f) << "the start alpha at once";
    Run(190);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(sprite->draws.back().spec.mAlpha, 0.0f);
    Run(260);  // 450 ms: about 250 ms into the fade
    EXPECT_NEAR(fade->GetAlpha(), 0.5f, 0.05f);
    // One frame changes the alpha by 10 / 500 = 0.02, so the tolerance is just one frame's step.
    EXPECT_NEAR(sprite->GetAlpha(), fade->GetAlpha(), 0.021f) << "one update behind at most";
    EXPECT_TRUE(fade->InProgress());
    // The fade needs 200 + 500 = 700 ms; the three frames beyond that leave room for the first
    // update and for the drawing that destroys it.
    Run(280);  // 730 ms
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f);
    EXPECT_FALSE(fade->InProgress());
    EXPECT_TRUE(fade->IsDestroyed()) << "at the drawing after the last step";
    Run(10);
    EXPECT_FALSE(Attached(fade));
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f) << "the last alpha stays";
}

TEST_F(SpriteEffects, AFadeOutStartsOpaqueAndFadesByItsAmount) {
    // The amount sets the speed, not the end: 0.5 per 100 ms from 1.0 gives about 0.5 after 100
    // ms, a little more for the frame lost at the start, and the fade goes on to 0 after about 200
    // ms.
    boost::shared_ptr<VAlphaEffect> fade = VAlphaEffect::Create(false, 0.5f, 100, -1.0f, 0);
    sprite->AddEffect(fade);
    EXPECT_FLOAT_EQ(sprite->GetAlpha(), 1.0f);
    Run(100);
    EXPECT_NEAR(fade->GetAlpha(), 0.55f, 0.06f) << "amount per duration";
    Run(200);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.0f);
    EXPECT_TRUE(fade->IsDestroyed());

    boost::shared_ptr<VAlphaEffect> from = VAlphaEffect::Create(true, 0.8f, 100, 0.5f, 0);
    EXPECT_FLOAT_EQ(from->GetAlpha(), 0.5f) << "an explicit start";
}

// Period 400, count 1: rises for 400 ms, then falls at the same speed
// and is destroyed; it draws the sprite once more, alone and additively.
TEST_F(SpriteEffects, AGlowRisesForOnePeriodThenFadesOut) {
    boost::shared_ptr<VGlowEffect> glow = VGlowEffect::Create(0.8f, 400, 1.0f, 0.0f);
    sprite->AddEffect(glow);
    // 210 ms are 200 ms of glow time, half of the 400 ms rise to 0.8, hence 0.4.
    Run(210);
    EXPECT_NEAR(glow->GetIntensity(), 0.4f, 0.03f);
    ASSERT_GE(sprite->draws.size(), 2u);
    // The last two drawings belong to the same frame: the sprite's own first, then the glow's
    // extra one on top.
    const BoxSprite::DrawCall& own = sprite->draws[sprite->draws.size() - 2];
    const BoxSprite::DrawCall& extra = sprite->draws.back();
    EXPECT_EQ(own.depth, 0);
    EXPECT_EQ(extra.depth, 0);
    EXPECT_EQ(extra.spec.mBlendMode, 2);
    EXPECT_FLOAT_EQ(extra.spec.mAlpha, glow->GetIntensity());
    EXPECT_FLOAT_EQ(extra.spec.mMatrix.m[2].x, 100.0f) << "where the sprite stands";

    Run(200);  // 410 ms: 400 ms of glow time (the first update starts it)
    EXPECT_TRUE(glow->InProgress()) << "exactly one period is not past the count";
    EXPECT_NEAR(glow->GetIntensity(), 0.8f, 0.001f);
    Run(10);
    EXPECT_FALSE(glow->InProgress());
    EXPECT_NEAR(glow->GetIntensity(), 0.8f, 0.001f) << "unchanged in the update that stops it";
    // Falling at 0.8 per 400 ms takes 0.4 off in 200 ms. The remaining 0.4 needs another 200, and
    // the 230 ms below leave frames over for destroying the effect and detaching it from both the
    // sprite and the manager.
    Run(200);
    EXPECT_NEAR(glow->GetIntensity(), 0.4f, 0.001f) << "falls at the rising speed";
    EXPECT_FALSE(glow->IsDestroyed());
    Run(230);
    EXPECT_TRUE(glow->IsDestroyed());
    EXPECT_FALSE(Attached(glow));
    EXPECT_EQ(manager->GetEffects().count(glow), 0u);
}

TEST_F(SpriteEffects, AnEndlessGlowPulsesUntilStopped) {
    // A count of 0 means no end. With a period of 100, 150 ms on the clock are about 140 of glow
    // time, 40 into the fall, so 0.6; another 100 ms put it 40 into the next rise, so 0.4.
    boost::shared_ptr<VGlowEffect> glow = VGlowEffect::Create(1.0f, 100, 0.0f, 0.0f);
    sprite->AddEffect(glow);
    Run(150);
    EXPECT_NEAR(glow->GetIntensity(), 0.6f, 0.11f) << "falling in the second period";
    Run(100);
    EXPECT_NEAR(glow->GetIntensity(), 0.4f, 0.11f) << "rising in the third";
    EXPECT_TRUE(glow->InProgress());
    glow->Stop();
    Run(150);
    EXPECT_TRUE(glow->IsDestroyed());

    // Acceleration: each frame of e ms counts e + trunc(a / 2 * e * e).
    boost::shared_ptr<VGlowEffect> fast = VGlowEffect::Create(1.0f, 1000, 0.0f, 0.1f);
    sprite->AddEffect(fast);
    Run(10);  // the first update only starts the count
    const uint32_t before = fast->GetAccumulated();
    // With 0.1 and a frame of 10 ms the extra is 0.1 / 2 * 10 * 10 = 5, so the count grows by 15.
    Run(10);
    EXPECT_EQ(fast->GetAccumulated() - before, 15u);
}

// Peak 1: an enter makes it reach 1 in 100 ms; a leave after 30 ms still
// lets it reach 1, then it falls.
TEST_F(SpriteEffects, AHoverGlowRisesFullyThenFallsAfterTheLeave) {
    boost::shared_ptr<VHoverGlow> glow = VHoverGlow::Create(1.0f, false, true, false);
    sprite->AddEffect(glow);
    ASSERT_TRUE(glow->GetListener());
    Run(20);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 0.0f);

    // The point lies inside the box. The move goes through the manager, as real input does, and
    // reaches the glow by the listener it put on the sprite.
    manager->OnMouseMove(TPoint(150, 220));
    Run(10);
    EXPECT_TRUE(glow->IsHovering());
    Run(30);
    manager->OnMouseMove(TPoint(700, 500));
    Run(10);
    // The leave is heard, but the rise goes on: the frames since the enter are 1 + 3 + 1, each
    // adding 10 / 100, which makes 0.5.
    EXPECT_FALSE(glow->IsHovering());
    EXPECT_TRUE(glow->IsRising());
    EXPECT_NEAR(glow->GetIntensity(), 0.5f, 0.001f) << "10 ms of rise in each of five frames";
    Run(50);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 1.0f) << "the whole rise";
    EXPECT_FALSE(glow->IsRising());

    // Cleared so that the count below covers a single frame.
    sprite->draws.clear();
    Run(10);
    EXPECT_NEAR(glow->GetIntensity(), 0.9f, 0.001f) << "then the fall";
    ASSERT_EQ(sprite->draws.size(), 5u) << "own frame and four glows";
    // The extra glows are shifted half a pixel to either side of the sprite's own x of 100.
    EXPECT_FLOAT_EQ(sprite->draws[1].spec.mMatrix.m[2].x, 99.5f);
    EXPECT_FLOAT_EQ(sprite->draws[1].spec.mMatrix.m[2].y, 200.0f) << "no vertical spread";
    EXPECT_FLOAT_EQ(sprite->draws[3].spec.mMatrix.m[2].x, 100.5f);
    EXPECT_EQ(sprite->draws[4].spec.mBlendMode, 2);
    Run(100);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 0.0f);
    EXPECT_FALSE(glow->IsDestroyed()) << "runs until stopped";

    // Hovering keeps the peak; Stop lets it fall and go.
    manager->OnMouseMove(TPoint(150, 220));
    // The rise takes 100 ms, so the second half of this run shows that the glow holds its peak
    // while the pointer stays.
    Run(200);
    EXPECT_FLOAT_EQ(glow->GetIntensity(), 1.0f);
    // The pointer is still over the sprite, so stopping must win over hovering. The fall takes 100
    // ms: half is gone after 50, and the 70 ms that follow carry it past the end.
    glow->Stop();
    Run(50);
    EXPECT_NEAR(glow->GetIntensity(), 0.5f, 0.11f);
    Run(70);
    EXPECT_TRUE(glow->IsDestroyed());
    Run(10);
    EXPECT_FALSE(Attached(glow));
    EXPECT_EQ(sprite->GetListeners().count(glow->GetListener()), 0u) << "its listener left with it";
}

TEST_F(SpriteEffects, ARecursiveHoverGlowListensOnItsFirstSpriteOnly) {
    boost::shared_ptr<BoxSprite> child = BoxSprite::Make(nullptr, "child", 10, 10);
    sprite->AddChild(child);
    boost::shared_ptr<VHoverGlow> glow = VHoverGlow::Create(1.0f, true, false, false);
    sprite->AddEffect(glow);
    Run(10);
    // The glow is in use on the box and its child, but its listener sits on the box alone.
    EXPECT_EQ(glow->GetUseCount(), 2);
    EXPECT_EQ(sprite->GetListeners().count(glow->GetListener()), 1u);
    EXPECT_TRUE(child->GetListeners().empty());
}

// Acceleration 0, 1000 ms: halfway at 500 ms; with a delay of 300 it has
// not started at 300 ms; it ends exactly on the target.
TEST_F(SpriteEffects, AMoveFollowsItsCurveAfterTheDelay) {
    struct Case {
        float acceleration;
        unsigned delay;
        unsigned at;
        float progress;
    } cases[] = {
        {0.0f, 0, 500, 0.5f},  {0.0f, 300, 300, 0.0f}, {0.0f, 300, 800, 0.5f},
        {2.0f, 0, 500, 0.25f}, {-2.0f, 0, 500, 0.75f}, {-4.0f, 0, 500, 1.0f},
    };
    // With t as the share of the duration passed, the rows fit t + a / 2 * (t * t - t). At t = 0.5
    // an acceleration of 2 gives 0.5 - 0.25 = 0.25, -2 gives 0.75 and -4 already 1. The delay is
    // taken off first: 800 ms with a delay of 300 is again 0.5.
    for (const Case& c : cases) {
        // The move before left the box at its target, so each case needs the start put back for
        // the expected positions to hold.
        sprite->SetPosition(TVec2(100, 200));
        boost::shared_ptr<VSpriteMove> move =
            VSpriteMove::Create(TVec2(300, 0), 1000, c.acceleration, c.delay);
        sprite->AddEffect(move);
        Run(10);  // the first update starts the move's time
        Run(c.at);
        EXPECT_NEAR(move->GetProgress(), c.progress, 0.02f)
            << c.acceleration << " " << c.delay << " " << c.at;
        EXPECT_NEAR(sprite->GetPosition().x, 100 + 200 * move->GetProgress(), 0.01f);
        EXPECT_NEAR(sprite->GetPosition().y, 200 - 200 * move->GetProgress(), 0.01f);
        // Long enough for the slowest case, which needs 300 + 1000 ms. The comparison after it is
        // exact on purpose: the last step has to land on the target itself, not on a sum with
        // rounding left in it.
        Run(1500);
        EXPECT_EQ(sprite->GetPosition().x, 300.0f);
        EXPECT_EQ(sprite->GetPosition().y, 0.0f);
        EXPECT_TRUE(move->IsDestroyed());
    }
}

TEST_F(SpriteEffects, AMoveKeepsAStartPerSprite) {
    boost::shared_ptr<BoxSprite> other = BoxSprite::Make(nullptr, "other", 10, 10);
    other->SetPosition(TVec2(0, 0));
    manager->AddObject(other);
    boost::shared_ptr<VSpriteMove> move = VSpriteMove::Create(TVec2(200, 100), 100, 0.0f, 0);
    // One effect on two sprites shares a single progress, while each sprite goes from where it
    // stood. At 0.5 the box would be at x = 150 and the other at 100. With one common start they
    // would jump together.
    sprite->AddEffect(move);
    other->AddEffect(move);
    Run(10);
    Run(50);
    const float p = move->GetProgress();
    EXPECT_NEAR(sprite->GetPosition().x, 100 + 100 * p, 0.01f);
    EXPECT_NEAR(other->GetPosition().x, 200 * p, 0.01f);
}

// Direction 2 without reveal at progress 0.5 shows the right half only;
// every direction moves its edge within the clip it found.
TEST_F(SpriteEffects, AWipeClipsItsSpriteByDirectionAndReveal) {
    const TRect box(100, 200, 200, 250);  // w 100, h 50
    const TURect screen(0, 0, 800, 600);
    struct Case {
        VWipeEffect::eWipeDirection direction;
        bool reveal;
        TURect clip;
    } cases[] = {
        {VWipeEffect::kWipeDown, false, TURect(0, 225, 800, 600)},
        {VWipeEffect::kWipeDown, true, TURect(0, 0, 800, 225)},
        {VWipeEffect::kWipeUp, false, TURect(0, 0, 800, 225)},
        {VWipeEffect::kWipeUp, true, TURect(0, 225, 800, 600)},
        {VWipeEffect::kWipeRight, false, TURect(150, 0, 800, 600)},
        {VWipeEffect::kWipeRight, true, TURect(0, 0, 150, 600)},
        {VWipeEffect::kWipeLeft, false, TURect(0, 0, 150, 600)},
        {VWipeEffect::kWipeLeft, true, TURect(150, 0, 800, 600)},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VWipeEffect> wipe = VWipeEffect::Create(c.direction, c.reveal, 1000);
        // Halfway the edge is at x = 100 + 50 = 150 or y = 200 + 25 = 225. For a direction,
        // revealing and hiding keep opposite sides of that edge. Just the one side moves; the
        // others stay those of the screen, so the clip is not cut down to the box.
        wipe->SetProgress(0.5f);
        const TURect clip = wipe->ClipFor(box, screen);
        EXPECT_EQ(clip.left, c.clip.left) << c.direction << c.reveal;
        EXPECT_EQ(clip.top, c.clip.top) << c.direction << c.reveal;
        EXPECT_EQ(clip.right, c.clip.right) << c.direction << c.reveal;
        EXPECT_EQ(clip.bottom, c.clip.bottom) << c.direction << c.reveal;
    }
    // Within the clip it found; a sprite beyond it gives an empty clip, and
    // a sprite off the screen's left edge no wrapped-round edge.
    boost::shared_ptr<VWipeEffect> wipe = VWipeEffect::Create(VWipeEffect::kWipeRight, true, 1000);
    wipe->SetProgress(0.5f);
    // The edge would be at 150, right of the clip already in force, so it is held at 140 and the
    // clip is not widened.
    TURect inner = wipe->ClipFor(box, TURect(120, 210, 140, 240));
    EXPECT_EQ(inner.left, 120u);
    EXPECT_EQ(inner.right, 140u);
    // The edge falls at x = -200. The clip's sides are unsigned, so it has to be held at 0 before
    // the conversion; otherwise it would become a huge number and show everything.
    TURect off = wipe->ClipFor(TRect(-300, 0, -100, 50), screen);
    EXPECT_EQ(off.left, 0u);
    EXPECT_EQ(off.right, 0u) << "nothing of it shows";
}

TEST_F(SpriteEffects, AWipeNarrowsTheRenderersClipAroundTheSubtree) {
    // Gives the renderer a known clip, since the wipe narrows whatever it finds and the end of the
    // test expects exactly this back.
    TRenderer::GetInstance()->SetClippingRectangle(TURect(0, 0, 800, 600));
    boost::shared_ptr<VWipeEffect> wipe = VWipeEffect::Create(VWipeEffect::kWipeRight, false, 200);
    sprite->AddEffect(wipe);
    Run(10);
    Run(100);
    const BoxSprite::DrawCall& drawn = sprite->draws.back();
    // The edge is cut to whole pixels, as in the clip: a progress of 0.5 gives 150.
    const unsigned expected = 100 + static_cast<unsigned>(100 * wipe->GetProgress());
    EXPECT_NEAR(wipe->GetProgress(), 0.5f, 0.06f);
    EXPECT_EQ(drawn.clip.left, expected) << "the left part is wiped away";
    EXPECT_EQ(drawn.clip.right, 800u);
    TURect after = TRenderer::GetInstance()->GetClippingRectangle();
    EXPECT_EQ(after.left, 0u) << "restored after the subtree";
    EXPECT_EQ(after.right, 800u);
    EXPECT_TRUE(sprite->IsVisible());
    // Passes the 200 ms. A wipe that hides must leave the sprite invisible when it goes, or the
    // sprite would reappear whole once its clip is gone.
    Run(120);
    EXPECT_TRUE(wipe->IsDestroyed());
    EXPECT_FALSE(sprite->IsVisible()) << "wiped away";
}

// A scene in a window away from the screen's corner: the sprite's
// rectangle is in the window's coordinates, the clip in the screen's.
TEST_F(SpriteEffects, AWipeInAnOffsetWindowClipsInScreenPixels) {
    TRenderer* renderer = TRenderer::GetInstance();
    renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
    renderer->PushViewport(TRect(50, 40, 450, 340));
    boost::shared_ptr<VWipeEffect> wipe = VWipeEffect::Create(VWipeEffect::kWipeDown, false, 1000);
    sprite->AddEffect(wipe);
    wipe->SetProgress(0.5f);
    // Drawn directly and not through Run, so no update changes the progress set above and the
    // drawing happens inside the pushed viewport.
    sprite->DoDraw(*manager->GetDrawSpec(), -1);
    renderer->PopViewport();
    ASSERT_FALSE(sprite->draws.empty());
    // The box (100, 200)-(200, 250) of the window lies at (150, 240)-(250, 290).
    EXPECT_EQ(sprite->draws.back().clip.top, 265u);
    EXPECT_EQ(sprite->draws.back().clip.left, 0u);
    EXPECT_EQ(sprite->draws.back().clip.bottom, 600u);
}

// Two tints on one sprite: inside both the colours multiply; after both
// post-renders the sprite has its own tint again.
TEST_F(SpriteEffects, NestedTintsRestoreTheSpritesTint) {
    sprite->mDrawSpec.mTint = TColor(0.5f, 1.0f, 1.0f, 1.0f);
    // The arguments are the target intensity, the duration, the colour and the starting intensity.
    // Both tints start at their targets, so the frame below doesn't change their strength and the
    // colours can be worked out exactly.
    boost::shared_ptr<VTintEffect> red = VTintEffect::Create(1.0f, 100, TColor(1, 0, 0, 1), 1.0f);
    boost::shared_ptr<VTintEffect> grey = VTintEffect::Create(0.5f, 100, TColor(0, 0, 0, 1), 0.5f);
    sprite->AddEffect(red);
    sprite->AddEffect(grey);
    Run(10);
    ASSERT_FALSE(sprite->draws.empty());
    const TColor inside = sprite->draws.back().tint;
    // red: (1, 0, 0); grey over the old tint (0.5, 1, 1) at 0.5: (0.25, 0.5, 0.5), times red.
    EXPECT_FLOAT_EQ(inside.r, 0.25f);
    EXPECT_FLOAT_EQ(inside.g, 0.0f);
    EXPECT_FLOAT_EQ(inside.b, 0.0f);
    EXPECT_FLOAT_EQ(inside.a, 1.0f);
    EXPECT_FLOAT_EQ(sprite->mDrawSpec.mTint.r, 0.5f);
    EXPECT_FLOAT_EQ(sprite->mDrawSpec.mTint.g, 1.0f);
    EXPECT_FLOAT_EQ(sprite->mDrawSpec.mTint.b, 1.0f);
    // The count is shared by all tints, so it must be back at 0 once the drawing is over; a rest
    // would carry over into later drawings and tests.
    EXPECT_EQ(VTintEffect::mTintCount, 0);
}

TEST_F(SpriteEffects, ATintMovesToItsTargetAndAStoppedOneGoes) {
    boost::shared_ptr<VTintEffect> tint = VTintEffect::Create(0.6f, 100, TColor(0, 0, 1, 1), 0.0f);
    sprite->AddEffect(tint);
    Run(10);
    Run(50);
    // From 0 to 0.6 in 100 ms is 0.006 per ms, so 50 ms give 0.3.
    EXPECT_NEAR(tint->GetIntensity(), 0.3f, 0.01f);
    Run(100);
    EXPECT_FLOAT_EQ(tint->GetIntensity(), 0.6f) << "never past the target";
    // Sets the target and leaves the present value to travel there, this time downwards.
    // SetCurrentIntensity further down does the reverse: it jumps at once and keeps the target.
    tint->SetIntensity(0.2f);
    EXPECT_FLOAT_EQ(tint->GetTarget(), 0.2f);
    Run(50);
    EXPECT_GT(tint->GetIntensity(), 0.2f);
    EXPECT_LT(tint->GetIntensity(), 0.6f);
    Run(100);
    EXPECT_FLOAT_EQ(tint->GetIntensity(), 0.2f);

    tint->SetCurrentIntensity(0.9f);
    EXPECT_FLOAT_EQ(tint->GetIntensity(), 0.9f);
    EXPECT_FLOAT_EQ(tint->GetTarget(), 0.2f) << "the target stays";

    tint->Stop();
    Run(200);
    EXPECT_TRUE(tint->IsDestroyed());
    Run(10);
    EXPECT_FALSE(Attached(tint));
}

// A tint whose target is 0 still moves, and once stopped reaches 0 and is
// deleted (its rate does not vanish with the target).
TEST_F(SpriteEffects, ATintToZeroStillMovesAndGoesWhenStopped) {
    boost::shared_ptr<VTintEffect> tint = VTintEffect::Create(0.0f, 100, TColor(0, 0, 0, 1), 0.8f);
    sprite->AddEffect(tint);
    Run(10);
    Run(50);
    // From 0.8 to 0 in 100 ms, half the way is done after 50.
    EXPECT_NEAR(tint->GetIntensity(), 0.4f, 0.01f);
    tint->Stop();
    Run(100);
    EXPECT_TRUE(tint->IsDestroyed());
    EXPECT_EQ(manager->GetEffects().count(tint), 0u);
}

// Durations and periods of 0 count as 1 ms: no division by zero, no NaN.
TEST_F(SpriteEffects, ZeroDurationsCountAsOneMillisecond) {
    boost::shared_ptr<VAlphaEffect> fade = VAlphaEffect::Create(true, 1.0f, 0, -1.0f, 0);
    boost::shared_ptr<VGlowEffect> glow = VGlowEffect::Create(1.0f, 0, 0.0f, 0.0f);
    boost::shared_ptr<VWipeEffect> wipe = VWipeEffect::Create(VWipeEffect::kWipeDown, true, 0);
    boost::shared_ptr<VSpriteMove> move = VSpriteMove::Create(TVec2(5, 6), 0, 0.0f, 0);
    boost::shared_ptr<VTintEffect> tint = VTintEffect::Create(1.0f, 0, TColor(1, 1, 1, 1), 0.0f);
    // All five share the box and run together, so one that produced NaN could also spoil the
    // sprite's alpha or position, which are checked at the end.
    for (const boost::shared_ptr<VSpriteEffect>& e :
         std::vector<boost::shared_ptr<VSpriteEffect>>{fade, glow, wipe, move, tint}) {
        sprite->AddEffect(e);
    }
    Run(30);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 1.0f);
    EXPECT_FALSE(std::isnan(glow->GetIntensity()));
    // With a period of 1 ms and no end, the glow's value at a given frame says little, so just its
    // range is checked.
    EXPECT_GE(glow->GetIntensity(), 0.0f);
    EXPECT_LE(glow->GetIntensity(), 1.0f);
    EXPECT_FLOAT_EQ(wipe->GetProgress(), 1.0f);
    EXPECT_FLOAT_EQ(move->GetProgress(), 1.0f);
    EXPECT_EQ(sprite->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(tint->GetIntensity(), 1.0f);
    EXPECT_FALSE(std::isnan(sprite->GetAlpha()));
}

TEST(SpriteEffectFactories, EachClassMakesItsOwnKind) {
    // The effects are never attached here, but the environment still has to be made before them
    // and, being declared first, outlives them.
    SceneTestEnv env;
    boost::shared_ptr<VSpriteEffect> tint = VTintEffect::Create(1.0f, 10, TColor(1, 1, 1, 1), 0.0f);
    EXPECT_TRUE(tint->GetCast<VTintEffect>());
    EXPECT_FALSE(tint->GetCast<VGlowEffect>());
    // Tint and glow reach a sprite's children by default; fade, wipe and move do not, and a hover
    // glow takes it from its second argument.
    EXPECT_TRUE(tint->IsRecursive());
    EXPECT_TRUE(VGlowEffect::Create(1, 10, 0, 0)->IsRecursive());
    EXPECT_FALSE(VAlphaEffect::Create(true, 1, 10, 0, 0)->IsRecursive());
    EXPECT_FALSE(VWipeEffect::Create(VWipeEffect::kWipeUp, false, 10)->IsRecursive());
    EXPECT_FALSE(VSpriteMove::Create(TVec2(), 10, 0, 0)->IsRecursive());
    EXPECT_TRUE(VHoverGlow::Create(1, true, false, false)->IsRecursive());
    EXPECT_FALSE(VHoverGlow::Create(1, false, false, false)->IsRecursive());
    // An effect counts as in progress from its creation, before it is attached or updated.
    EXPECT_TRUE(tint->InProgress());
}

}  // namespace
