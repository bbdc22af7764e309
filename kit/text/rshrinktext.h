// RShrinkText: a text window that lowers its line height one pixel at a
// time until its text fits inside the window (narrower and lower than it).
// Each new text starts again from the initial line height of its
// definition's font.
//
// Style keys (Init, after TText's): "font" ({face, size, colour}): its
// second entry (as text, converted to an integer) is the initial line
// height, used only when the table has more than one entry, held within
// the text graphic's font sizes (1..1000).
#ifndef GK_KIT_TEXT_RSHRINKTEXT_H
#define GK_KIT_TEXT_RSHRINKTEXT_H

#include <cstdint>

#include "core/ui/text.h"

// The factory: a new RShrinkText.
TWindow* RShrinkTextDynamicCreate();

class RShrinkText : public TText {
public:
    // Line heights 0 (none).
    RShrinkText();
    ~RShrinkText() override;

    static TWindowClassId ClassId();
    // "RShrinkText".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // TText::Init, the font's height, then the label shrunk as SetText
    // does.
    void Init(TWindowStyle& style) override;
    // Back to the initial line height (when there is one), the text, then
    // one pixel less while the text does not fit. A text that does not fit
    // even at 1 pixel, or a window with no line height to start from,
    // writes "RShrinkText: Line Height Zero" and stays at line height 0.
    void SetText(str text) override;
    using TText::GetText;

    uint32_t GetLineHeight() const { return mLineHeight; }
    uint32_t GetInitialLineHeight() const { return mInitialLineHeight; }

private:
    // The text's bounds at scale 1 lie inside the window.
    bool Fits();

    uint32_t mLineHeight = 0;
    uint32_t mInitialLineHeight = 0;
    bool mInInit = false;
};

#endif  // GK_KIT_TEXT_RSHRINKTEXT_H
