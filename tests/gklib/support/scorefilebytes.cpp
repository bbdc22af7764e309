/*
 * Builds and reads back enciphered score files for tests. A file is the enciphered text with its
 * terminating zero, followed by an enciphered 4-byte checksum of the body's cipher bytes.
 * ScoreFileText reverses ScoreFileBytes and answers "<damaged>" when a check fails, while
 * DecipherPayload handles base64 text that has no such checksum. Writer and reader must be given
 * the same key text.
 */
#include "gklib/support/scorefilebytes.h"

#include <cstring>
#include <vector>

#include "core/base/encrypt.h"

namespace {

std::string Encipher(TEncrypt& cipher, const void* data, unsigned size) {
    // The first call has no buffer and only asks for the size; the second fills a buffer of that
    // size.
    const unsigned needed = cipher.EncryptBinary(data, size, nullptr, 0, false);
    std::vector<char> out(needed);
    cipher.EncryptBinary(data, size, out.data(), needed, false);
    return std::string(out.data(), out.size());
}

}  // namespace

std::string ScoreFileBytes(const std::string& text, const std::string& keyText) {
    TEncrypt cipher(str(keyText.c_str()));
    const std::string body = Encipher(cipher, text.c_str(), static_cast<unsigned>(text.size() + 1));
    unsigned char sum[4] = {0, 0, 0, 0};
    // Every fourth byte is XORed into the same slot: bytes 0, 4, 8 and so on go to sum[0]. It runs
    // over the cipher bytes, so the reader can check it before deciphering the text.
    for (std::size_t i = 0; i < body.size(); ++i) sum[i % 4] ^= static_cast<unsigned char>(body[i]);
    return body + Encipher(cipher, sum, 4);
}

std::string ScoreFileText(const std::string& bytes, const std::string& keyText) {
    // The smallest file is one 8-byte block of text and one of checksum. 20 bytes are refused
    // because they are not whole blocks.
    if (bytes.size() < 16 || bytes.size() % 8 != 0) return "<damaged>";
    TEncrypt cipher(str(keyText.c_str()));
    const std::size_t bodySize = bytes.size() - 8;
    unsigned char sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < bodySize; ++i) sum[i % 4] ^= static_cast<unsigned char>(bytes[i]);
    unsigned char block[8];
    // The last block must decipher to exactly the 4 checksum bytes, not to a full 8.
    if (cipher.DecryptBinary(bytes.data() + bodySize, 8, block, 8, false) != 0 || cipher.GetLastSize() != 4 ||
        std::memcmp(block, sum, 4) != 0)
        return "<damaged>";
    std::vector<char> text(bodySize + 1, 0);
    if (cipher.DecryptBinary(bytes.data(), static_cast<unsigned>(bodySize), text.data(),
                             static_cast<unsigned>(text.size()), false) != 0)
        return "<damaged>";
    const unsigned size = cipher.GetLastSize();
    // Size 0 is tested first, as size - 1 would wrap round. The last byte must be the zero the
    // writer included; it is dropped from the result, so "ab" is stored as 3 bytes and returned as
    // 2.
    if (size == 0 || text[size - 1] != 0) return "<damaged>";
    return std::string(text.data(), size - 1);
}

std::string DecipherPayload(const std::string& base64, const std::string& keyText) {
    TEncrypt cipher(str(keyText.c_str()));
    // The final true selects base64 input; this call, without a buffer, only asks how much room
    // the result needs.
    const unsigned needed =
        cipher.DecryptBinary(base64.data(), static_cast<unsigned>(base64.size()), nullptr, 0, true);
    std::vector<char> out(needed + 1, 0);
    if (cipher.DecryptBinary(base64.data(), static_cast<unsigned>(base64.size()), out.data(), needed + 1,
                             true) != 0)
        return "<damaged>";
    return std::string(out.data(), cipher.GetLastSize());
}
