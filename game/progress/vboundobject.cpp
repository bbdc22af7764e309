/*
 * Reads one object element into plain fields; a null node leaves the defaults, with both flags
 * true.
 */
#include "game/progress/vboundobject.h"

#include "core/files/xmlnode.h"

VBoundObject::VBoundObject(TXmlNode* node) {
    if (!node) {
        return;
    }
    mName = node->GetAttribute("name");
    mAsset = node->GetAttribute("asset");
    mState = node->GetAttribute("state");
    mEffect = node->GetAttribute("effect") != str("false");
    mRecursive = node->GetAttribute("recursive") != str("false");
}
