// The dial's angle from the position and back, the registration point and
// the needle's transform.
#include "kit/gauge/kdial.h"

#include <cmath>

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/support/builtwindows.h"

namespace {

const float kPi = 3.14159265f;

// As the dials are built with the environment, env is declared first.
class KDialTest : public ::testing::Test {
protected:
    KDial* Make(const std::string& style) { return built.Build(new KDial, style); }
    TWidgetEnv env;
    TBuiltWindows built{env};
};

TEST_F(KDialTest, PositionsMapOntoTheAngleRange) {
    KDial* plain = Make("{ w = 100, h = 100 }");
    EXPECT_FLOAT_EQ(plain->GetMinRot(), 0.0f);
    EXPECT_FLOAT_EQ(plain->GetMaxRot(), KDial::KDIAL_DEFAULT_MAXROT);
    EXPECT_EQ(plain->GetCenterX(), -1337);
    EXPECT_EQ(plain->GetNeedleRegY(), -1337) << "no needle: the registration stays as given";

    KDial* dial = Make("{ w = 100, h = 100, minrot = 0, maxrot = 3.14159265 }");
    // The angle is minrot + position * (maxrot - minrot): half of pi here. Positions outside 0 to
    // 1 are clamped first, so -2 gives 0 and 7 gives pi.
    dial->SetPos(0.5f);
    EXPECT_NEAR(dial->GetAngle(), kPi / 2, 1e-6);
    EXPECT_NEAR(dial->GetPos(), 0.5f, 1e-6);
    dial->SetPos(-2.0f);
    EXPECT_FLOAT_EQ(dial->GetAngle(), 0.0f);
    dial->SetPos(7.0f);
    EXPECT_NEAR(dial->GetAngle(), kPi, 1e-6);

    KDial* offset = Make("{ minrot = -1, maxrot = 1, startpos = 0.75 }");
    // -1 + 0.75 * 2 = 0.5.
    EXPECT_FLOAT_EQ(offset->GetAngle(), 0.5f) << "startpos goes through SetPos";
    EXPECT_FLOAT_EQ(offset->GetPos(), 0.75f);

    KDial* flat = Make("{ minrot = 2, maxrot = 2 }");
    flat->SetPos(0.5f);
    // The position is worked out from the angle, and with equal limits that would be 0 / 0.
    EXPECT_FLOAT_EQ(flat->GetPos(), 0.0f) << "no range: 0, not NaN";
}

TEST_F(KDialTest, AnglesAreBroughtIntoOneTurn) {
    // 7 pi / 2 less one turn and -pi / 2 plus one turn are the same direction, 3 pi / 2. An angle
    // already within the turn is left alone, and NaN becomes 0.
    EXPECT_NEAR(KDial::NormalAngle(7 * kPi / 2), 3 * kPi / 2, 1e-5);
    EXPECT_NEAR(KDial::NormalAngle(-kPi / 2), 3 * kPi / 2, 1e-5);
    EXPECT_FLOAT_EQ(KDial::NormalAngle(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(KDial::NormalAngle(NAN), 0.0f);
}

TEST_F(KDialTest, TheNeedleTurnsAboutItsRegistrationPixel) {
    // A 10 x 40 needle turning about its pixel (5, 35), near its bottom.
    env.tree.Write("assets/needle.png", MakeSolidPng(10, 40, 0xFFFFFF));
    env.tree.Scan();
    KDial* dial = Make(
        "{ w = 100, h = 100, center_x = 50, center_y = 60, needle_regx = 5, needle_regy = 35, needle = "
        "'needle.png' "
        "}");
    // Half the picture's size is taken off: 5 - 10 / 2 = 0 and 35 - 40 / 2 = 15.
    EXPECT_EQ(dial->GetNeedleRegX(), 0) << "relative to the picture's middle";
    EXPECT_EQ(dial->GetNeedleRegY(), 15);
    // The needle's pixel (5, 35) is drawn at picture-local (0, 15).
    const struct {
        float position;
        float tipX, tipY;  // where the needle's top middle (local (0, -20)) lands
    } cases[] = {{0.0f, 50, 25}, {0.25f, 85, 60}, {0.5f, 50, 95}, {0.75f, 15, 60}};
    for (const auto& c : cases) {
        dial->SetPos(c.position);
        const TMat3 m = dial->NeedleMatrix();
        // Points are row vectors and stand left of the matrix. The pivot must stay on the dial's
        // centre at each position; if it wandered, the needle would swing off its hub.
        const TVec2 pivot = TVec2(0, 15) * m;
        EXPECT_NEAR(pivot.x, 50, 1e-4) << c.position;
        EXPECT_NEAR(pivot.y, 60, 1e-4) << c.position;
        const TVec2 tip = TVec2(0, -20) * m;
        EXPECT_NEAR(tip.x, c.tipX, 1e-3) << c.position;
        EXPECT_NEAR(tip.y, c.tipY, 1e-3) << c.position;
    }
    // Alpha is held within 0 to 1 at both ends.
    dial->SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(dial->GetAlpha(), 1.0f);
    dial->SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(dial->GetAlpha(), 0.0f);
}

}  // namespace
