// TDialog: a kind of modal window known by its class id only. Nothing makes
// a window of this class (it has no factory); the id lets code ask whether a
// window is a dialog (IsKindOf), which no window answers yet.
#ifndef GK_CORE_UI_DIALOG_H
#define GK_CORE_UI_DIALOG_H

#include "core/ui/modalwindow.h"

class TDialog : public TModalWindow {
public:
    TDialog() = default;

    static TWindowClassId ClassId();
    // "TDialog".
    const char* GetTypeName() override;
    // True for TDialog, TModalWindow and TWindow.
    bool IsKindOf(TWindowClassId id) override;
};

#endif  // GK_CORE_UI_DIALOG_H
