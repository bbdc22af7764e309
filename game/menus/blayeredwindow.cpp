#include "game/menus/blayeredwindow.h"

TWindow* BLayeredWindowDynamicCreate() { return new BLayeredWindow; }

BLayeredWindow::BLayeredWindow() : TLayeredWindow(kLayerCount) {}

BLayeredWindow::~BLayeredWindow() = default;

TWindowClassId BLayeredWindow::ClassId() { return FactoryId(&BLayeredWindowDynamicCreate); }

const char* BLayeredWindow::GetTypeName() { return "BLayeredWindow"; }

bool BLayeredWindow::IsKindOf(TWindowClassId id) { return id == ClassId() || TLayeredWindow::IsKindOf(id); }

void BLayeredWindow::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    // The layer that is current while the children are adopted is 0
    // already; SetCurrentLayer does nothing then, so go through -1 to have
    // the other layers' children hidden.
    SetCurrentLayer(kAllLayers);
    SetCurrentLayer(0);
}
