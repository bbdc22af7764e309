#include "core/base/base64.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Encode(const std::string& bytes) {
    std::string out(Base64EncodeGetLength(bytes.size()), '?');
    const unsigned long n = Base64Encode(&out[0], bytes.data(), bytes.size());
    EXPECT_EQ(n, out.size());
    return out;
}

std::string Decode(const std::string& text) {
    std::string out(Base64DecodeGetLength(text.size()), '?');
    const unsigned long n = Base64Decode(&out[0], text.data(), text.size());
    EXPECT_LE(n, out.size());
    out.resize(n);
    return out;
}

// The test vectors of RFC 4648, both ways.
TEST(Base64, StandardVectors) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.bytes), c.text);
        EXPECT_EQ(Decode(c.text), c.bytes);
    }
    EXPECT_EQ(Encode(std::string("\xFB\xFF\xBF", 3)), "+/+/");
}

TEST(Base64, Lengths) {
    EXPECT_EQ(Base64EncodeGetLength(0), 0u);
    EXPECT_EQ(Base64EncodeGetLength(1), 4u);
    EXPECT_EQ(Base64EncodeGetLength(3), 4u);
    EXPECT_EQ(Base64EncodeGetLength(16), 24u);
    EXPECT_EQ(Base64DecodeGetLength(0), 0u);
    EXPECT_EQ(Base64DecodeGetLength(1), 3u);
    EXPECT_EQ(Base64DecodeGetLength(4), 3u);
    EXPECT_EQ(Base64DecodeGetLength(5), 6u);
}

TEST(Base64, TextWithoutItsPaddingDecodesAsIfPadded) {
    const std::string two("\x01\xFE", 2);
    const std::string text = Encode(two);
    ASSERT_EQ(text.size(), 4u);
    EXPECT_EQ(text[3], '=');
    EXPECT_EQ(Decode(text.substr(0, 3)), two);
    EXPECT_EQ(Decode("Zg"), "f");
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    for (size_t n = 0; n <= all.size(); n += 37)
        EXPECT_EQ(Decode(Encode(all.substr(0, n))), all.substr(0, n));
}

// Any byte at any place and any length: the output stays inside the size
// Base64DecodeGetLength promises (each case gets a heap block of exactly
// that size, so the sanitizer build sees any write past it).
TEST(Base64, ForeignBytesAndOddLengthsStayInsideTheOutput) {
    std::vector<unsigned char> text;
    for (int i = 0; i < 256; ++i) text.push_back(static_cast<unsigned char>(i));
    text.insert(text.end(), {'=', '=', 'A', '=', '=', 'x', '='});
    for (size_t n = 0; n <= text.size(); ++n) {
        const unsigned long room = Base64DecodeGetLength(n);
        std::unique_ptr<unsigned char[]> out(new unsigned char[room == 0 ? 1 : room]);
        EXPECT_LE(Base64Decode(out.get(), text.data(), n), room);
    }
    // Characters outside the alphabet count as 0 and are not rejected.
    EXPECT_EQ(Decode("A*A*"), std::string(3, '\0'));
    // Only a trailing "=" shortens a group.
    EXPECT_EQ(Decode("Zg=A").size(), 3u);
    EXPECT_EQ(Decode("====").size(), 1u);
}

}  // namespace
