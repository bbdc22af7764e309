/*
 * Enciphers and deciphers buffers with a Blowfish object keyed once in the constructor, passing
 * through Base64 when asked. Encryption pads, enciphers and then encodes; decryption decodes
 * first, then deciphers and strips the padding. Both work out the size of the result before
 * touching out, so a caller can ask for the size with a null buffer and call again, as DecryptStr
 * does.
 */
#include "core/base/encrypt.h"

#include <climits>
#include <cstring>
#include <vector>

#include "core/base/base64.h"
#include "core/base/blowfish.h"

namespace {

constexpr unsigned int kKeyTextLength = 12;

// Too small when the size, read as a signed number, is below the need.
bool TooSmall(unsigned int outSize, unsigned int needed) {
    return static_cast<int>(outSize) < 0 || outSize < needed;
}

}  // namespace

TEncrypt::TEncrypt(str keyText) : mBlowfish(new TBlowfish) {
    // Twelve added characters are enough even for an empty key text; the cut then brings any
    // length to exactly twelve.
    if (keyText.length() != kKeyTextLength)
        keyText = (keyText + str("AAAAAAAAAAAA")).substr(0, kKeyTextLength);
    char text[kKeyTextLength];
    std::memcpy(text, keyText.c_str(), kKeyTextLength);
    // Only the first nine characters count: the last three are always "AAA".
    std::memcpy(text + 9, "AAA", 3);
    unsigned char key[9];
    // Twelve characters fill at most the nine bytes of key. A "=" as the eighth character ends the
    // second group early and leaves eight, hence the returned length is passed on.
    const unsigned long keyLength = Base64Decode(key, text, kKeyTextLength);
    mBlowfish->Init(key, static_cast<int>(keyLength));
    std::memset(key, 0, sizeof key);
    std::memset(text, 0, sizeof text);
}

TEncrypt::~TEncrypt() = default;

unsigned int TEncrypt::GetLastSize() const { return mBlowfish->GetLastSize(); }

unsigned int TEncrypt::EncryptBinary(const void* in, unsigned int inLength, void* out, unsigned int outSize,
                                     bool base64) {
    if (in == nullptr) inLength = 0;
    // Anything larger cannot be padded, or its text form counted, in 31 bits.
    if (inLength > static_cast<unsigned int>(INT_MAX) / 4 * 3 - 16) return kTooLarge;
    // Must match the padding EncryptString adds, since out is checked against it: 5 bytes become
    // 8, and 8 become 16. As text, 8 bytes need 12 characters and the NUL, so 13.
    const unsigned int padded = inLength + 8 - inLength % 8;
    const unsigned int needed =
        base64 ? static_cast<unsigned int>(Base64EncodeGetLength(padded)) + 1 : padded;
    if (out == nullptr || TooSmall(outSize, needed)) return needed;

    unsigned int cipherLength = 0;
    const std::unique_ptr<unsigned char[]> cipher =
        mBlowfish->EncryptString(in, static_cast<int>(inLength), &cipherLength);
    if (base64) {
        char* text = static_cast<char*>(out);
        const unsigned long written = Base64Encode(text, cipher.get(), cipherLength);
        text[written] = '\0';
    } else {
        std::memcpy(out, cipher.get(), cipherLength);
    }
    // Set only after the result is written, so a size query leaves the earlier value in place.
    mBlowfish->SetLastSize(needed);
    return 0;
}

unsigned int TEncrypt::DecryptBinary(const void* in, unsigned int inLength, void* out, unsigned int outSize,
                                     bool base64) {
    if (in == nullptr) inLength = 0;
    if (inLength > static_cast<unsigned int>(INT_MAX)) return kTooLarge;

    const void* cipher = in;
    unsigned long cipherLength = inLength;
    std::vector<unsigned char> decoded;
    if (base64) {
        // The extra byte keeps the vector from being empty when there is no input.
        decoded.resize(Base64DecodeGetLength(inLength) + 1);
        cipherLength = Base64Decode(decoded.data(), in, inLength);
        cipher = decoded.data();
    }
    unsigned int plainLength = 0;
    // The plain length is known only once the padding has been deciphered, so a size query here
    // does the full work, unlike in EncryptBinary.
    const std::unique_ptr<unsigned char[]> plain =
        mBlowfish->DecryptString(cipher, static_cast<int>(cipherLength), &plainLength);
    if (out == nullptr || TooSmall(outSize, plainLength)) return plainLength;
    if (plainLength != 0) std::memcpy(out, plain.get(), plainLength);
    mBlowfish->SetLastSize(plainLength);
    return 0;
}

str TEncrypt::DecryptStr(str text) {
    const unsigned int needed = DecryptBinary(text.c_str(), text.length(), nullptr, 0, true);
    // The signed reading catches both 0 and kTooLarge, which becomes -1.
    if (static_cast<int>(needed) < 1) return str();
    std::vector<char> plain(needed);
    if (DecryptBinary(text.c_str(), text.length(), plain.data(), needed, true) != 0) return str();
    return str(plain.data(), needed);
}
