// The bar's rectangle and texture coordinates as the position moves, the
// clamping of positions and the keys' defaults.
#include "kit/gauge/kbar.h"

#include <gtest/gtest.h>

#include "core/render/texture.h"
#include "core/render/texturedata.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"
#include "kit/support/builtwindows.h"

namespace {

// The windows are built with the environment, so env has to be declared before built.
class KBarTest : public ::testing::Test {
protected:
    KBar* Make(const std::string& style) { return built.Build(new KBar, style); }
    TWidgetEnv env;
    TBuiltWindows built{env};
};

// Checks one corner in full. The last number, w, is the vertical texture coordinate; z must be 0.
void ExpectCorner(const TLitVert& v, float x, float y, float u, float w, const char* what) {
    EXPECT_FLOAT_EQ(v.position.x, x) << what;
    EXPECT_FLOAT_EQ(v.position.y, y) << what;
    EXPECT_FLOAT_EQ(v.position.z, 0.0f) << what;
    EXPECT_FLOAT_EQ(v.uv.x, u) << what;
    EXPECT_FLOAT_EQ(v.uv.y, w) << what;
}

// The base is the top left corner, and the moving corner runs along the bottom edge from (0, 20)
// to (100, 20). A later test inserts a key right behind the opening brace, so the brace must stay
// the first character.
const char* kBarStyle =
    "{ w = 100, h = 20, basepos_x = 0, basepos_y = 0, startpos_x = 0, startpos_y = 20, endpos_x = 100, "
    "endpos_y = 20 "
    "}";

TEST_F(KBarTest, TheRectangleAndItsTextureCoordinatesFollowThePosition) {
    KBar* bar = Make(kBarStyle);
    EXPECT_FLOAT_EQ(bar->GetPos(), 0.0f);
    // The indices simply count up, and white corners leave the picture's colours as they are.
    const uint16_t* indices = bar->GetIndices();
    for (uint16_t i = 0; i < 4; ++i) {
        EXPECT_EQ(indices[i], i);
        EXPECT_EQ(bar->GetVerts()[i].diffuse.value, 0xFFFFFFFFu);
    }
    bar->SetPos(0.25f);
    // The base and the moving corner span the rectangle; the other two corners take one coordinate
    // from each. At 0.25 the moving corner is at (0 + 0.25 * 100, 20) = (25, 20), and divided by
    // the size 100 x 20 this gives the texture coordinates (0.25, 1).
    const TLitVert* v = bar->GetVerts();
    ExpectCorner(v[0], 0, 0, 0, 0, "base");
    ExpectCorner(v[1], 0, 20, 0, 1, "base x, moving y");
    ExpectCorner(v[2], 25, 20, 0.25f, 1, "moving corner");
    ExpectCorner(v[3], 25, 0, 0.25f, 0, "moving x, base y");

    bar->SetPos(1.5f);
    EXPECT_FLOAT_EQ(bar->GetPos(), 1.0f);
    ExpectCorner(bar->GetVerts()[2], 100, 20, 1, 1, "full");
    // At 0 the moving corner is back at its start with x = 0, so the rectangle has no width.
    bar->SetPos(-3.0f);
    EXPECT_FLOAT_EQ(bar->GetPos(), 0.0f);
    ExpectCorner(bar->GetVerts()[2], 0, 20, 0, 1, "empty");
}

TEST_F(KBarTest, AVerticalBarGrowsUpwardFromItsBase) {
    // Base at the bottom-right, the moving corner runs up the left edge.
    KBar* bar = Make(
        "{ w = 10, h = 50, basepos_x = 10, basepos_y = 50, startpos_x = 0, startpos_y = 50, endpos_x = 0, "
        "endpos_y = 0, startpos = 0.5 }");
    EXPECT_FLOAT_EQ(bar->GetPos(), 0.5f) << "the style's first position";
    KBar* beyond = Make(
        "{ w = 10, h = 50, basepos_x = 10, basepos_y = 50, startpos_x = 0, startpos_y = 50, endpos_x = 0, "
        "endpos_y = 0, startpos = 1.5 }");
    EXPECT_FLOAT_EQ(beyond->GetPos(), 1.5f) << "stored as given; only SetPos holds it within 0..1";
    // Half way from y = 50 to y = 0 is 25, and 25 / 50 gives 0.5. The base at (10, 50) keeps the
    // coordinates (1, 1), so the picture is uncovered from below and not squeezed.
    ExpectCorner(bar->GetVerts()[2], 0, 25, 0, 0.5f, "half way up");
    ExpectCorner(bar->GetVerts()[0], 10, 50, 1, 1, "the base");
}

TEST_F(KBarTest, MissingKeysTakeTheirDefaults) {
    KBar* bar = Make("{ w = 10, h = 10 }");
    // A position left out reads back as -1337 and not as 0, so it can be told from a real corner
    // at the origin.
    EXPECT_FLOAT_EQ(bar->GetBasePos().x, -1337.0f);
    EXPECT_FLOAT_EQ(bar->GetEndPos().y, -1337.0f);
    EXPECT_FALSE(bar->GetBarTexture());
    EXPECT_FALSE(bar->GetOverlayTexture());
    // A bar without a size gives texture coordinates of 0, never NaN.
    KBar* flat =
        Make("{ basepos_x = 0, basepos_y = 0, startpos_x = 0, startpos_y = 0, endpos_x = 5, endpos_y = 5 }");
    // The moving corner gets to (5, 5), which would be divided by a width and height of 0.
    flat->SetPos(1.0f);
    EXPECT_FLOAT_EQ(flat->GetVerts()[2].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(flat->GetVerts()[2].uv.y, 0.0f);
}

TEST_F(KBarTest, TextureCoordinatesStayOnThePictureOfALargerSurface) {
    // A 100 x 20 picture sits in a larger power-of-two surface: the full
    // bar reaches the picture's right and bottom edges, not the surface's.
    env.tree.Write("assets/bar.png", MakeSolidPng(100, 20, 0x00FF00));
    env.tree.Scan();
    // Index 1 is just behind the opening brace, so the picture becomes the first key of the shared
    // style.
    KBar* bar = Make(std::string(kBarStyle).insert(1, " bar = 'bar.png',"));
    ASSERT_TRUE(bar->GetBarTexture());
    const TTextureData* data = bar->GetBarTexture()->GetTextureData();
    // 128 and 32 are the smallest powers of two that hold 100 and 20. On such a surface the full
    // bar ends at 100 / 128 = 0.78125 and 20 / 32 = 0.625. The expected values use the real
    // surface size, so a larger surface passes too.
    ASSERT_GE(data->mSurfaceWidth, 128u);
    ASSERT_GE(data->mSurfaceHeight, 32u);
    bar->SetPos(1.0f);
    EXPECT_FLOAT_EQ(bar->GetVerts()[2].uv.x, 100.0f / static_cast<float>(data->mSurfaceWidth));
    EXPECT_FLOAT_EQ(bar->GetVerts()[2].uv.y, 20.0f / static_cast<float>(data->mSurfaceHeight));
}

}  // namespace
