// RJustified: a window that lays out a built-in sample sentence as lines
// of its width, each split at the first space from its middle on into a
// left half drawn flush left and a right half drawn flush right (two text
// blocks in "fonts/myriad_pro.mvec" at 15 pixels, black).
#ifndef GK_KIT_TEXT_RJUSTIFIED_H
#define GK_KIT_TEXT_RJUSTIFIED_H

#include "core/base/str.h"
#include "kit/window/rwindow.h"

class TTextGraphic;

// The factory: a new RJustified.
TWindow* RJustifiedDynamicCreate();

class RJustified : public RWindow {
public:
    static const char* const kSampleText;

    // No text, no blocks.
    RJustified();
    // Destroys the blocks.
    ~RJustified() override;

    static TWindowClassId ClassId();
    // "RJustified".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow::PostChildrenInit, then the sample laid out (see the class
    // comment): a line grows a character at a time and ends before the
    // character that would make it wider than the window (or at the last
    // character); lines are trimmed of spaces; the last line goes whole
    // into the left column.
    void PostChildrenInit(TWindowStyle& style) override;
    // RWindow's drawing, then both blocks at the window's origin.
    void Draw() override;

    str GetText() const { return mText; }
    TTextGraphic* GetLeft() const { return mLeft; }
    TTextGraphic* GetRight() const { return mRight; }

private:
    str mText;
    TTextGraphic* mLeft = nullptr;
    TTextGraphic* mRight = nullptr;
};

#endif  // GK_KIT_TEXT_RJUSTIFIED_H
