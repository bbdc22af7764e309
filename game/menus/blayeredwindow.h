// BLayeredWindow: a plain layered window of three layers for window scripts
// (the shop's progress gauge, pictures that change with a state). It starts
// on its first layer once its children are built, so only the children of
// layer 0 show until someone picks another layer.
#ifndef GK_GAME_MENUS_BLAYEREDWINDOW_H
#define GK_GAME_MENUS_BLAYEREDWINDOW_H

#include "core/ui/layeredwindow.h"

// The factory: a new BLayeredWindow.
TWindow* BLayeredWindowDynamicCreate();

class BLayeredWindow : public TLayeredWindow {
public:
    static constexpr unsigned kLayerCount = 3;

    BLayeredWindow();
    ~BLayeredWindow() override;

    static TWindowClassId ClassId();
    // "BLayeredWindow".
    const char* GetTypeName() override;
    // True for BLayeredWindow, then as TLayeredWindow.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit, then layer 0 becomes current (the children
    // of the other layers are hidden).
    void PostChildrenInit(TWindowStyle& style) override;
};

#endif  // GK_GAME_MENUS_BLAYEREDWINDOW_H
