/*
 * Loads triangle meshes from binary ".mesh" files and shares them through the asset registry. Get
 * returns the living model of a name or has Init read a new one, which is registered only once it
 * has loaded. Init empties the model through Free, reads header and body, converts fixed-point
 * vertices to floats and keeps only triangles whose indices exist. Restore runs Init again with
 * the remembered file name.
 */
#include "core/sprite/model.h"

#include <cstring>

#include "core/asset/assetmanager.h"
#include "core/base/debug.h"
#include "core/files/file.h"

namespace {

// Four bytes of tag, then the vertex and the triangle count as u16.
const unsigned kHeaderSize = 8;
const unsigned kVertexSize = 16;   // eight i16
const unsigned kTriangleSize = 6;  // three u16

uint16_t ReadU16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

float ReadFixed(const unsigned char* p) { return static_cast<int16_t>(ReadU16(p)) / 1000.0f; }

}  // namespace

TModel::TModel() {}

TModel::~TModel() {}

TAssetClassId TModel::ClassId() { return gkClassIdOf(&TModel::ClassId); }

const char* TModel::GetTypeName() { return "TModel"; }

bool TModel::IsKindOf(TAssetClassId classId) { return classId == ClassId() || TAsset::IsKindOf(classId); }

void TModel::Release() {}

void TModel::Restore() {
    if (mLoaded) {
        // The copy is needed because Init calls Free, which clears mFileName; a pointer into that
        // member would not survive until Init reads it.
        const str name = mFileName;
        Init(name.c_str());
    }
}

void TModel::Free() {
    mLoaded = false;
    mVertices.clear();
    mIndices.clear();
    mFileName = str();
}

boost::shared_ptr<TModel> TModel::Get(str name) {
    TAssetManager* registry = TAssetManager::GetInstance();
    if (registry) {
        if (boost::shared_ptr<TModel> living = gkAssetCast<TModel>(registry->GetAsset(name))) {
            return living;
        }
    }
    boost::shared_ptr<TModel> model(new TModel());
    if (!model->Init(name.c_str())) {
        return boost::shared_ptr<TModel>();
    }
    if (registry) {
        registry->AddAsset(name, model);
    }
    return model;
}

bool TModel::Init(const char* name) {
    // Freeing comes first, so any failure below, even a refused name, leaves the model empty and
    // not loaded.
    Free();
    const str fileName(name);
    if (fileName.find(str(".mesh")) == str::kNotFound) {
        return false;
    }
    TFile* file = gk_open(fileName.c_str(), kFileRead);
    if (!file) {
        WriteDbg("TModel::Init: Failed to load %s", fileName.c_str());
        return false;
    }
    unsigned char header[kHeaderSize];
    // The zeros stand in for counts that a short header does not deliver.
    std::memset(header, 0, sizeof header);
    const unsigned long headerRead = gk_read(file, header, sizeof header);
    if (headerRead < 4 || std::memcmp(header, "TRIS", 4) != 0) {
        gk_close(file);
        return false;
    }
    // Counts missing from a short header read as 0, like any missing value.
    const unsigned vertexCount = ReadU16(header + 4);
    const unsigned triangleCount = ReadU16(header + 6);

    // Both counts are 16-bit, so the body is at most about 1.4 MB; it is read
    // in one block and whatever the file lacks stays 0.
    const unsigned long bodySize = static_cast<unsigned long>(vertexCount) * kVertexSize +
                                   static_cast<unsigned long>(triangleCount) * kTriangleSize;
    // Three vertices and one triangle make 3 * 16 + 6 = 54 bytes.
    std::vector<unsigned char> body(bodySize, 0);
    const unsigned long bodyRead = bodySize ? gk_read(file, body.data(), bodySize) : 0;
    gk_close(file);
    // A truncated file is logged but still loads: missing vertices become zeros, and missing
    // triangles become (0, 0, 0), which passes the index check as long as there is a vertex.
    if (headerRead < kHeaderSize || bodyRead < bodySize) {
        WriteDbg("TModel::Init: %s ends early (%lu of %lu bytes)", fileName.c_str(), headerRead + bodyRead,
                 kHeaderSize + bodySize);
    }

    mVertices.resize(vertexCount);
    const unsigned char* p = body.data();
    for (unsigned i = 0; i < vertexCount; ++i, p += kVertexSize) {
        TVertex& v = mVertices[i];
        v.position = TVec3(ReadFixed(p), ReadFixed(p + 2), ReadFixed(p + 4));
        v.normal = TVec3(ReadFixed(p + 6), ReadFixed(p + 8), ReadFixed(p + 10));
        v.uv = TVec2(ReadFixed(p + 12), ReadFixed(p + 14));
    }
    mIndices.reserve(static_cast<size_t>(triangleCount) * 3);
    unsigned dropped = 0;
    // p is not reset: after the vertex loop it stands at the first triangle.
    for (unsigned i = 0; i < triangleCount; ++i, p += kTriangleSize) {
        const uint16_t a = ReadU16(p), b = ReadU16(p + 2), c = ReadU16(p + 4);
        // With 4 vertices the valid indices are 0 to 3. One bad index drops the whole triangle, so
        // mIndices stays a multiple of three and never points past mVertices.
        if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
            ++dropped;
            continue;
        }
        mIndices.push_back(a);
        mIndices.push_back(b);
        mIndices.push_back(c);
    }
    if (dropped) {
        WriteDbg("TModel::Init: %s: dropped %u triangles naming missing vertices", fileName.c_str(), dropped);
    }
    // Name and flag are set last, so Restore reloads only a model that got this far.
    mFileName = fileName;
    mLoaded = true;
    return true;
}
