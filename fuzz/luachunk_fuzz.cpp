// The script loader: any bytes as a script file (a registered memory block),
// compiled through TScriptCode (the virtual-file loader with its text and
// binary-chunk detection, then the chunk dump) and the cached chunk loaded
// back the way RunScript loads it. Nothing is run.
//
// Only the text path is fuzzed: a file whose first byte is the binary chunk
// signature's escape byte goes to Lua 5.1's chunk undumper, which trusts its
// input by design (precompiled chunks come with the program's data, as
// trusted as the program itself), so such inputs are skipped.
#include <stdint.h>
#include <stdlib.h>

#include <vector>

#include <lua.hpp>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/script/luacompat.h"
#include "core/script/scriptcode.h"

namespace {

bool Setup() {
    // Syntax errors are the common case; their log lines are of no use here.
    SetDbgSink([](void*, const char*) {}, nullptr);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    if (size > 0 && data[0] == LUA_SIGNATURE[0]) {
        return 0;
    }
    std::vector<unsigned char> block(data, data + size);
    TFile::AddMemoryFile("fuzz.lua", block.empty() ? nullptr : block.data(),
                         static_cast<unsigned int>(block.size()));
    if (block.empty()) {
        return 0;
    }
    str error;
    boost::shared_ptr<TScriptCode> code = TScriptCode::Get("fuzz.lua", "", &error);
    if (code) {
        lua_State* L = luaL_newstate();
        gkLuaSetPanicHandler(L);
        if (luaL_loadbuffer(L, code->GetChunk(), code->GetLength(), "fuzz.lua") != 0) {
            abort();  // our own dump must always load again
        }
        lua_close(L);
    }
    TFile::AddMemoryFile("fuzz.lua", nullptr, 0);
    return 0;
}
