// The cursor window's size from its pictures and the cursor's place along
// the track.
#include "kit/gauge/rcursor.h"

#include <gtest/gtest.h>

#include "core/render/texture.h"
#include "core/sprite/sprite.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/support/builtwindows.h"

namespace {

class RCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.tree.Write("assets/track.png", MakeSolidPng(200, 20, 0x808080));
        env.tree.Write("assets/knob.png", MakeSolidPng(20, 30, 0xFFFFFF));
        env.tree.Scan();
    }
    RCursor* Make(const std::string& style) { return built.Build(new RCursor, style); }
    TWidgetEnv env;
    // Built from env, so it must be declared after it; members are destroyed in reverse order, so
    // it also goes first.
    TBuiltWindows built{env};
};

TEST_F(RCursorTest, TheWindowGrowsToHoldTheTrackAndTheCursorOnEitherSide) {
    RCursor* cursor = Make("{ w = 10, h = 10, background = 'track.png', cursor = 'knob.png' }");
    // The asked 10 by 10 gives way: 200 for the track plus 20 for the cursor on either side makes
    // 240, and the cursor, as the taller picture, gives 30.
    EXPECT_EQ(cursor->GetWindowWidth(), 240u);
    EXPECT_EQ(cursor->GetWindowHeight(), 30u);
    cursor->SetPos(0.5f);
    cursor->Draw();  // places the sprites (nothing is drawn outside a frame)
    // A reference into the sprite, so it shows each later Draw; the cursor is placed at 20 + pos *
    // 200, which is 120 for one half.
    const TMat3& knob = cursor->GetCursorSprite()->mDrawSpec.mMatrix;
    EXPECT_FLOAT_EQ(knob.m[2].x, 120.0f);
    EXPECT_FLOAT_EQ(knob.m[2].y, 15.0f);
    const TMat3& track = cursor->GetBackgroundSprite()->mDrawSpec.mMatrix;
    EXPECT_FLOAT_EQ(track.m[2].x, 120.0f) << "the track is centred";
    cursor->SetPos(0.0f);
    cursor->Draw();
    EXPECT_FLOAT_EQ(knob.m[2].x, 20.0f) << "on the track's left end";
    // SetPos itself limits the value to 1, before anything is drawn, so the cursor stops at 20 +
    // 200 = 220.
    cursor->SetPos(2.0f);
    EXPECT_FLOAT_EQ(cursor->GetPos(), 1.0f);
    cursor->Draw();
    EXPECT_FLOAT_EQ(knob.m[2].x, 220.0f) << "on its right end";
}

TEST_F(RCursorTest, ACursorWithoutATrackKeepsItsOwnSize) {
    RCursor* cursor = Make("{ w = 10, h = 10, cursor = 'knob.png' }");
    EXPECT_EQ(cursor->GetWindowWidth(), 20u);
    EXPECT_EQ(cursor->GetWindowHeight(), 30u);
    cursor->SetPos(0.5f);
    cursor->Draw();
    EXPECT_FLOAT_EQ(cursor->GetCursorSprite()->mDrawSpec.mMatrix.m[2].x, 0.0f)
        << "not placed without a track";

    // The pictures trade roles: a track 20 wide with a cursor 200 wide gives 200, not 20 + 2 * 200
    // = 420.
    RCursor* wideKnob = Make("{ w = 50, h = 10, background = 'knob.png', cursor = 'track.png' }");
    EXPECT_EQ(wideKnob->GetWindowWidth(), 200u) << "a cursor wider than the window gives its width";
}

}  // namespace
