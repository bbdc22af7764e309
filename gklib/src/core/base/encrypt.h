// TEncrypt: Blowfish in ECB mode with PKCS #7 padding, keyed by a short key
// text, with an optional Base64 form of the cipher bytes.
//
// Size queries: EncryptBinary and DecryptBinary return 0 when they wrote
// their result to `out`. When `out` is null or `outSize` is too small
// (sizes of 2^31 bytes or more count as too small) they write nothing and
// return the size `out` must have. 0xFFFFFFFF means that the result could not
// be held in any buffer (an input of 2 GB or more).
#ifndef GK_CORE_BASE_ENCRYPT_H
#define GK_CORE_BASE_ENCRYPT_H

#include <memory>

#include "core/base/str.h"

class TBlowfish;

class TEncrypt {
public:
    static constexpr unsigned int kTooLarge = 0xFFFFFFFFu;

    // The key text is made 12 characters long (filled up with "A" or cut),
    // its last three characters become "AAA", and the 9 bytes of its Base64
    // decoding key the cipher. The key text is kept nowhere.
    explicit TEncrypt(str keyText);
    virtual ~TEncrypt();
    TEncrypt(const TEncrypt&) = delete;
    TEncrypt& operator=(const TEncrypt&) = delete;

    // Pads and enciphers inLength bytes. The result is the cipher bytes
    // (inLength plus 1 to 8), or with `base64` their Base64 text followed by
    // a NUL; the size needed counts the NUL.
    unsigned int EncryptBinary(const void* in, unsigned int inLength, void* out, unsigned int outSize,
                               bool base64);

    // The other direction: with `base64` the input is inLength characters of
    // Base64 text, decoded first. The result is the plain bytes with the
    // padding removed. Damaged input or a wrong key gives wrong bytes, often
    // a wrong (possibly 0) length, never an error.
    unsigned int DecryptBinary(const void* in, unsigned int inLength, void* out, unsigned int outSize,
                               bool base64);

    // The plain text of a Base64 cipher text, up to its first NUL byte; the
    // empty string when it deciphers to nothing.
    str DecryptStr(str text);

    // The bytes written by the last successful call (the NUL included for
    // the text form); 0 before any.
    unsigned int GetLastSize() const;

protected:
    TBlowfish& Cipher() { return *mBlowfish; }

private:
    std::unique_ptr<TBlowfish> mBlowfish;
};

#endif  // GK_CORE_BASE_ENCRYPT_H
