// TScriptCode: a script file compiled once and kept as a shared asset under
// its file name, so a script run many times is parsed once.
//
// The chunk is whatever the Lua library in use dumps and loads; it lives in
// memory only. A file that does not compile is not cached: each request
// compiles it again and reports the error again.
#ifndef GK_CORE_SCRIPT_SCRIPTCODE_H
#define GK_CORE_SCRIPT_SCRIPTCODE_H

#include <cstdint>
#include <string>

#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/str.h"

class TScriptCode : public TAsset {
public:
    // Holds a copy of `length` bytes of a compiled chunk.
    TScriptCode(const char* chunk, uint32_t length);

    static TAssetClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(TAssetClassId classId) override;
    ~TScriptCode() override;
    void Release() override;
    void Restore() override;

    // The compiled chunk of a script file: the registered one while it
    // lives, else the file compiled now (read through the virtual files)
    // and registered under `name` exactly as given. Null for an empty name
    // or a file that does not compile; the compiler's message is then stored
    // through `error` when it is not null. `luaPath` is the module search
    // path of the compiling state ("assets/?;../?;?" when empty).
    static boost::shared_ptr<TScriptCode> Get(str name, str luaPath, str* error);

    const char* GetChunk() const { return mChunk.data(); }
    uint32_t GetLength() const { return mLength; }

private:
    std::string mChunk;  // binary: NUL bytes included
    uint32_t mLength;
};

#endif  // GK_CORE_SCRIPT_SCRIPTCODE_H
