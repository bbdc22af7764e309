// VBoundObject: one scene object an upgrade changes, as the upgrade file's
// `object` element names it. A value type, copied into the upgrade's map
// under its sprite name; the upgrade manager binds mObject to the scene's
// sprite of that name once the scene is built.
#ifndef GK_GAME_PROGRESS_VBOUNDOBJECT_H
#define GK_GAME_PROGRESS_VBOUNDOBJECT_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"

class TXmlNode;
class VObject;

class VBoundObject {
public:
    VBoundObject() = default;
    // From an `object` element: "name", "asset", "state"; "effect" and
    // "recursive" are false only when they are exactly "false".
    explicit VBoundObject(TXmlNode* node);

    str mName;            // the scene sprite's name
    str mAsset;           // asset shown while the upgrade is active
    str mState;           // asset state shown while the upgrade is active
    bool mEffect = true;  // the activation's spider visits the object
    bool mRecursive = true;
    boost::shared_ptr<VObject> mObject;  // bound by ResolveBoundObjects
};

#endif  // GK_GAME_PROGRESS_VBOUNDOBJECT_H
