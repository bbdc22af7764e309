// ChildrenDelete: orphans each visited window from a parent and hands it to
// the window manager's deferred deletion.
#ifndef GK_CORE_UI_CHILDRENDELETE_H
#define GK_CORE_UI_CHILDRENDELETE_H

#include "core/ui/windowspider.h"

class TWindowManager;

class ChildrenDelete : public TWindowSpider {
public:
    // `manager` null: the window is deleted at once instead (no manager can
    // defer it).
    ChildrenDelete(TWindow* parent, TWindowManager* manager) : mParent(parent), mManager(manager) {}
    bool Process(TWindow* window) override;

private:
    TWindow* mParent;
    TWindowManager* mManager;
};

#endif  // GK_CORE_UI_CHILDRENDELETE_H
