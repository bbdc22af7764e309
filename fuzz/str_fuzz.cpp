// Runs the string's search, replace and editing operations on arbitrary
// bytes. The first bytes choose flags and positions; the rest is split into
// a text, a search text and a replacement.
#include "core/base/str.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 6) return 0;
    const unsigned int flags = data[0] & 7;
    const unsigned int start = data[1];
    const int count = static_cast<int>(data[2] % 40) - 1;
    const size_t split1 = data[3], split2 = data[4];
    const unsigned char op = data[5];
    data += 6;
    size -= 6;
    const char* bytes = reinterpret_cast<const char*>(data);
    size_t a = split1 < size ? split1 : size;
    size_t b = a + split2 < size ? a + split2 : size;

    str text(bytes, a);
    str needle(bytes + a, b - a);
    str with(bytes + b, size - b);
    str copy(text);

    text.find(needle, flags, start);
    if (needle.length()) text.find(needle[0], flags, start);
    text.substr(start, count);
    text.replace(needle, with, flags, start);
    switch (op % 5) {
        case 0:
            text.erase(start, count);
            break;
        case 1:
            text.downcase();
            break;
        case 2:
            text += needle;
            break;
        case 3:
            text.overlay(static_cast<int>(start % (text.length() + 1)), with.c_str(), with.length(), op & 8);
            break;
        default:
            text = text + with + 'x';
            break;
    }
    text.compare(copy);
    str::from_utf32(static_cast<unsigned int>(start) << 13 | static_cast<unsigned int>(count & 0x1FFF));
    // A copy is never changed by edits of the string it came from.
    if (std::strlen(copy.c_str()) != str(bytes, a).length() ||
        std::memcmp(copy.c_str(), str(bytes, a).c_str(), copy.length()) != 0)
        __builtin_trap();
    return 0;
}
