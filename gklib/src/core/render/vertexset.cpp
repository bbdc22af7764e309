/*
 * Builds the six vertices of a screen rectangle by scaling unit-square corners and passing them
 * through a small 2 x 2 matrix, which either keeps or swaps the axes.
 */
#include "core/render/vertexset.h"

#include <cstring>

namespace {

// Two triangles (0,0)(1,0)(0,1) and (1,0)(1,1)(0,1).
const int kQuadOffsets[12] = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
const int kNormalTransform[4] = {1, 0, 0, 1};
const int kTransposeTransform[4] = {0, 1, 1, 0};

}  // namespace

void MakeQuad2d(TTransformedLitVert* out, const TVec2& position, const TVec2& size, const TVec2& extra,
                const TVec2& uvDivisor, bool transpose, float alpha) {
    // Alpha wraps instead of clamping: 1.5 gives 382, whose low byte is 126.
    const TColor32 diffuse(255, 255, 255, gkLowByteTimes255(alpha));
    const TColor32 specular(0, 0, 0, 255);
    const int* m = transpose ? kTransposeTransform : kNormalTransform;
    const float w = size.x + extra.x;
    const float h = size.y + extra.y;
    for (int i = 0; i < 6; ++i) {
        const float ox = static_cast<float>(kQuadOffsets[2 * i]);
        const float oy = static_cast<float>(kQuadOffsets[2 * i + 1]);
        TTransformedLitVert& v = out[i];
        // With w = 10, h = 20 and position (0, 0), corner (1, 0) lands at (10, 0), or at (0, 10)
        // when transposed.
        v.position = TVec3(ox * w * m[0] + oy * h * m[1] + position.x,
                           oy * h * m[3] + ox * w * m[2] + position.y, 0.1f);
        v.rhw = 0.5f;
        v.diffuse = diffuse;
        v.specular = specular;
        v.uv = TVec2(ox / uvDivisor.x, oy / uvDivisor.y);
    }
}
