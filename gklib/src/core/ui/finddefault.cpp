/*
 * Searches windows recursively with one spider, so matches from every depth collect in the same
 * two fields.
 */
#include "core/ui/finddefault.h"

#include "core/ui/button.h"

bool FindDefault::Process(TWindow* window) {
    TButton* button = window->GetCast<TButton>();
    if (!button) {
        window->ForEachChild(this, false);
        return true;
    }
    // A hidden button cannot match, but its children may still be searched.
    if (button->IsShownInModal()) {
        if (button->IsDefault()) {
            mDefault = button;
        }
        if (button->IsCancel()) {
            mCancel = button;
        }
    }
    if (mDefault && mCancel) {
        return false;
    }
    button->ForEachChild(this, false);
    return true;
}
