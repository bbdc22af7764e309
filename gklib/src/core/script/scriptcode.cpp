/*
 * Compiles a script file in a short-lived Lua state and keeps the binary result. Get asks the
 * asset manager first; on a miss it loads the file, dumps the compiled function through
 * AppendPiece into a string and copies that into a new TScriptCode. The state is closed before the
 * result is registered, so the chunk outlives it.
 */
#include "core/script/scriptcode.h"

#include <lua.hpp>

#include "core/asset/assetmanager.h"
#include "core/script/luacompat.h"

namespace {

// lua_dump calls this once per piece, in order; returning 0 keeps the dump going, any other value
// would end it.
int AppendPiece(lua_State*, const void* piece, size_t size, void* buffer) {
    static_cast<std::string*>(buffer)->append(static_cast<const char*>(piece), size);
    return 0;
}

}  // namespace

TScriptCode::TScriptCode(const char* chunk, uint32_t length) : mChunk(chunk, length), mLength(length) {}

TAssetClassId TScriptCode::ClassId() { return gkClassIdOf(&TScriptCode::ClassId); }

const char* TScriptCode::GetTypeName() { return "TScriptCode"; }

bool TScriptCode::IsKindOf(TAssetClassId classId) {
    return classId == ClassId() || TAsset::IsKindOf(classId);
}

TScriptCode::~TScriptCode() {}

void TScriptCode::Release() {}

void TScriptCode::Restore() {}

boost::shared_ptr<TScriptCode> TScriptCode::Get(str name, str luaPath, str* error) {
    boost::shared_ptr<TScriptCode> code;
    if (name.length() == 0) {
        return code;
    }
    TAssetManager* assets = TAssetManager::GetInstance();
    if (assets) {
        code = gkAssetCast<TScriptCode>(assets->GetAsset(name));
        if (code) {
            return code;
        }
    }

    lua_State* L = gkLuaNewState();
    if (!L) {
        if (error) {
            *error = "not enough memory";
        }
        return code;
    }
    // The search path has no effect on compiling; the compiling state gets
    // it all the same, as the scripts' own states do.
    str path = luaPath.length() > 0 ? luaPath : str("assets/?;../?;?");
    lua_pushstring(L, path.c_str());
    lua_setfield(L, LUA_GLOBALSINDEX, "LUA_PATH");

    if (gkLuaLoadFile(L, name.c_str()) != 0) {
        if (error) {
            *error = gkLuaToText(L, -1);
        }
    } else {
        std::string chunk;
        // lua_dump reads the function the load left on top of the stack. The size check keeps the
        // cast to 32 bits from cutting the length.
        if (lua_dump(L, AppendPiece, &chunk) == 0 && chunk.size() <= UINT32_MAX) {
            code.reset(new TScriptCode(chunk.data(), static_cast<uint32_t>(chunk.size())));
        } else if (error) {
            *error = str::getFormatted("cannot keep the compiled code of %s", name.c_str());
        }
    }
    // Frees the function and any error message, so both must be copied out before this.
    lua_close(L);

    // Without an asset manager the code is still returned, but the next Get compiles again.
    if (code && assets) {
        assets->AddAsset(name, code);
    }
    return code;
}
