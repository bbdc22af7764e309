// FindDefault: finds the default and the cancel button of a modal window
// for Enter and Escape. Run over the modal window's children (front to
// back, depth first): a window that is no button is searched inside; a
// button whose default flag is set and that is shown up to its modal window
// becomes the default button, one with the cancel flag shown likewise the
// cancel button (a later match replaces an earlier one). Once both are
// known the rest of that sibling level is skipped (enclosing levels go on);
// otherwise the button's own children are searched too.
#ifndef GK_CORE_UI_FINDDEFAULT_H
#define GK_CORE_UI_FINDDEFAULT_H

#include "core/ui/windowspider.h"

class TButton;
class TWindow;

class FindDefault : public TWindowSpider {
public:
    bool Process(TWindow* window) override;
    TButton* GetDefaultButton() const { return mDefault; }
    TButton* GetCancelButton() const { return mCancel; }

private:
    TButton* mDefault = nullptr;
    TButton* mCancel = nullptr;
};

#endif  // GK_CORE_UI_FINDDEFAULT_H
