#include "kit/adapt/radaptobject.h"

#include "core/files/xmlnode.h"
#include "core/platform/platform.h"
#include "core/ui/window.h"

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

void RAdaptObject::DeleteWindow(TWindow* window) {
    if (!window) {
        return;
    }
    if (TWindow* parent = window->GetParent()) {
        parent->OrphanChild(window);
    }
    delete window;
}

void RAdaptObject::DeletePlatformTask(TTask* task) {
    if (!task) {
        return;
    }
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->OrphanTask(task);
    }
    delete task;
}
