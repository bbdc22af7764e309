// RActiveTextLayer: a kit window that owns floating texts (RActiveText),
// updates them every 16 ms with its tick's elapsed time, drops each one
// whose Update answers false, and draws them over its own picture and under
// its child windows, the latest adopted on top.
//
// A text's Update may adopt further texts or clear the layer: texts adopted
// meanwhile are updated from the next tick on, texts cleared meanwhile are
// not updated again, and no text is deleted while the walk may still touch
// it (deletions during a walk wait until the walk has ended).
#ifndef GK_KIT_TEXT_RACTIVETEXTLAYER_H
#define GK_KIT_TEXT_RACTIVETEXTLAYER_H

#include <list>
#include <vector>

#include "kit/window/rwindow.h"

class RActiveText;

// The factory: a new RActiveTextLayer.
TWindow* RActiveTextLayerDynamicCreate();

class RActiveTextLayer : public RWindow {
public:
    RActiveTextLayer();
    // Deletes every text.
    ~RActiveTextLayer() override;

    static TWindowClassId ClassId();
    // "RActiveTextLayer".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow::PostChildrenInit, then the animation re-timed (16 ms).
    void PostChildrenInit(TWindowStyle& style) override;
    // RWindow's drawing, then every text in list order.
    void Draw() override;
    // RWindow's bookkeeping, then Update(last tick delta) for every text in
    // list order; one that answers false is taken out (and deleted). True.
    bool OnTaskAnimate() override;

    // Appends the text, which the layer owns from now on; null is ignored.
    void AdoptText(RActiveText* text);
    // Deletes every text and empties the list.
    void ClearText();

    const std::list<RActiveText*>& GetTexts() const { return mTexts; }

private:
    // Deletes now, or after the walk in progress.
    void Dispose(RActiveText* text);
    bool Contains(RActiveText* text) const;
    // Ends a walk; the last one to end deletes what was disposed meanwhile.
    void EndWalk();

    std::list<RActiveText*> mTexts;
    int mWalking = 0;
    std::vector<RActiveText*> mDisposed;
};

#endif  // GK_KIT_TEXT_RACTIVETEXTLAYER_H
