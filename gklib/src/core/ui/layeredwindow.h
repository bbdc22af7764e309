// TLayeredWindow: a window whose children are grouped into numbered layers,
// one of which is shown at a time (a button's looks, the pages of a help
// window, tabs).
//
// Children adopted while a layer is current join that layer; while layer -1
// (all layers) is current they join every layer, so they stay visible
// whichever layer is shown. Adoption does not change a child's visibility:
// every child is visible until SetCurrentLayer shows a layer, which hides
// the direct children that are not in it. The layer lists only refer to the
// children; the child list owns them as in every window.
//
// No factory: CreateFromId answers null for ClassId().
#ifndef GK_CORE_UI_LAYEREDWINDOW_H
#define GK_CORE_UI_LAYEREDWINDOW_H

#include <list>
#include <vector>

#include "core/ui/window.h"

class TLayeredWindow : public TWindow {
public:
    // The window library's layer number that selects every layer.
    static constexpr int kAllLayers = -1;

    // layerCount empty layers; layer 0 current.
    explicit TLayeredWindow(unsigned layerCount);
    // Frees the layer lists; the children go with the window.
    ~TLayeredWindow() override;

    static TWindowClassId ClassId();
    // "TLayeredWindow".
    const char* GetTypeName() override;
    // True for TLayeredWindow and TWindow.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::AdoptChild; when it succeeds the child goes to the front of
    // the current layer's list (of every list while kAllLayers is current)
    // unless it is listed there already.
    bool AdoptChild(TWindow* child, bool notify) override;
    // TWindow::OrphanChild, then the child's first entry in each layer's
    // list is removed.
    void OrphanChild(TWindow* child) override;

    // Nothing when the layer is current already. Otherwise it becomes
    // current; every direct child is hidden, then the children of the layer
    // (of layer 0 for kAllLayers) are shown, and the screen is invalidated.
    // A layer outside 0 .. count - 1 (other than kAllLayers) is logged and
    // ignored.
    void SetCurrentLayer(int layer);
    int GetCurrentLayer() const { return mCurrentLayer; }
    unsigned GetLayerCount() const { return mLayerCount; }
    // The children listed in a layer, front first (empty for a layer out of
    // range).
    std::list<TWindow*> GetLayer(int layer) const;

private:
    bool IsLayer(int layer) const { return layer >= 0 && static_cast<unsigned>(layer) < mLayerCount; }

    int mCurrentLayer = 0;
    unsigned mLayerCount;
    std::vector<std::list<TWindow*>> mLayers;
};

#endif  // GK_CORE_UI_LAYEREDWINDOW_H
