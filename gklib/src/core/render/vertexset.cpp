#include "core/render/vertexset.h"

#include <cstring>

namespace {

// (u-index, v-index) of each corner: top-left, top-right, bottom-right,
// bottom-left.
const int kCornerTable[8] = {0, 0, 1, 0, 1, 1, 0, 1};

// Two triangles (0,0)(1,0)(0,1) and (1,0)(1,1)(0,1).
const int kQuadOffsets[12] = {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 0, 1};
const int kNormalTransform[4] = {1, 0, 0, 1};
const int kTransposeTransform[4] = {0, 1, 1, 0};

unsigned char LowByteTimes255(float component) {
    return static_cast<unsigned char>(static_cast<int>(component * 255.0f) & 0xFF);
}

}  // namespace

void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert* out, TVec2* corners, const TVec2* uv,
                         const TMat3& m, float alpha, const TColor& colour) {
    // Every byte of the four vertices is written below.
    int a = static_cast<int>(alpha * 255.0f);
    if (a < 0) {
        a = 0;
    } else if (a >= 256) {
        a = 255;
    }
    const TColor32 diffuse(LowByteTimes255(colour.r), LowByteTimes255(colour.g), LowByteTimes255(colour.b),
                           static_cast<unsigned char>(a));
    const TColor32 specular(0, 0, 0, 255);
    for (int i = 0; i < 4; ++i) {
        corners[i] = corners[i] * m;
        TTransformedLitVert& v = out[i];
        v.diffuse = diffuse;
        v.specular = specular;
        v.position = TVec3(corners[i].x + offset.x, corners[i].y + offset.y, 0.1f);
        v.rhw = 0.5f;
        v.uv = TVec2(uv[kCornerTable[2 * i]].x, uv[kCornerTable[2 * i + 1]].y);
    }
}

void MakeQuad2d(TTransformedLitVert* out, const TVec2& position, const TVec2& size, const TVec2& extra,
                const TVec2& uvDivisor, bool transpose, float alpha) {
    const TColor32 diffuse(255, 255, 255, LowByteTimes255(alpha));
    const TColor32 specular(0, 0, 0, 255);
    const int* m = transpose ? kTransposeTransform : kNormalTransform;
    const float w = size.x + extra.x;
    const float h = size.y + extra.y;
    for (int i = 0; i < 6; ++i) {
        const float ox = static_cast<float>(kQuadOffsets[2 * i]);
        const float oy = static_cast<float>(kQuadOffsets[2 * i + 1]);
        TTransformedLitVert& v = out[i];
        v.position = TVec3(ox * w * m[0] + oy * h * m[1] + position.x,
                           oy * h * m[3] + ox * w * m[2] + position.y, 0.1f);
        v.rhw = 0.5f;
        v.diffuse = diffuse;
        v.specular = specular;
        v.uv = TVec2(ox / uvDivisor.x, oy / uvDivisor.y);
    }
}
