// VSpriteListener: hears the events of a sprite it is attached to
// (VSprite::AddListener) without deriving from it; every hook is empty here.
// A listener attached or detached during an event takes effect at the
// sprite's next update; one marked for removal hears nothing more and leaves
// the sprite at its next update. Lives in a boost::shared_ptr.
#ifndef GAME_SCENE_VSPRITELISTENER_H
#define GAME_SCENE_VSPRITELISTENER_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "core/base/point.h"
#include "core/base/str.h"

class VSprite;

class VSpriteListener {
public:
    VSpriteListener() = default;
    VSpriteListener(const VSpriteListener&) = delete;
    VSpriteListener& operator=(const VSpriteListener&) = delete;

    virtual void OnAnimComplete(str name, boost::shared_ptr<VSprite> sprite);
    virtual void OnClick(boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseEnter(boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseLeave(boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseMove(const TPoint& point, boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseDown(const TPoint& point, boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseUp(const TPoint& point, boost::shared_ptr<VSprite> sprite);
    virtual void OnMouseDrag(const TPoint& point, boost::shared_ptr<VSprite> sprite);
    virtual ~VSpriteListener();

    // The owning pointer; the first call makes it from the raw object.
    boost::shared_ptr<VSpriteListener> GetRef();
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        return boost::dynamic_pointer_cast<Kind>(GetRef());
    }

    void MarkForRemoval(bool marked = true) { mMarkedForRemoval = marked; }
    bool IsMarkedForRemoval() const { return mMarkedForRemoval; }

private:
    boost::weak_ptr<VSpriteListener> mRef;
    bool mMarkedForRemoval = false;
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITELISTENER_H
