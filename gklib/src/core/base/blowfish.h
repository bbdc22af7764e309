// Blowfish block cipher (64-bit blocks, 16 rounds, keys of 1 to 56 bytes),
// used in ECB mode by TEncrypt.
#ifndef GK_CORE_BASE_BLOWFISH_H
#define GK_CORE_BASE_BLOWFISH_H

#include <cstdint>
#include <memory>

class TBlowfish {
public:
    TBlowfish();
    ~TBlowfish();
    TBlowfish(const TBlowfish&) = delete;
    TBlowfish& operator=(const TBlowfish&) = delete;

    // The published key schedule. The key bytes are used cyclically; a key
    // of 0 bytes (or a null key) keys with the initial tables unchanged.
    void Init(const unsigned char* key, int keyLength);

    // One block in place: left and right are the block's two big-endian
    // words, left first.
    void EncipherBlock(uint32_t& left, uint32_t& right) const;
    void DecipherBlock(uint32_t& left, uint32_t& right) const;

    // Pads to a multiple of 8 bytes (PKCS #7: 1 to 8 bytes, each holding the
    // count) and enciphers in ECB mode. Returns the new cipher bytes; their
    // count is stored through outLength. A negative length counts as 0.
    std::unique_ptr<unsigned char[]> EncryptString(const void* in, int length, unsigned int* outLength) const;

    // Deciphers (an input that is not a multiple of 8 bytes is filled up
    // with zero bytes) and removes the padding named by the last byte of the
    // input, taken as a signed byte. A count that does not fit gives 0
    // plain bytes; the padding bytes themselves are not checked.
    std::unique_ptr<unsigned char[]> DecryptString(const void* in, int length, unsigned int* outLength) const;

    // The byte count of the last successful TEncrypt output.
    unsigned int GetLastSize() const { return mLastSize; }
    void SetLastSize(unsigned int size) { mLastSize = size; }

private:
    uint32_t F(uint32_t x) const;

    struct Tables {
        uint32_t s[4][256];
        uint32_t p[18];
    };
    std::unique_ptr<Tables> mTables;
    unsigned int mLastSize = 0;
};

#endif  // GK_CORE_BASE_BLOWFISH_H
