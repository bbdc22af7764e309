// Base64 with the standard alphabet and "=" padding (RFC 4648), without line
// breaks.
#ifndef GK_CORE_BASE_BASE64_H
#define GK_CORE_BASE_BASE64_H

// Characters Base64Encode writes for n bytes: ceil(n / 3) * 4.
unsigned long Base64EncodeGetLength(unsigned long n);

// Writes the text for n bytes of in to out (no NUL) and returns its length.
unsigned long Base64Encode(void* out, const void* in, unsigned long n);

// Bytes Base64Decode may write for n characters: ceil(n / 4) * 3.
unsigned long Base64DecodeGetLength(unsigned long n);

// Decodes n characters (a text whose length is not a multiple of 4 counts as
// filled up with "=") and returns the number of bytes written, never more than
// Base64DecodeGetLength(n). Every group of 4 gives 3 bytes, 2 when its fourth
// character is "=", 1 when its third is "=" as well. Any byte is accepted:
// characters outside the alphabet (and a "=" that ends no group) count as 0.
unsigned long Base64Decode(void* out, const void* in, unsigned long n);

#endif  // GK_CORE_BASE_BASE64_H
