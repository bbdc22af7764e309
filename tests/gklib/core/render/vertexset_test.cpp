// Vertex records and the two quad builders.
#include "core/render/vertexset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Three constructors take three vertex types, and the kind follows from the type alone: 1, 2 or 3.
// SetCount changes how many vertices the view reports, here from 4 to 2.
TEST(VertexSetTest, ViewCountsAndKinds) {
    TLitVert lit[4];
    TTransformedLitVert screen[4];
    TPreScaledTransformedLitVert absolute[2];
    TVertexSet a(lit, 4);
    TVertexSet b(screen, 4);
    TVertexSet c(absolute, 2);
    EXPECT_EQ(a.GetKind(), 1u);
    EXPECT_EQ(b.GetKind(), 2u);
    EXPECT_EQ(c.GetKind(), 3u);
    EXPECT_EQ(b.GetVertices(), static_cast<void*>(screen));
    b.SetCount(2);
    EXPECT_EQ(b.GetCount(), 2u);
}

TEST(VertexSetTest, CreateVertsFromRectPlacesCornersAndUv) {
    TTransformedLitVert v[4];
    TVec2 corners[4] = {TVec2(0, 0), TVec2(10, 0), TVec2(10, 10), TVec2(0, 10)};
    const TVec2 uv[2] = {TVec2(0, 0), TVec2(1, 1)};
    // The offset is added to each corner, so (10, 10) with offset (5, 5) lands at (15, 15). The
    // two uv entries are opposite corners of the image: corner 1 takes u from uv[1] and v from
    // uv[0], giving (1, 0).
    CreateVertsFromRect(TVec2(5, 5), v, corners, uv, TMat3(), 1.0f, TColor(1, 0.5f, 0, 1));
    const float expected[4][4] = {{5, 5, 0, 0}, {15, 5, 1, 0}, {15, 15, 1, 1}, {5, 15, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].position.x, expected[i][0]);
        EXPECT_FLOAT_EQ(v[i].position.y, expected[i][1]);
        EXPECT_FLOAT_EQ(v[i].position.z, 0.1f);
        EXPECT_FLOAT_EQ(v[i].rhw, 0.5f);
        EXPECT_FLOAT_EQ(v[i].uv.x, expected[i][2]);
        EXPECT_FLOAT_EQ(v[i].uv.y, expected[i][3]);
        // Green 0.5 * 255 = 127.5 is cut to 0x7F, not rounded up to 0x80. The bytes run alpha,
        // red, green, blue.
        EXPECT_EQ(v[i].diffuse.value, 0xFFFF7F00u);
        EXPECT_EQ(v[i].specular.value, 0xFF000000u);
    }
    // The identity leaves the corners as they were.
    EXPECT_FLOAT_EQ(corners[2].x, 10);
    EXPECT_FLOAT_EQ(corners[2].y, 10);
}

TEST(VertexSetTest, CreateVertsFromRectTransformsAndClampsAlpha) {
    struct Case {
        float alpha;
        unsigned expected;
    };
    // Alphas outside 0 to 1 are pinned before packing. Without that, 1.2 * 255 = 306 would not fit
    // in its byte.
    for (const Case& c : {Case{1.2f, 255}, Case{-0.1f, 0}, Case{0.5f, 127}, Case{1.0f, 255}}) {
        TTransformedLitVert v[4];
        TVec2 corners[4] = {TVec2(-1, -1), TVec2(1, -1), TVec2(1, 1), TVec2(-1, 1)};
        const TVec2 uv[2] = {TVec2(0.25f, 0.5f), TVec2(0.75f, 1)};
        TMat3 m;
        m.Rotate(static_cast<float>(M_PI / 2));
        m.m[2] = TVec3(100, 50, 1);
        CreateVertsFromRect(TVec2(0, 0), v, corners, uv, m, c.alpha, TColor(1, 1, 1, 1));
        EXPECT_EQ(v[0].diffuse.Alpha(), c.expected) << c.alpha;
        // (-1, -1) rotated a quarter turn: (1, -1), then moved.
        EXPECT_NEAR(v[0].position.x, 101, 1e-4);
        EXPECT_NEAR(v[0].position.y, 49, 1e-4);
        // The corner array is overwritten with the transformed positions, so it has to be filled
        // again before each call, as this loop does.
        EXPECT_NEAR(corners[0].x, 101, 1e-4);
        EXPECT_FLOAT_EQ(v[1].uv.x, 0.75f);
        EXPECT_FLOAT_EQ(v[1].uv.y, 0.5f);
        EXPECT_FLOAT_EQ(v[3].uv.x, 0.25f);
        EXPECT_FLOAT_EQ(v[3].uv.y, 1.0f);
    }
}

TEST(VertexSetTest, MakeQuad2dNormalAndTransposed) {
    // Two triangles share the edge between vertices 1 and 2. Transposing swaps the axes: with size
    // (10, 4) at (2, 3), vertex 1 moves from (12, 3) to (2, 13), while the uv table stays the same
    // for both layouts.
    const float normal[6][2] = {{2, 3}, {12, 3}, {2, 7}, {12, 3}, {12, 7}, {2, 7}};
    const float transposed[6][2] = {{2, 3}, {2, 13}, {6, 3}, {2, 13}, {6, 13}, {6, 3}};
    const float uv[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    for (bool transpose : {false, true}) {
        TTransformedLitVert v[6];
        MakeQuad2d(v, TVec2(2, 3), TVec2(10, 4), TVec2(0, 0), TVec2(1, 1), transpose, 0.5f);
        const float(*expected)[2] = transpose ? transposed : normal;
        for (int i = 0; i < 6; ++i) {
            EXPECT_FLOAT_EQ(v[i].position.x, expected[i][0]) << transpose << " " << i;
            EXPECT_FLOAT_EQ(v[i].position.y, expected[i][1]) << transpose << " " << i;
            EXPECT_FLOAT_EQ(v[i].uv.x, uv[i][0]);
            EXPECT_FLOAT_EQ(v[i].uv.y, uv[i][1]);
            EXPECT_EQ(v[i].diffuse.value, 0x7FFFFFFFu);
        }
    }
    // The divisor lets u and v stop at the image's edge in a padded surface.
    TTransformedLitVert v[6];
    // The far corner's u is 1 / 1.28 = 0.78125 and its v is 1 / 2 = 0.5, while its x is 2 + 100 =
    // 102. The divisor touches only the uv, never the position.
    MakeQuad2d(v, TVec2(0, 0), TVec2(100, 60), TVec2(2, 0), TVec2(1.28f, 2.0f), false, 1.0f);
    EXPECT_FLOAT_EQ(v[4].position.x, 102);
    EXPECT_FLOAT_EQ(v[4].uv.x, 1 / 1.28f);
    EXPECT_FLOAT_EQ(v[4].uv.y, 0.5f);
}

}  // namespace
