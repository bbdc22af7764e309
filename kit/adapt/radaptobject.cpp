#include "kit/adapt/radaptobject.h"

#include "core/files/xmlnode.h"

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
