// RSplit9Text: a text window on a nine-slice frame that wraps the laid-out
// text: the window becomes the text's size plus the margins, and the text
// is drawn into the frame's inner area (the centre cell grown by the
// padding). "padding" is also the text window's own line spacing, as the
// text window's Init reads it.
#ifndef GK_KIT_FRAME_RSPLIT9TEXT_H
#define GK_KIT_FRAME_RSPLIT9TEXT_H

#include "core/ui/text.h"
#include "kit/frame/ksplit9.h"

// The factory: a new RSplit9Text.
TWindow* RSplit9TextDynamicCreate();

class RSplit9Text : public TText, public KSplit9 {
public:
    // Not cacheable; the frame's owner is this window.
    RSplit9Text();
    ~RSplit9Text() override;

    static TWindowClassId ClassId();
    // "RSplit9Text".
    const char* GetTypeName() override;
    // True for RSplit9Text, then TText's answer.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit, then KSplit9::Initialize.
    void PostChildrenInit(TWindowStyle& style) override;
    // The frame, then the text into GetInnerRect (scale 1, alpha 1), in
    // place of the text window's own drawing.
    void Draw() override;
    // With tw x th the text's bounds at scale 1: the text's layout box
    // becomes (tw + 2 x padding + 1) x (th + 2 x padding) (the extra pixel
    // keeps the measured text on its lines), the window (tw + x1 + x2) x
    // (th + y1 + y2). Nothing without a text block.
    void InitializeSize(TWindowStyle& style) override;
};

#endif  // GK_KIT_FRAME_RSPLIT9TEXT_H
