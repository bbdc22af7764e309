// Where rays leave the window, the fan of the sector and its limits.
#include "kit/gauge/ksweepdial.h"

#include <cmath>

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/dbgcapture.h"
#include "kit/support/builtwindows.h"

namespace {

const float kPi = 3.14159265f;

// The order of the members matters, since built is set up with env.
class KSweepDialTest : public ::testing::Test {
protected:
    KSweepDial* Make(const std::string& style) { return built.Build(new KSweepDial, style); }
    TWidgetEnv env;
    TBuiltWindows built{env};
};

// Angle 0 points up and angles grow clockwise. The cases cover the four corners, where the ray
// changes from one edge to the next, and a point on each edge between them.
TEST_F(KSweepDialTest, RaysLeaveTheWindowOnTheRightEdge) {
    KSweepDial* square = Make("{ w = 100, h = 100, center_x = 50, center_y = 50 }");
    const struct {
        float theta;
        float x, y;
    } square_cases[] = {
        {0, 50, 0},               // up
        {kPi / 4, 100, 0},        // top-right corner
        {kPi / 2, 100, 50},       // right
        {3 * kPi / 4, 100, 100},  // bottom-right corner
        {kPi, 50, 100},           // down
        {5 * kPi / 4, 0, 100},    // bottom-left corner
        {3 * kPi / 2, 0, 50},     // left
        {7 * kPi / 4, 0, 0},      // top-left corner
        {kPi / 8, 70.71068f, 0},  // top edge, right of the middle
        {5 * kPi / 8, 100, 70.71068f},
        {-kPi / 8, 29.28932f, 0},  // negative angles turn the other way
    };
    for (const auto& c : square_cases) {
        // On the top edge x is 50 + 50 * tan(theta): pi / 8 gives 50 + 20.71 = 70.71, and -pi / 8
        // gives 29.29.
        const TVec2 p = square->ThetaToWindow(c.theta);
        EXPECT_NEAR(p.x, c.x, 1e-2) << c.theta;
        EXPECT_NEAR(p.y, c.y, 1e-2) << c.theta;
    }
    // A wide window: the corner slope is 1/2.
    KSweepDial* wide = Make("{ w = 200, h = 100, center_x = 100, center_y = 50 }");
    const TVec2 right = wide->ThetaToWindow(kPi / 2);
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 50, 1e-3);
    // From the centre the corner is 100 to the right and 50 up, so the tangent of its angle is 2.
    const TVec2 corner = wide->ThetaToWindow(std::atan2(2.0f, 1.0f));  // towards (200, 0)
    EXPECT_NEAR(corner.x, 200, 1e-2);
    EXPECT_NEAR(corner.y, 0, 1e-2);
    // At 45 degrees the ray has gone 50 up and 50 right when it meets the top, at x = 150. In a
    // square window the same angle would hit the corner.
    const TVec2 wideTop = wide->ThetaToWindow(kPi / 4);
    EXPECT_NEAR(wideTop.x, 150, 1e-2) << "still the top edge";
    EXPECT_NEAR(wideTop.y, 0, 1e-2);
    // Texture coordinates are shares of the window's size: 50 / 200 and 25 / 100.
    const TVec2 uv = wide->WindowToTexture(TVec2(50, 25));
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
}

TEST_F(KSweepDialTest, TheFanRunsFromTheFirstPositionToTheCurrentOne) {
    KSweepDial* dial = Make("{ w = 100, h = 100, center_x = 50, center_y = 50, numsegments = 8 }");
    ASSERT_TRUE(dial->IsReady());
    ASSERT_EQ(dial->GetSegmentCount(), 8);
    // Both pointers are fetched once and read again after SetPos, so the test relies on the dial
    // rewriting its arrays in place.
    const TLitVert* v = dial->GetVerts();
    const uint16_t* idx = dial->GetIndices();
    EXPECT_FLOAT_EQ(v[8].position.x, 50) << "the last vertex is the centre";
    EXPECT_FLOAT_EQ(v[8].uv.x, 0.5f);
    // Each row is the centre and two neighbours on the rim. The rows do not depend on the
    // position; a sweep changes the rim's vertices and how many triangles are in use.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(idx[3 * i], 8);
        EXPECT_EQ(idx[3 * i + 1], i);
        EXPECT_EQ(idx[3 * i + 2], i + 1);
    }
    EXPECT_EQ(dial->GetTrianglesInUse(), 1) << "position 0 still builds one triangle";

    // A quarter turn: steps of pi/4 from 0 up to pi/2 + pi/32.
    dial->SetPos(0.25f);
    EXPECT_FLOAT_EQ(dial->GetSweepStart(), 0.0f);
    EXPECT_NEAR(dial->GetSweepEnd(), kPi / 2, 1e-5);
    // The rim has points at 0, pi / 4, pi / 2 and the limit: four points, so three triangles.
    EXPECT_EQ(dial->GetTrianglesInUse(), 3);
    EXPECT_NEAR(v[0].position.x, 50, 1e-3);
    EXPECT_NEAR(v[0].position.y, 0, 1e-3);
    EXPECT_NEAR(v[1].position.x, 100, 1e-3) << "pi/4: the corner";
    EXPECT_NEAR(v[2].position.x, 100, 1e-3) << "pi/2: the right edge";
    EXPECT_NEAR(v[2].position.y, 50, 1e-3);
    // The limit's ray meets the right edge a little below the middle, by 50 * tan(pi / 32), about
    // 4.9.
    EXPECT_NEAR(v[3].position.y, 50 + 50 * std::tan(kPi / 32), 1e-2) << "the limit, just past the position";

    // A whole turn never uses more than segment count - 1 triangles.
    dial->SetPos(1.0f);
    // Vertices 0 to 7 are the rim and 8 is the centre, and eight rim points make seven triangles.
    EXPECT_EQ(dial->GetTrianglesInUse(), 7);
}

TEST_F(KSweepDialTest, TheSweepStartsAtTheStylesPosition) {
    KSweepDial* dial = Make("{ w = 100, h = 100, center_x = 50, center_y = 50, startpos = 0.5 }");
    EXPECT_NEAR(dial->GetSweepStart(), kPi, 1e-5);
    dial->SetPos(0.25f);
    EXPECT_NEAR(dial->GetSweepStart(), kPi, 1e-5) << "the start stays";
    // The end now lies before the start, and the fan is still built from the smaller angle to the
    // larger.
    EXPECT_NEAR(dial->GetSweepEnd(), kPi / 2, 1e-5);
    // From pi/2 to pi + pi/32 in steps of 2 pi / 32.
    EXPECT_EQ(dial->GetTrianglesInUse(), 9);
}

// Counts below 2 are raised to 2 and counts above 21845 lowered to it; 3 * 21845 = 65535 is the
// largest value a uint16_t can hold. Both limits themselves pass without a log line.
TEST_F(KSweepDialTest, SegmentCountsAreHeldToWhatTheArraysAndIndicesAllow) {
    const struct {
        const char* style;
        int segments;
        bool logged;
    } cases[] = {
        {"{ w = 10, h = 10, numsegments = 1 }", 2, true},
        {"{ w = 10, h = 10, numsegments = -5 }", 2, true},
        {"{ w = 10, h = 10, numsegments = 2 }", 2, false},
        {"{ w = 10, h = 10, numsegments = 21845 }", 21845, false},
        {"{ w = 10, h = 10, numsegments = 21846 }", 21845, true},
        {"{ w = 10, h = 10, numsegments = 2000000000 }", 21845, true},
    };
    for (const auto& c : cases) {
        // A new capture for each case, opened before the dial is built, so that a message from an
        // earlier case is not counted.
        DbgCapture capture;
        KSweepDial* dial = Make(c.style);
        EXPECT_EQ(dial->GetSegmentCount(), c.segments) << c.style;
        EXPECT_EQ(capture.contains("numsegments"), c.logged) << c.style;
        dial->SetPos(1.0f);
        EXPECT_LE(dial->GetTrianglesInUse(), c.segments - 1) << c.style;
        const uint16_t* idx = dial->GetIndices();
        // Row number c.segments is the last one, and its first entry must be the centre's index
        // even at the largest count.
        EXPECT_EQ(idx[3 * c.segments], c.segments) << "the last index row is inside the array";
    }
}

}  // namespace
