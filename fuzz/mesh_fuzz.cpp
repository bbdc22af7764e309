// The ".mesh" reader: any bytes as a mesh file, loaded from a memory block;
// every index of a loaded mesh must name one of its vertices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/sprite/model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Damaged meshes are logged; the log of millions of them is of no use here.
    static const bool quiet = (SetDbgSink([](void*, const char*) {}, nullptr), true);
    (void)quiet;
    // One spare byte, so an empty input still registers a block (null removes).
    std::vector<uint8_t> bytes(data, data + size);
    bytes.push_back(0);
    TFile::AddMemoryFile("fuzz.mesh", bytes.data(), static_cast<unsigned>(size));
    TModel model;
    if (model.Init("fuzz.mesh")) {
        for (uint16_t index : model.GetIndices()) {
            if (index >= model.GetVertexCount()) __builtin_trap();
        }
        if (model.GetIndexCount() % 3 != 0) __builtin_trap();
    }
    TFile::AddMemoryFile("fuzz.mesh", nullptr, 0);
    return 0;
}
