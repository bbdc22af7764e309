// Merges the input as a strings file (plain or ZXML) into a table, then
// resolves every key with parameters that exercise the percent rules.
#include "core/base/debug.h"
#include "core/files/stringtable.h"

#include <cstddef>
#include <cstdint>
#include <list>

namespace {

void Quiet(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDbgSink(Quiet, nullptr);
    TStringTable table;
    table.MergeStringBuffer(reinterpret_cast<const char*>(data), size);
    str parameters[3] = {str("plain"), str("%%"), str("%first%")};
    std::list<str> keys;
    table.GetFlashStrings(keys);
    table.GetKeys(keys);
    keys.push_back(str("missing"));
    for (const str& key : keys) table.GetString(key, 3, parameters);
    return 0;
}
