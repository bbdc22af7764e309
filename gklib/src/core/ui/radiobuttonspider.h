// TRadioButtonSpider: turns off the other buttons of a radio button's group.
// Run over the button's parent in creation order (ForEachChild reversed)
// twice: the first pass finds the group start, the last sibling up to and
// including the button that carries kWindowBeginGroup; the second turns
// off every other TButton from the group start up to the next sibling that
// begins a group. Without a group start nothing changes.
#ifndef GK_CORE_UI_RADIOBUTTONSPIDER_H
#define GK_CORE_UI_RADIOBUTTONSPIDER_H

#include "core/ui/windowspider.h"

class TButton;
class TWindow;

class TRadioButtonSpider : public TWindowSpider {
public:
    explicit TRadioButtonSpider(TButton* button) : mButton(button) {}
    bool Process(TWindow* window) override;
    // Switches from finding the group start to turning buttons off.
    void StartSecondPass() { mSecondPass = true; }
    TWindow* GetGroupStart() const { return mGroupStart; }

private:
    TButton* mButton;
    TWindow* mGroupStart = nullptr;
    bool mSecondPass = false;
    bool mInGroup = false;
};

#endif  // GK_CORE_UI_RADIOBUTTONSPIDER_H
