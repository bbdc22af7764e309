// RSplit9Expander: a nine-slice frame that grows to wrap its child windows:
// its size reaches the children's largest right and bottom edges plus the
// right and bottom margins less the padding. Without children (or with
// children that reach no further than the first row or column) it keeps
// the size "w" x "h".
#ifndef GK_KIT_FRAME_RSPLIT9EXPANDER_H
#define GK_KIT_FRAME_RSPLIT9EXPANDER_H

#include "kit/frame/ksplit9image.h"

// The factory: a new RSplit9Expander.
TWindow* RSplit9ExpanderDynamicCreate();

class RSplit9Expander : public KSplit9Image {
public:
    RSplit9Expander();
    ~RSplit9Expander() override;

    static TWindowClassId ClassId();
    // "RSplit9Expander".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // "w" x "h", then (R + x2 - padding) x (B + y2 - padding) with R and B
    // the largest right and bottom edges of the direct children in this
    // window's coordinates, when both are at least 1.
    void InitializeSize(TWindowStyle& style) override;
};

#endif  // GK_KIT_FRAME_RSPLIT9EXPANDER_H
