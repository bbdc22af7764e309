// Fuzzes the markup parser and the text layout (no display): the first byte
// picks the box width (the widest a width that wrapped round), the alignment
// flags and the wrap mode; the rest is the text. Faces named in the markup resolve to the built-in face here.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/text/textgraphic.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned mode = data[0];
    const unsigned width = (mode >> 5) == 7 ? 4000000000u : 20 + 60 * (mode >> 5);
    const unsigned flags = (mode & 3) | ((mode >> 2) & 3) << 2;
    TTextGraphic::mLegacyLineWrap = (mode & 0x10) != 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    // The text type ends at a NUL, like every text of the program.
    TTextGraphic* t =
        TTextGraphic::Create(str(text.c_str()), width, 200, flags, nullptr, 16, TColor(1, 1, 1, 1));
    TRect bounds;
    t->GetTextBounds(&bounds, 1.0f);
    (void)t->GetMaxScroll(1.0f, 2);
    for (int y = -10; y < 300; y += 7) {
        TPoint p{int(width / 2), y};
        t->Rollover(&p, 1);
    }
    t->SetScroll(1.5f);
    t->GetTextBounds(&bounds, 2.0f);
    t->SetRotation(30.0f, 5, 5);
    t->SetTextRect(width / 2, 100);
    TTextGraphic::Destroy(t);
    return 0;
}
