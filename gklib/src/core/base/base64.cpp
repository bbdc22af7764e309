/*
 * Turns bytes into Base64 text and back, three bytes to four characters, using one alphabet string
 * and a reverse table built from it at compile time. The encoder and decoder write to out without
 * checking its room, so a caller first sizes the buffer with the matching length function. No
 * state is kept between calls.
 */
#include "core/base/base64.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The value of every byte: its place in the alphabet, 0 for all others.
// A full table, so any input byte indexes inside it.
constexpr std::array<unsigned char, 256> MakeDecodeTable() {
    // The empty braces zero the whole table, so bytes the loop does not reach, "=" among them,
    // decode as 0.
    std::array<unsigned char, 256> table{};
    for (unsigned char i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<unsigned char, 256> kDecode = MakeDecodeTable();

}  // namespace

// Dividing before rounding up avoids the overflow n + 2 could have near the top of the range. For
// 4 bytes: 1 full group and 1 begun, so 8 characters.
unsigned long Base64EncodeGetLength(unsigned long n) { return (n / 3 + (n % 3 != 0 ? 1 : 0)) * 4; }

unsigned long Base64Encode(void* out, const void* in, unsigned long n) {
    const unsigned char* src = static_cast<const unsigned char*>(in);
    char* dst = static_cast<char*>(out);
    unsigned long written = 0;
    unsigned long i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned long v = (static_cast<unsigned long>(src[i]) << 16) | (src[i + 1] << 8) | src[i + 2];
        dst[written++] = kAlphabet[(v >> 18) & 63];
        dst[written++] = kAlphabet[(v >> 12) & 63];
        dst[written++] = kAlphabet[(v >> 6) & 63];
        dst[written++] = kAlphabet[v & 63];
    }
    // One or two bytes may remain; the missing ones count as zero bits. The single byte 0x4D gives
    // the values 19 and 16, then two "=": "TQ==".
    const unsigned long rest = n - i;
    if (rest != 0) {
        unsigned long v = static_cast<unsigned long>(src[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned long>(src[i + 1]) << 8;
        dst[written++] = kAlphabet[(v >> 18) & 63];
        dst[written++] = kAlphabet[(v >> 12) & 63];
        dst[written++] = rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
        dst[written++] = '=';
    }
    return written;
}

unsigned long Base64DecodeGetLength(unsigned long n) { return (n / 4 + (n % 4 != 0 ? 1 : 0)) * 3; }

unsigned long Base64Decode(void* out, const void* in, unsigned long n) {
    const unsigned char* src = static_cast<const unsigned char*>(in);
    unsigned char* dst = static_cast<unsigned char*>(out);
    unsigned long written = 0;
    for (unsigned long i = 0; i < n; i += 4) {
        // Characters past the end of a short last group read as "=".
        unsigned char c[4];
        for (unsigned long k = 0; k < 4; ++k) c[k] = i + k < n ? src[i + k] : '=';
        const unsigned long v = (static_cast<unsigned long>(kDecode[c[0]]) << 18) |
                                (static_cast<unsigned long>(kDecode[c[1]]) << 12) |
                                (static_cast<unsigned long>(kDecode[c[2]]) << 6) | kDecode[c[3]];
        dst[written++] = static_cast<unsigned char>(v >> 16);
        // The order of the two checks matters: this one needs both "=" and ends the group after
        // one byte, the next ends it after two. "TQ==" gives v = 0x4D0000 and so just 0x4D.
        if (c[3] == '=' && c[2] == '=') continue;
        dst[written++] = static_cast<unsigned char>(v >> 8);
        if (c[3] == '=') continue;
        dst[written++] = static_cast<unsigned char>(v);
    }
    return written;
}
