// KSplit9Image: a window that shows a nine-slice frame of its own size,
// given by its definition's "w" and "h" (a definition without them gives a
// frame of size 0 x 0). Its children are drawn over the frame.
#ifndef GK_KIT_FRAME_KSPLIT9IMAGE_H
#define GK_KIT_FRAME_KSPLIT9IMAGE_H

#include "core/ui/window.h"
#include "kit/frame/ksplit9.h"

// The factory: a new KSplit9Image.
TWindow* KSplit9ImageDynamicCreate();

class KSplit9Image : public TWindow, public KSplit9 {
public:
    // The frame's owner is this window.
    KSplit9Image();
    ~KSplit9Image() override;

    static TWindowClassId ClassId();
    // "KSplit9Image".
    const char* GetTypeName() override;
    // True for KSplit9Image and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit, then KSplit9::Initialize.
    void PostChildrenInit(TWindowStyle& style) override;
    // The frame, under the children.
    void Draw() override;
    // The size "w" x "h" (numbers, truncated, default 0).
    void InitializeSize(TWindowStyle& style) override;
};

#endif  // GK_KIT_FRAME_KSPLIT9IMAGE_H
