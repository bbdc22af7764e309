// RAdaptObject: one element of an XML-described screen (an image, a delayed
// animation, a delayed sound or a text), filled from the element's fields
// and put on its screen by AddToOwner.
#ifndef GK_KIT_ADAPT_RADAPTOBJECT_H
#define GK_KIT_ADAPT_RADAPTOBJECT_H

#include "core/base/str.h"
#include "core/ui/windowref.h"

class RAdapt;
class TTask;
class TWindow;
class TXmlNode;

class RAdaptObject {
public:
    RAdaptObject();
    virtual ~RAdaptObject();

    // Puts the element on its screen (the base does nothing).
    virtual void AddToOwner();
    // Takes one field of the element (its name and its text); fields it
    // does not know are ignored (the base knows none).
    virtual void SetField(const str& name, const str& value);
    // Every child element of the node as a field, in order (a repeated
    // field's last value wins).
    void ReadFields(TXmlNode* node);

    RAdapt* GetOwner() const { return mOwner; }
    void SetOwner(RAdapt* owner) { mOwner = owner; }

protected:
    // The window of the handle while it is still on this element's screen
    // (a child of the owner); null once it was deleted or taken out of the
    // screen, which then answers for it.
    TWindow* WindowOnScreen(const TWindowRef& window) const;
    // Lets go of the handle; a window still on the screen is taken out of
    // it and deleted. One deleted or taken out by others is left alone.
    void DeleteWindow(TWindowRef* window);
    // Takes the task off the platform task list, if it is there, and
    // deletes it (nothing for null).
    static void DeletePlatformTask(TTask* task);

    RAdapt* mOwner = nullptr;

private:
    RAdaptObject(const RAdaptObject&) = delete;
    RAdaptObject& operator=(const RAdaptObject&) = delete;
};

#endif  // GK_KIT_ADAPT_RADAPTOBJECT_H
