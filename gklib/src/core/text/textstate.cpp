/*
 * Interprets inline markup tags and keeps the style they leave in force. ParseTag copies one tag
 * into a normalised buffer, matches it by prefix, then changes the font stack, the alignment stack
 * or the single style, link and outline fields, and reports line breaks, padding, cursor and tabs
 * through its out parameters. TopFont and TopAlignment read the innermost entry. Both depths may
 * run past their arrays, so a depth has to be checked against kStackSize before it is used as an
 * index.
 */
#include "core/text/textstate.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

TTextState::TTextState() { Reset(str(), 16, TColor(1.0f, 1.0f, 1.0f, 1.0f)); }

void TTextState::Reset(const str& face, int size, const TColor& colour) {
    for (TTextFontEntry& e : mFontStack) {
        e.face = str();
        e.size = 16;
        e.colour = TColor();
    }
    mFontStack[0].face = face;
    mFontStack[0].size = ClampFontSize(size);
    mFontStack[0].colour = colour;
    mFontDepth = 0;
    mBold = mItalic = mUnderline = false;
    for (int& a : mAlignStack) a = 0;
    // No tag pushes -1 (they push 0, 1 or 2), so the base entry stays distinguishable from an
    // explicit left tag.
    mAlignStack[0] = -1;
    mAlignDepth = 0;
    mLinkId = str();
    mLinkColour = TColor();
    mOutlineSize = 0.0f;
    mOutlineColour = TColor();
}

// Takes a long so that a number from atol is limited before it is narrowed to int.
int TTextState::ClampFontSize(long size) {
    if (size < kMinFontSize) return kMinFontSize;
    if (size > kMaxFontSize) return kMaxFontSize;
    return int(size);
}

// When tags nest deeper than the array, the last slot stays in force until enough closing tags
// bring the depth back inside.
const TTextFontEntry& TTextState::TopFont() const {
    return mFontStack[mFontDepth < kStackSize ? mFontDepth : kStackSize - 1];
}

int TTextState::TopAlignment() const {
    return mAlignStack[mAlignDepth < kStackSize ? mAlignDepth : kStackSize - 1];
}

// Null means the letter names no style, which lets ParseTag use the result as its branch
// condition.
bool* TTextState::StyleOf(char letter) {
    switch (letter) {
        case 'b':
            return &mBold;
        case 'i':
            return &mItalic;
        case 'u':
            return &mUnderline;
        default:
            return nullptr;
    }
}

// The new level starts as a duplicate of the current one, so a font tag that sets only a size
// inherits colour and face.
void TTextState::PushFont() {
    const TTextFontEntry top = TopFont();
    if (mFontDepth < kStackSize - 1) mFontStack[mFontDepth + 1] = top;
    // Counted even when not stored, so that closing tags pair up; the depth
    // cannot grow without bound either, as a tag is at least 6 bytes.
    if (mFontDepth < 0x3FFFFFFF) ++mFontDepth;
}

void TTextState::PushAlignment(int alignment) {
    if (mAlignDepth < kStackSize - 1) mAlignStack[mAlignDepth + 1] = alignment;
    if (mAlignDepth < 0x3FFFFFFF) ++mAlignDepth;
}

// Finds the name by plain substring search, then takes the next quoted string after it. Single
// quotes delimit the value only if no double quote follows the name. A value too long for the
// buffer is cut to size - 1 characters; when nothing is found, value is left empty.
bool TTextState::GetAttribute(const char* tag, const char* name, char* value, unsigned int size) {
    if (!tag || !name || !value || size == 0) return false;
    value[0] = 0;
    const char* at = std::strstr(tag, name);
    if (!at) return false;
    at += std::strlen(name);
    char quote = '"';
    const char* open = std::strchr(at, '"');
    if (!open) {
        quote = '\'';
        open = std::strchr(at, '\'');
    }
    if (!open) return false;
    const char* close = std::strchr(open + 1, quote);
    if (!close) return false;
    unsigned long n = (unsigned long)(close - open - 1);
    if (n > size - 1) n = size - 1;
    std::memcpy(value, open + 1, n);
    value[n] = 0;
    return true;
}

// Without a hash and with alpha allowed, eight digits are red, green, blue, alpha: FF000080 is red
// at alpha 128/255. Otherwise the low 24 bits count and alpha is 1, so #FF8000 gives 1, 128/255,
// 0, and a value without digits gives opaque black.
TColor TTextState::ParseColour(const char* value, bool allowAlpha) {
    const bool hash = value[0] == '#';
    const char* digits = hash ? value + 1 : value;
    unsigned long n = 0;
    while (std::isxdigit((unsigned char)digits[n])) ++n;
    // At most eight digits count; more would only overflow.
    char buf[9];
    const unsigned long used = n < 8 ? n : 8;
    std::memcpy(buf, digits, used);
    buf[used] = 0;
    const unsigned long v = std::strtoul(buf, nullptr, 16);
    if (allowAlpha && !hash && n == 8) {
        return TColor(float((v >> 24) & 0xFF) / 255.0f, float((v >> 16) & 0xFF) / 255.0f,
                      float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f);
    }
    return TColor(float((v >> 16) & 0xFF) / 255.0f, float((v >> 8) & 0xFF) / 255.0f, float(v & 0xFF) / 255.0f,
                  1.0f);
}

// Accepts only non-empty relative names with forward slashes: "fonts/a..b" passes, "../a" and
// "a/.." do not.
bool TTextState::IsDataFaceName(const str& face) {
    const char* f = face.c_str();
    if (!*f || f[0] == '/' || std::strchr(f, ':') || std::strchr(f, '\\')) return false;
    // ".." anywhere as a path part would leave the folder.
    for (const char* p = f; (p = std::strstr(p, "..")) != nullptr; p += 2) {
        const bool startsPart = p == f || p[-1] == '/';
        const bool endsPart = p[2] == 0 || p[2] == '/';
        if (startsPart && endsPart) return false;
    }
    return true;
}

// Returns false, with nothing changed, unless '<' opens the text and a '>' lies within the
// available bytes. Otherwise returns true, even for an unknown tag, with the bytes consumed in
// *length. The other outputs are written only by the tags that concern them, so the caller must
// initialise them.
bool TTextState::ParseTag(const char* text, unsigned int available, int* length, bool* lineBreak, int* pad,
                          bool* cursor, bool* alignChanged, int* tab) {
    if (!text || available < 2 || text[0] != '<') return false;
    if (!std::memchr(text + 1, '>', available - 1)) return false;

    // The buffer holds kTagBufferSize characters and the terminating NUL.
    char tag[kTagBufferSize + 1];
    unsigned int n = 0;
    unsigned int i = 1;
    bool inValue = false, inQuote = false;
    while (i < available && n < kTagBufferSize) {
        const char c = text[i++];
        if (c == '>') break;
        // Either quote character turns quoting on or off; both are kept.
        if (c == '"' || c == '\'') inQuote = !inQuote;
        // Spaces outside quotes are dropped and end a value, so FONT Size="A b" is stored as
        // fontsize="A b": names in lower case, values as written.
        if (c == ' ' && !inQuote) {
            inValue = false;
            continue;
        }
        if (c == '=') inValue = true;
        tag[n++] = inValue ? c : char(std::tolower((unsigned char)c));
    }
    tag[n] = 0;
    *length = int(i);

    char value[kTagBufferSize];
    auto starts = [&tag](const char* prefix) { return std::strncmp(tag, prefix, std::strlen(prefix)) == 0; };
    // The order of the tests matters: br has to come before the style test, whose first letter b
    // would claim it.
    if (starts("br")) {
        *lineBreak = true;
        if (GetAttribute(tag, "pad", value, sizeof value)) {
            const long p = std::atol(value);
            *pad = int(p < -kMaxPad ? -kMaxPad : (p > kMaxPad ? kMaxPad : p));
        }
    } else if (starts("/p")) {
        *lineBreak = true;
    } else if (starts("a")) {
        if (GetAttribute(tag, "id", value, sizeof value)) mLinkId = value;
        if (GetAttribute(tag, "color", value, sizeof value))
            mLinkColour = ParseColour(value, false);
        else
            mLinkColour = TopFont().colour;
    } else if (starts("/a")) {
        mLinkId = str();
        mLinkColour = TopFont().colour;
    } else if (bool* style = StyleOf(tag[0] == '/' ? tag[1] : tag[0])) {
        // "b", "i", "u" and their closing tags: the first letter decides.
        *style = tag[0] != '/';
    } else if (starts("cursor")) {
        *cursor = true;
    } else if (starts("center") || starts("left") || starts("right")) {
        // These numbers equal kHAlignCenter, kHAlignLeft and kHAlignRight.
        PushAlignment(tag[0] == 'c' ? 1 : (tag[0] == 'l' ? 0 : 2));
        *lineBreak = true;
        *alignChanged = true;
    } else if (starts("/center") || starts("/left") || starts("/right")) {
        // Each of the three closing tags pops one level, whichever tag opened it; at depth 0 the
        // base entry stays.
        if (mAlignDepth > 0) --mAlignDepth;
        *lineBreak = true;
        *alignChanged = true;
    } else if (starts("font")) {
        PushFont();
        // A push beyond the stack stores nothing, so its attributes go nowhere.
        TTextFontEntry scratch;
        TTextFontEntry& top = mFontDepth < kStackSize ? mFontStack[mFontDepth] : scratch;
        if (GetAttribute(tag, "size", value, sizeof value)) top.size = ClampFontSize(std::atol(value));
        if (GetAttribute(tag, "color", value, sizeof value)) top.colour = ParseColour(value, true);
        if (GetAttribute(tag, "face", value, sizeof value)) top.face = value;
    } else if (starts("/font")) {
        if (mFontDepth > 0) --mFontDepth;
    } else if (starts("outline")) {
        if (GetAttribute(tag, "color", value, sizeof value)) mOutlineColour = ParseColour(value, false);
        // A size attribute replaces this default; text there that is not a number reads as 0
        // through atol.
        mOutlineSize = 2.0f;
        if (GetAttribute(tag, "size", value, sizeof value)) {
            // Outlines wider than a glyph are meaningless; keep them sane.
            long s = std::atol(value);
            mOutlineSize = float(s < 0 ? 0 : (s > 64 ? 64 : s));
        }
    } else if (starts("/outline")) {
        mOutlineSize = 0.0f;
        mOutlineColour = TColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else if (starts("tab")) {
        if (GetAttribute(tag, "pos", value, sizeof value)) {
            long pos = std::atol(value);
            if (pos < 0) pos = 0;
            // Bounds the product below to 400000 quarter pixels; a pos of 50 gives 200.
            if (pos > 100000) pos = 100000;
            *tab = int(pos) * 4;
        }
    }
    return true;
}
