/*
 * Holds what the screen's elements share: feeding a node's children to the virtual SetField, and
 * removing windows and tasks that others may have removed already.
 */
#include "kit/adapt/radaptobject.h"

#include "core/files/xmlnode.h"
#include "core/platform/platform.h"
#include "core/ui/window.h"
#include "kit/adapt/radapt.h"

RAdaptObject::RAdaptObject() {}

RAdaptObject::~RAdaptObject() {}

void RAdaptObject::AddToOwner() {}

void RAdaptObject::SetField(const str&, const str&) {}

void RAdaptObject::ReadFields(TXmlNode* node) {
    if (!node) {
        return;
    }
    node->ResetChildren();
    str name;
    TXmlNode* field = nullptr;
    while (node->GetNextChild(&name, &field)) {
        if (field) {
            SetField(name, field->GetContent());
        }
    }
}

TWindow* RAdaptObject::WindowOnScreen(const TWindowRef& window) const {
    TWindow* w = window.Get();
    // The parent is compared with the owner because a window moved elsewhere is still alive but no
    // longer this element's to delete.
    return w && mOwner && w->GetParent() == static_cast<TWindow*>(mOwner) ? w : nullptr;
}

void RAdaptObject::DeleteWindow(TWindowRef* window) {
    TWindow* w = WindowOnScreen(*window);
    window->Reset();
    if (!w) {
        return;
    }
    w->GetParent()->OrphanChild(w);
    delete w;
}

void RAdaptObject::DeletePlatformTask(TTask* task) {
    if (!task) {
        return;
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        // The list must let go of the task before the delete, or it would keep a dangling pointer.
        platform->OrphanTask(task);
    }
    delete task;
}
