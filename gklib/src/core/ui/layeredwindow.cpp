#include "core/ui/layeredwindow.h"

#include <algorithm>

#include "core/base/debug.h"
#include "core/ui/windowclearflags.h"

TLayeredWindow::TLayeredWindow(unsigned layerCount) : mLayerCount(layerCount), mLayers(layerCount) {}

TLayeredWindow::~TLayeredWindow() = default;

TWindowClassId TLayeredWindow::ClassId() { return ClassIdOf(&TLayeredWindow::ClassId); }

const char* TLayeredWindow::GetTypeName() { return "TLayeredWindow"; }

bool TLayeredWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TWindow::IsKindOf(id); }

bool TLayeredWindow::AdoptChild(TWindow* child, bool notify) {
    if (!TWindow::AdoptChild(child, notify)) {
        return false;
    }
    // A child adopted again while the same layer is current is listed once:
    // OrphanChild takes one entry per layer, and a second one would be left
    // pointing at a window that may be gone.
    auto list = [child](std::list<TWindow*>& layer) {
        if (std::find(layer.begin(), layer.end(), child) == layer.end()) {
            layer.push_front(child);
        }
    };
    if (mCurrentLayer == kAllLayers) {
        for (std::list<TWindow*>& layer : mLayers) {
            list(layer);
        }
    } else if (IsLayer(mCurrentLayer)) {
        list(mLayers[static_cast<unsigned>(mCurrentLayer)]);
    } else {
        // Only a window made with no layers at all gets here (layer 0 is
        // current from the start).
        WriteDbg("ERROR: layered window '%s' has no layer %d for child '%s'", GetName().c_str(),
                 mCurrentLayer, child->GetName().c_str());
    }
    return true;
}

void TLayeredWindow::OrphanChild(TWindow* child) {
    TWindow::OrphanChild(child);
    for (std::list<TWindow*>& layer : mLayers) {
        auto it = std::find(layer.begin(), layer.end(), child);
        if (it != layer.end()) {
            layer.erase(it);
        }
    }
}

void TLayeredWindow::SetCurrentLayer(int layer) {
    if (layer == mCurrentLayer) {
        return;
    }
    if (layer != kAllLayers && !IsLayer(layer)) {
        WriteDbg("ERROR: layer %d out of range in layered window '%s' of %u layers", layer, GetName().c_str(),
                 mLayerCount);
        return;
    }
    mCurrentLayer = layer;
    const int shown = layer == kAllLayers ? 0 : layer;
    TWindowClearFlags hide(~static_cast<uint32_t>(kWindowVisible), false);
    ForEachChild(&hide, false);
    if (IsLayer(shown)) {
        for (TWindow* child : mLayers[static_cast<unsigned>(shown)]) {
            child->SetFlags(child->GetFlags() | kWindowVisible);
        }
    }
    Invalidate();
}

std::list<TWindow*> TLayeredWindow::GetLayer(int layer) const {
    return IsLayer(layer) ? mLayers[static_cast<unsigned>(layer)] : std::list<TWindow*>();
}
