// VSpriteSpider: a visitor of the sprites of a tree (VSprite::ForEachChild)
// or of a scene (VSpriteManager::ForEachSprite). Process returns whether the
// walk goes on; the base visits everything. Lives in a boost::shared_ptr.
#ifndef GAME_SCENE_VSPRITESPIDER_H
#define GAME_SCENE_VSPRITESPIDER_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

class VSprite;

class VSpriteSpider {
public:
    VSpriteSpider() = default;
    VSpriteSpider(const VSpriteSpider&) = delete;
    VSpriteSpider& operator=(const VSpriteSpider&) = delete;

    virtual bool Process(boost::shared_ptr<VSprite> sprite);
    virtual ~VSpriteSpider();

    // The owning pointer; the first call makes it from the raw object.
    boost::shared_ptr<VSpriteSpider> GetRef();

private:
    boost::weak_ptr<VSpriteSpider> mRef;
    bool mOwned = false;
};

#endif  // GAME_SCENE_VSPRITESPIDER_H
