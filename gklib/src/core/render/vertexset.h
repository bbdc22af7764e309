// Vertex records and TVertexSet, the non-owning view over a caller's vertex
// array that TRenderer::DrawVertices and DrawIndexedVertices take.
//
// All three records are 32 bytes with the same layout (position at byte 0,
// diffuse colour at 16, texture coordinates at 24), so the back end hands
// the caller's array straight to OpenGL with a stride of 32.
#ifndef GK_CORE_RENDER_VERTEXSET_H
#define GK_CORE_RENDER_VERTEXSET_H

#include <cstddef>

#include "core/base/color.h"
#include "core/base/mat3.h"
#include "core/base/vec.h"

// Kind 1: transformed by the current projection (in 2-D the orthographic
// pixel projection of the viewport).
struct TLitVert {
    TVec3 position;
    float rhw;          // not used in drawing; left as is by the constructor
    TColor32 diffuse;   // multiplied with the texture
    TColor32 specular;  // not used in drawing
    TVec2 uv;

    TLitVert() : position(), diffuse(), specular(), uv() {}
    TLitVert(const TLitVert& other) = default;
    TLitVert& operator=(const TLitVert& other) = default;
};

// Kind 2: x and y are pixels of the current viewport (y down), z a depth.
struct TTransformedLitVert {
    TVec3 position;
    float rhw;
    TColor32 diffuse;
    TColor32 specular;
    TVec2 uv;

    TTransformedLitVert() : position(), diffuse(), specular(), uv() {}
};

// Kind 3: x and y are absolute pixels of the whole drawing surface (the
// display or the render-target texture), clipped to the viewport and the
// clip rectangle.
struct TPreScaledTransformedLitVert {
    TVec3 position;
    float rhw;
    TColor32 diffuse;
    TColor32 specular;
    TVec2 uv;

    TPreScaledTransformedLitVert() : position(), diffuse(), specular(), uv() {}
};

// The back end hands vertex arrays to OpenGL with a stride of 32 and these
// offsets; every record must keep them.
#define GK_CHECK_VERTEX_LAYOUT(T)                                                  \
    static_assert(sizeof(T) == 32, #T " is 32 bytes");                             \
    static_assert(offsetof(T, position) == 0, #T ": position at byte 0");          \
    static_assert(offsetof(T, rhw) == 12, #T ": rhw at byte 12");                  \
    static_assert(offsetof(T, diffuse) == 16, #T ": diffuse colour at byte 16");   \
    static_assert(offsetof(T, specular) == 20, #T ": specular colour at byte 20"); \
    static_assert(offsetof(T, uv) == 24, #T ": texture coordinates at byte 24")
GK_CHECK_VERTEX_LAYOUT(TLitVert);
GK_CHECK_VERTEX_LAYOUT(TTransformedLitVert);
GK_CHECK_VERTEX_LAYOUT(TPreScaledTransformedLitVert);
#undef GK_CHECK_VERTEX_LAYOUT

class TVertexSet {
public:
    enum EKind : unsigned int {
        kNormalVerts = 0,  // vertices with normals; no class of ours makes them
        kLitVerts = 1,
        kTransformedLitVerts = 2,
        kPreScaledTransformedLitVerts = 3
    };

    TVertexSet(TLitVert* vertices, unsigned int count)
        : mKind(kLitVerts), mVertices(vertices), mCount(count) {}
    TVertexSet(TTransformedLitVert* vertices, unsigned int count)
        : mKind(kTransformedLitVerts), mVertices(vertices), mCount(count) {}
    TVertexSet(TPreScaledTransformedLitVert* vertices, unsigned int count)
        : mKind(kPreScaledTransformedLitVerts), mVertices(vertices), mCount(count) {}
    ~TVertexSet() = default;
    TVertexSet(const TVertexSet&) = delete;
    TVertexSet& operator=(const TVertexSet&) = delete;

    // The number drawn; the caller may fill fewer than its array holds.
    void SetCount(unsigned int count) { mCount = count; }
    unsigned int GetCount() const { return mCount; }
    unsigned int GetKind() const { return mKind; }
    // The first vertex (not owned).
    void* GetVertices() const { return mVertices; }

private:
    // Held in the set itself: a set is made for every sprite drawn, and a
    // heap block each time cost as much as the rest of the sprite.
    unsigned int mKind;
    void* mVertices;
    unsigned int mCount;
};

// A colour component times 255, truncated, low 8 bits.
inline unsigned char gkLowByteTimes255(float component) {
    return static_cast<unsigned char>(static_cast<int>(component * 255.0f) & 0xFF);
}

// Fills four vertices (a triangle fan) of a textured rectangle. corners
// holds its four corners in the order top-left, top-right, bottom-right,
// bottom-left and receives them transformed by m; uv[0] gives the left u and
// top v, uv[1] the right u and bottom v. alpha is clamped to 0..255; the
// colour's components are taken times 255, low 8 bits.
// Inline: every sprite drawn goes through it.
inline void CreateVertsFromRect(const TVec2& offset, TTransformedLitVert* out, TVec2* corners,
                                const TVec2* uv, const TMat3& m, float alpha, const TColor& colour) {
    // (u-index, v-index) of each corner: top-left, top-right, bottom-right,
    // bottom-left. Every byte of the four vertices is written below.
    static const int kCorners[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    int a = static_cast<int>(alpha * 255.0f);
    if (a < 0) {
        a = 0;
    } else if (a >= 256) {
        a = 255;
    }
    const TColor32 diffuse(gkLowByteTimes255(colour.r), gkLowByteTimes255(colour.g),
                           gkLowByteTimes255(colour.b), static_cast<unsigned char>(a));
    const TColor32 specular(0, 0, 0, 255);
    for (int i = 0; i < 4; ++i) {
        corners[i] = corners[i] * m;
        TTransformedLitVert& v = out[i];
        v.diffuse = diffuse;
        v.specular = specular;
        v.position = TVec3(corners[i].x + offset.x, corners[i].y + offset.y, 0.1f);
        v.rhw = 0.5f;
        v.uv = TVec2(uv[kCorners[2 * i]].x, uv[kCorners[2 * i + 1]].y);
    }
}

// Fills six vertices (a triangle list) of the screen rectangle at position
// of size + extra; transpose mirrors it along its diagonal. u and v run to
// 1 / uvDivisor.
void MakeQuad2d(TTransformedLitVert* out, const TVec2& position, const TVec2& size, const TVec2& extra,
                const TVec2& uvDivisor, bool transpose, float alpha);

#endif  // GK_CORE_RENDER_VERTEXSET_H
