/*
 * Appends fans and triangle lists to one indexed triangle list: vertex records are copied as they
 * are, and the indices are offset by the number already pending.
 */
#include "gl/glquadbatch.h"

#include <cstring>

#include "core/render/vertexset.h"

TGLQuadBatch::TGLQuadBatch()
    : mVertices(size_t(kMaxVertices) * kStride), mIndices(size_t(kMaxVertices) * 3) {}

void TGLQuadBatch::AddShape(TRenderer::EDrawType type, const TVertexSet& vertices, TGLTextureData* surface,
                            int blend) {
    const unsigned count = vertices.GetCount();
    mSurface = surface;
    mBlend = blend;
    unsigned char* to = mVertices.data() + size_t(mCount) * kStride;
    unsigned short* index = mIndices.data() + mIndexCount;
    // Fits 16 bits: CanJoin keeps the total within 16384 vertices.
    const unsigned short first = static_cast<unsigned short>(mCount);
    std::memcpy(to, vertices.GetVertices(), size_t(count) * kStride);
    if (type == TRenderer::kDrawTriFan) {
        // Five vertices starting at 8 give (8,9,10), (8,10,11), (8,11,12): 9 indices.
        for (unsigned i = 1; i + 1 < count; ++i) {
            *index++ = first;
            *index++ = static_cast<unsigned short>(first + i);
            *index++ = static_cast<unsigned short>(first + i + 1);
        }
    } else {
        for (unsigned i = 0; i < count; ++i) {
            *index++ = static_cast<unsigned short>(first + i);
        }
    }
    mIndexCount = static_cast<unsigned>(index - mIndices.data());
    mCount += count;
}

void TGLQuadBatch::Clear() {
    // The blend mode may stay: CanJoin ignores it while empty.
    mCount = 0;
    mIndexCount = 0;
    mSurface = nullptr;
}
