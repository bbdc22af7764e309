// The walk graph's debug overlay on screen: points off the path red, points
// and steps on the path green, connections of points off the path red,
// nothing for disabled points or without "zones_debug".
#include "game/shop/zonecontroller.h"

#include <gtest/gtest.h>

#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "game/shop/zone.h"
#include "game/shop/zonepoint.h"
#include "gklib/support/glenv.h"

namespace {

typedef boost::shared_ptr<ZonePoint> PointRef;

class ZoneOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(env.Ready()); }
    void TearDown() override {
        TPlatform::SetConfig(str("zones_debug"), str());
        EXPECT_EQ(env.GLError(), 0u) << "an OpenGL call was refused";
    }
    // a (100, 100) - b (200, 100) - c (200, 200) in one zone, d (400, 300)
    // alone and e (100, 300) disabled but linked to a.
    boost::shared_ptr<ZoneController> Graph(const char* debug) {
        TPlatform::SetConfig(str("zones_debug"), str(debug));
        boost::shared_ptr<ZoneController> controller = ZoneController::Create(str());
        boost::shared_ptr<Zone> zone = controller->AddZone(str("z"));
        a = zone->AddPoint(TPoint(100, 100), str("a"), false, false);
        b = zone->AddPoint(TPoint(200, 100), str("b"), false, false);
        c = zone->AddPoint(TPoint(200, 200), str("c"), false, false);
        d = zone->AddPoint(TPoint(400, 300), str("d"), false, false);
        e = zone->AddPoint(TPoint(100, 300), str("e"), false, false);
        zone->ConnectPoints(a, b, false);
        zone->ConnectPoints(b, c, false);
        zone->ConnectPoints(a, e, false);
        e->mDisabled = true;
        return controller;
    }
    void Frame(ZoneController& controller) {
        env.BeginFrame(0x000000);
        controller.Draw();
        env.EndFrame();
    }

    GLTestEnv env;
    TPlatform platform;
    PointRef a, b, c, d, e;
};

bool IsRed(uint32_t p) { return Red(p) > 150 && Green(p) < 40 && Blue(p) < 40; }
bool IsGreen(uint32_t p) { return Green(p) > 150 && Red(p) < 40 && Blue(p) < 40; }
bool IsBlack(uint32_t p) { return Near(p, 0xFF000000u, 8) || Near(p, 0x00000000u, 8); }

// A one-pixel line on an integer coordinate falls in the column on either
// side of it, as the rasteriser rounds: the first colour-bearing pixel of
// the three around x (or the middle one when all are black).
uint32_t LineAt(const GLTestEnv& env, int x, int y) {
    for (int dx : {0, -1, 1}) {
        uint32_t p = env.Pixel(x + dx, y);
        if (!IsBlack(p)) return p;
    }
    return env.Pixel(x, y);
}

TEST_F(ZoneOverlayTest, PathIsGreenAndTheRestRed) {
    boost::shared_ptr<ZoneController> controller = Graph("1");
    ASSERT_TRUE(controller->IsDebug());
    controller->AddPath(b, c);  // [b, c, c]
    ASSERT_EQ(controller->mPath.size(), 3u);
    Frame(*controller);

    // Squares of 10 x 10 around each point.
    EXPECT_TRUE(IsRed(env.Pixel(100, 100))) << Hex(env.Pixel(100, 100));
    EXPECT_TRUE(IsRed(env.Pixel(96, 96))) << Hex(env.Pixel(96, 96));
    EXPECT_TRUE(IsRed(env.Pixel(400, 300))) << Hex(env.Pixel(400, 300));
    EXPECT_TRUE(IsGreen(env.Pixel(200, 100))) << Hex(env.Pixel(200, 100));
    EXPECT_TRUE(IsGreen(env.Pixel(200, 200))) << Hex(env.Pixel(200, 200));
    EXPECT_TRUE(IsBlack(env.Pixel(400, 310))) << Hex(env.Pixel(400, 310));
    EXPECT_TRUE(IsBlack(env.Pixel(390, 300))) << Hex(env.Pixel(390, 300));

    // a is off the path: its line to b is red. The step b -> c is green.
    EXPECT_TRUE(IsRed(env.Pixel(150, 100))) << Hex(env.Pixel(150, 100));
    EXPECT_TRUE(IsGreen(LineAt(env, 200, 150))) << Hex(LineAt(env, 200, 150));
    // d has no connections; nothing between a and d.
    EXPECT_TRUE(IsBlack(env.Pixel(300, 250))) << Hex(env.Pixel(300, 250));

    // The disabled point e and the line to it are not drawn.
    EXPECT_TRUE(IsBlack(env.Pixel(100, 300))) << Hex(env.Pixel(100, 300));
    EXPECT_TRUE(IsBlack(LineAt(env, 100, 200))) << Hex(LineAt(env, 100, 200));
    EXPECT_FALSE(TRenderer::GetInstance()->In2d());
}

TEST_F(ZoneOverlayTest, WithoutThePathAllIsRed) {
    boost::shared_ptr<ZoneController> controller = Graph("1");
    Frame(*controller);
    EXPECT_TRUE(IsRed(env.Pixel(200, 100))) << Hex(env.Pixel(200, 100));
    EXPECT_TRUE(IsRed(LineAt(env, 200, 150))) << Hex(LineAt(env, 200, 150));
    EXPECT_TRUE(IsRed(env.Pixel(200, 200))) << Hex(env.Pixel(200, 200));
}

TEST_F(ZoneOverlayTest, DrawsNothingUnlessTheFlagIsOne) {
    for (const char* value : {"", "0", "2"}) {
        boost::shared_ptr<ZoneController> controller = Graph(value);
        controller->AddPath(b, c);
        Frame(*controller);
        for (int x : {100, 150, 200}) {
            EXPECT_TRUE(IsBlack(env.Pixel(x, 100))) << "zones_debug '" << value << "' at " << x;
        }
        EXPECT_TRUE(IsBlack(LineAt(env, 200, 150))) << "zones_debug '" << value << "'";
    }
}

}  // namespace
