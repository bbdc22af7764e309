/*
 * Searches a window subtree for a registered text entry, recursing through ForEachChild; a false
 * result stops the walk at each level.
 */
#include "core/ui/textspider.h"

#include "core/ui/textedit.h"

bool TextSpider::Process(TWindow* window) {
    if (window != mSelf) {
        TTextEdit* entry = window->GetCast<TTextEdit>();
        if (entry && entry->IsRegistered()) {
            mFound = entry;
            return false;
        }
    }
    window->ForEachChild(this, false);
    return mFound == nullptr;
}
