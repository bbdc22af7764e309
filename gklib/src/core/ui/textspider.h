// TextSpider: finds the first registered text entry other than a given one
// in a window's subtree (front to back, depth first); the given entry's own
// children are searched. Used by TTextEdit::CheckRegistration.
#ifndef GK_CORE_UI_TEXTSPIDER_H
#define GK_CORE_UI_TEXTSPIDER_H

#include "core/ui/windowspider.h"

class TTextEdit;
class TWindow;

class TextSpider : public TWindowSpider {
public:
    explicit TextSpider(TTextEdit* self) : mSelf(self) {}
    bool Process(TWindow* window) override;
    TTextEdit* GetFound() const { return mFound; }

private:
    TTextEdit* mSelf;
    TTextEdit* mFound = nullptr;
};

#endif  // GK_CORE_UI_TEXTSPIDER_H
