// Parses the input as XML or, when it begins "ZXML", as a compressed block;
// writes the tree back and parses that again.
#include "core/files/xmlnode.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TXmlNode doc;
    doc.ParseString(reinterpret_cast<const char*>(data), size);
    const str text = doc.AsString();
    TXmlNode again;
    again.ParseString(text.c_str());
    again.AsString();
    return 0;
}
