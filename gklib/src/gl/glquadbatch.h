// TGLQuadBatch: the screen-space shapes of the OpenGL back end that wait to
// be drawn with one call.
//
// It takes screen-space lit vertices (TVertexSet::kTransformedLitVerts)
// drawn as a fan or as a list of triangles, 3 to 64 vertices at a time: the
// sprites, rectangles and glyph quads that make most of a frame. It keeps
// them as one list of indexed triangles with the texture surface and blend
// mode they share. The display handler decides when a draw may join (same
// surface, same blend mode, room left) and draws the batch (Flush) before
// anything that could observe or change what it holds, so batching never
// changes the picture or the order of drawing.
#ifndef GK_GL_GLQUADBATCH_H
#define GK_GL_GLQUADBATCH_H

#include <cstddef>
#include <cstring>
#include <vector>

#include "core/render/renderer.h"
#include "core/render/vertexset.h"

class TGLTextureData;

class TGLQuadBatch {
public:
    enum { kMaxVertices = 16384 };
    // Bytes of one vertex record (the layout of core/render/vertexset.h).
    static const size_t kStride = 32;

    // Whether the batch takes a draw of this type and these vertices.
    static bool Takes(TRenderer::EDrawType type, const TVertexSet& vertices) {
        const unsigned count = vertices.GetCount();
        return vertices.GetKind() == TVertexSet::kTransformedLitVerts &&
               (type == TRenderer::kDrawTriFan || type == TRenderer::kDrawTriangles) && count >= 3 &&
               count <= 64 && (type != TRenderer::kDrawTriangles || count % 3 == 0);
    }

    // Whether `count` more vertices drawn with the surface and blend mode
    // can join what is pending (always when nothing is).
    bool CanJoin(const TGLTextureData* surface, int blend, unsigned count) const {
        return mCount == 0 || (mSurface == surface && mBlend == blend && mCount + count <= kMaxVertices);
    }
    TGLQuadBatch();
    // Appends a draw that Takes and CanJoin accepted.
    void Add(TRenderer::EDrawType type, const TVertexSet& vertices, TGLTextureData* surface, int blend) {
        if (type == TRenderer::kDrawTriFan && vertices.GetCount() == 4) {
            // A sprite: copies of a known size, which the compiler inlines.
            mSurface = surface;
            mBlend = blend;
            std::memcpy(mVertices.data() + size_t(mCount) * kStride, vertices.GetVertices(), 4 * kStride);
            const unsigned short first = static_cast<unsigned short>(mCount);
            const unsigned short quad[6] = {
                first, static_cast<unsigned short>(first + 1), static_cast<unsigned short>(first + 2),
                first, static_cast<unsigned short>(first + 2), static_cast<unsigned short>(first + 3)};
            std::memcpy(mIndices.data() + mIndexCount, quad, sizeof quad);
            mIndexCount += 6;
            mCount += 4;
            return;
        }
        AddShape(type, vertices, surface, blend);
    }
    // Forgets what is pending.
    void Clear();

    bool IsEmpty() const { return mCount == 0; }
    unsigned GetCount() const { return mCount; }
    // The pending vertex records, kStride bytes each.
    const unsigned char* GetVertices() const { return mVertices.data(); }
    const unsigned short* GetIndices() const { return mIndices.data(); }
    unsigned GetIndexCount() const { return mIndexCount; }
    TGLTextureData* GetSurface() const { return mSurface; }
    int GetBlend() const { return mBlend; }

private:
    void AddShape(TRenderer::EDrawType type, const TVertexSet& vertices, TGLTextureData* surface, int blend);

    // Sized once for a full batch (a fan of n vertices makes 3 (n - 2)
    // indices), so adding a sprite is two copies and no allocation.
    std::vector<unsigned char> mVertices;
    std::vector<unsigned short> mIndices;
    unsigned mCount = 0;
    unsigned mIndexCount = 0;
    TGLTextureData* mSurface = nullptr;
    int mBlend = 0;
};

#endif  // GK_GL_GLQUADBATCH_H
