// The bytes of a score file ("user:hiscore.dat") holding a text, made the
// way the hiscore manager writes it: the text and its NUL enciphered under a
// key text, then the enciphered 4-byte XOR checksum of the body. And the
// other way: the text of a score file, or "<damaged>".
#ifndef GK_TESTS_GKLIB_SUPPORT_SCOREFILEBYTES_H
#define GK_TESTS_GKLIB_SUPPORT_SCOREFILEBYTES_H

#include <string>

std::string ScoreFileBytes(const std::string& text, const std::string& keyText);
std::string ScoreFileText(const std::string& bytes, const std::string& keyText);

// Base64 cipher text (a submission's payload) deciphered under a key text.
std::string DecipherPayload(const std::string& base64, const std::string& keyText);

#endif  // GK_TESTS_GKLIB_SUPPORT_SCOREFILEBYTES_H
