/*
 * Holds one upgrade's data and state and applies its look to the scene. LoadFromNode fills the
 * fields and the bindings by name, ResolveBoundObjects ties those names to sprites, and Activate
 * changes the state and then the bound objects. Activating before the sprites are bound changes
 * the state but no object, since unbound entries are skipped.
 */
#include "game/progress/vupgrade.h"

#include "core/files/xmlnode.h"
#include "game/progress/vupgradespider.h"
#include "game/scene/vobject.h"
#include "game/scene/vspritemanager.h"

namespace {

str Lower(str text) {
    text.downcase();
    return text;
}

}  // namespace

boost::shared_ptr<VUpgrade> VUpgrade::Create(str name, int index, boost::shared_ptr<VUpgradeManager> manager,
                                             str category) {
    boost::shared_ptr<VUpgrade> upgrade(new VUpgrade(name, index, manager, category));
    return upgrade->GetRef();
}

VUpgrade::VUpgrade(str name, int index, boost::shared_ptr<VUpgradeManager> manager, str category)
    : mName(Lower(name)), mCategory(Lower(category)), mIndex(index), mManager(manager) {}

VUpgrade::~VUpgrade() = default;

// Keys match exactly, and elements with a field of their own, such as cost, are not found here.
str VUpgrade::GetAttribute(str key) const {
    std::map<str, str>::const_iterator it = mAttributes.find(key);
    return it == mAttributes.end() ? str("") : it->second;
}

void VUpgrade::SetState(eUpgradeState state) {
    if (state == mState) {
        return;
    }
    // Previewing a buyable upgrade (1) gives state 4 with 1 remembered. Ending the preview or
    // buying from it leaves that 1 in place, so switching off afterwards goes back to buyable.
    if (mState != kPreviewed) {
        mPrevState = mState;
    }
    mState = state;
}

void VUpgrade::LoadFromNode(TXmlNode* node) {
    if (!node) {
        return;
    }
    if (Lower(node->GetAttribute("hidden")) == str("true")) {
        mHidden = true;
    }
    node->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (node->GetNextChild(&name, &child)) {
        const str content = child->GetContent();
        if (name == str("cost")) {
            mCost = content.to_float();
        } else if (name == str("minlevel")) {
            mMinLevel = content.to_int();
        } else if (name == str("maxlevel")) {
            mMaxLevel = content.to_int();
        } else if (name == str("enabled")) {
            mEnabledLevel = content.to_int();
        } else if (name == str("requires")) {
            // Kept as written; the manager lower-cases names when it looks them up.
            mRequires.insert(content);
        } else if (name == str("object")) {
            AddBoundObject(child);
        } else {
            // A repeated element overwrites the earlier text.
            mAttributes[name] = content;
        }
    }
}

void VUpgrade::AddBoundObject(TXmlNode* node) {
    if (!node) {
        return;
    }
    VBoundObject object(node);
    mBoundObjects[object.mName] = object;
}

void VUpgrade::ResolveBoundObjects(boost::shared_ptr<VSpriteManager> manager) {
    if (!manager) {
        return;
    }
    for (auto& entry : mBoundObjects) {
        VBoundObject& bound = entry.second;
        // Unbound first, so that a name missing from the new scene does not keep the old scene's
        // object alive.
        bound.mObject.reset();
        if (bound.mName.length() > 0) {
            bound.mObject = boost::dynamic_pointer_cast<VObject>(manager->FindSpriteByName(bound.mName));
        }
    }
}

void VUpgrade::Activate(bool on, bool temporary, boost::shared_ptr<VUpgradeSpider> spider) {
    // The state changes before the objects do, because an object's Init may ask IsActive and must
    // get the new answer.
    SetState(on ? (temporary ? kPreviewed : kActive) : mPrevState);
    if (spider) {
        spider->SetUpgrade(GetRef());
    }
    // A bound object's own Init may reach back into the upgrades (stations
    // and the background ask IsActive there): walk a copy of the bindings.
    const std::map<str, VBoundObject> bound = mBoundObjects;
    for (const auto& entry : bound) {
        const VBoundObject& object = entry.second;
        if (!object.mObject) {
            continue;
        }
        const bool hasAsset = object.mAsset.length() > 0;
        const bool hasState = object.mState.length() > 0;
        if (on && hasAsset && hasState) {
            object.mObject->SwitchAsset(object.mAsset, object.mState, str("default"));
        } else if (on && hasState) {
            object.mObject->SwitchState(object.mState, str("default"));
        } else if (on && hasAsset) {
            // An asset without a state names no look to switch to.
        } else {
            // Off, or on without a look of its own: the object decides its
            // look anew from the upgrades it asks for.
            object.mObject->Init();
        }
        if (spider && object.mEffect) {
            // The flag belongs to this one object, so it is set again before each Process.
            spider->SetRecursive(object.mRecursive);
            spider->Process(object.mObject);
        }
    }
}
