#ifndef GK_CORE_TEXT_TEXTSTATE_H
#define GK_CORE_TEXT_TEXTSTATE_H

// TTextState: the markup tag parser of the text layout and the state its
// tags build up (font stack, styles, alignment stack, link, outline). The
// layout resets it at the start of every layout.
//
// Markup: a tag runs from "<" to the first ">"; text without a closing ">"
// is no tag. The tag is read into a 128-byte buffer: spaces outside quotes
// are dropped, "=" starts a value that a space ends, characters outside
// values are lower-cased. Tags are recognised by how they begin: "br"
// (attribute pad), "/p", "a" (id, color), "/a", "b", "/b", "i", "/i", "u",
// "/u", "cursor", "center", "left", "right" and their closing tags, "font"
// (size, color, face), "/font", "outline" (color, size), "/outline", "tab"
// (pos). Others are consumed without effect. Attribute values are quoted.
//
// The stacks hold 32 entries. Pushes beyond them are counted but not
// stored, and while the depth is beyond them the deepest stored entry is in
// force; nothing is ever read or written outside the arrays.

#include "core/base/color.h"
#include "core/base/str.h"

struct TTextFontEntry {
    str face;
    int size;
    TColor colour;
};

class TTextState {
public:
    static constexpr int kStackSize = 32;
    static constexpr int kTagBufferSize = 128;
    // Font sizes (pixels) are kept within this range, so that every scale the
    // rasteriser derives from them stays valid.
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 1000;
    // The pad of a "br" tag (pixels added to its line's height, less when
    // negative) is kept within -kMaxPad..kMaxPad.
    static constexpr int kMaxPad = 100000;

    TTextState();

    // Back to the start state, with font entry 0 from the block's defaults.
    void Reset(const str& face, int size, const TColor& colour);

    // Reads one tag at `text` (which starts with "<"); at most `available`
    // bytes are looked at. True when it was one: *length is the number of
    // bytes consumed, and the flags report its effect on the line (line break
    // with extra pad pixels, cursor marker, alignment change, tab position in
    // quarter pixels or 0). False, with nothing changed, when it is no tag.
    bool ParseTag(const char* text, unsigned int available, int* length, bool* lineBreak, int* pad,
                  bool* cursor, bool* alignChanged, int* tab);

    // The value of an attribute of a tag buffer, into `value` (`size` bytes,
    // NUL-terminated, cut to fit). False when the name or its quoted value is
    // not there.
    static bool GetAttribute(const char* tag, const char* name, char* value, unsigned int size);
    // "#"? then hexadecimal RRGGBB (alpha 1); with `allowAlpha`, exactly eight
    // digits without "#" are RRGGBBAA. Components divided by 255.
    static TColor ParseColour(const char* value, bool allowAlpha);
    // A face name that may be opened from markup: a plain name inside the
    // data folder (no "::", "user:", "common:" or "desktop:" prefix, no other
    // ":" and no absolute path).
    static bool IsDataFaceName(const str& face);
    static int ClampFontSize(long size);

    const TTextFontEntry& TopFont() const;
    // The alignment in force from the stack: -1 (the block's flags), 0 left,
    // 1 centre, 2 right.
    int TopAlignment() const;

    TTextFontEntry mFontStack[kStackSize];
    int mFontDepth;
    bool mBold, mItalic, mUnderline;
    int mAlignStack[kStackSize];
    int mAlignDepth;
    str mLinkId;
    TColor mLinkColour;
    float mOutlineSize;
    TColor mOutlineColour;

private:
    // The style flag a tag letter switches ("b", "i", "u"), or null.
    bool* StyleOf(char letter);
    void PushFont();
    void PushAlignment(int alignment);
};

#endif  // GK_CORE_TEXT_TEXTSTATE_H
