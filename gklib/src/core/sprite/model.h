// TModel: the asset of a triangle mesh read from a ".mesh" file, shared
// through the asset registry under its file name.
//
// The ".mesh" file, little-endian:
//   "TRIS", vertex count (u16), triangle count (u16),
//   per vertex eight i16: position x, y, z, normal x, y, z, texture u, v,
//     each the stored integer divided by 1000,
//   per triangle three u16 vertex indices.
//
// A file shorter than its counts say still loads: the values it lacks read
// as 0, and a line is logged. A triangle that names a vertex the file does
// not hold is dropped (with a line), so every index of a loaded mesh is
// below its vertex count. Main thread only.
#ifndef GK_CORE_SPRITE_MODEL_H
#define GK_CORE_SPRITE_MODEL_H

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/str.h"
#include "core/base/vec2.h"
#include "core/base/vec3.h"

class TModel : public TAsset {
public:
    struct TVertex {
        TVec3 position;
        TVec3 normal;
        TVec2 uv;
    };

    TModel();
    ~TModel() override;

    // The living mesh registered under the name, else a new one loaded from
    // the file and registered; empty when it cannot be loaded.
    static boost::shared_ptr<TModel> Get(str name);

    // Loads (or reloads) the mesh. Whatever was held before is freed first.
    // A name without ".mesh" (case-sensitive) or a file that does not begin
    // with "TRIS" fails silently; a file that cannot be opened logs
    // "TModel::Init: Failed to load %s".
    bool Init(const char* name);

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(TAssetClassId classId) override;
    // Nothing lives outside main memory.
    void Release() override;
    // Loads the mesh again from its file name, when one is loaded.
    void Restore() override;

    bool IsLoaded() const { return mLoaded; }
    int GetVertexCount() const { return static_cast<int>(mVertices.size()); }
    int GetIndexCount() const { return static_cast<int>(mIndices.size()); }
    const std::vector<TVertex>& GetVertices() const { return mVertices; }
    const std::vector<uint16_t>& GetIndices() const { return mIndices; }
    str GetFileName() const { return mFileName; }

private:
    void Free();

    bool mLoaded = false;
    std::vector<TVertex> mVertices;
    std::vector<uint16_t> mIndices;
    str mFileName;
};

#endif  // GK_CORE_SPRITE_MODEL_H
