#include "gl/glquadbatch.h"

#include "core/render/vertexset.h"

bool TGLQuadBatch::Takes(TRenderer::EDrawType type, const TVertexSet& vertices) {
    const unsigned count = vertices.GetCount();
    return vertices.GetKind() == TVertexSet::kTransformedLitVerts &&
           (type == TRenderer::kDrawTriFan || type == TRenderer::kDrawTriangles) && count >= 3 &&
           count <= 64 && (type != TRenderer::kDrawTriangles || count % 3 == 0);
}

void TGLQuadBatch::Add(TRenderer::EDrawType type, const TVertexSet& vertices, TGLTextureData* surface,
                       int blend) {
    const unsigned count = vertices.GetCount();
    mSurface = surface;
    mBlend = blend;
    const unsigned char* base = static_cast<const unsigned char*>(vertices.GetVertices());
    mVertices.insert(mVertices.end(), base, base + static_cast<size_t>(count) * kStride);
    const unsigned short first = static_cast<unsigned short>(mCount);
    if (type == TRenderer::kDrawTriFan) {
        for (unsigned i = 1; i + 1 < count; ++i) {
            mIndices.push_back(first);
            mIndices.push_back(static_cast<unsigned short>(first + i));
            mIndices.push_back(static_cast<unsigned short>(first + i + 1));
        }
    } else {
        for (unsigned i = 0; i < count; ++i) {
            mIndices.push_back(static_cast<unsigned short>(first + i));
        }
    }
    mCount += count;
}

void TGLQuadBatch::Clear() {
    mCount = 0;
    mVertices.clear();
    mIndices.clear();
    mSurface = nullptr;
}
