// Deciphers arbitrary bytes, as Base64 text and as cipher bytes, through the
// size query and into a block of exactly the size it asked for. The first
// byte picks one of a few key texts (of several lengths).
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/base/blowfish.h"
#include "core/base/encrypt.h"

namespace {

const char* const kKeys[] = {"Qm9uQm9uNzNi", "", "A", "Qm9uQm9uNzNiQm9u", "\xFF\x80*=", "AAAAAAAAAAAA"};

void Decipher(TEncrypt& cipher, const uint8_t* data, unsigned int size, bool base64) {
    const unsigned int needed = cipher.DecryptBinary(data, size, nullptr, 0, base64);
    if (needed > size) __builtin_trap();
    std::unique_ptr<unsigned char[]> out(new unsigned char[needed ? needed : 1]);
    if (cipher.DecryptBinary(data, size, out.get(), needed, base64) != 0) __builtin_trap();
    if (cipher.GetLastSize() != needed) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    TEncrypt cipher(kKeys[data[0] % (sizeof kKeys / sizeof kKeys[0])]);
    const uint8_t* in = data + 1;
    const unsigned int length = static_cast<unsigned int>(size - 1);
    Decipher(cipher, in, length, true);
    Decipher(cipher, in, length, false);
    cipher.DecryptStr(str(reinterpret_cast<const char*>(in), length));
    return 0;
}
