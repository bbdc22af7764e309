// RSpriteLayer: a kit window that draws a tree of framework sprites over
// its picture. While it is drawn the screen is redrawn at every
// opportunity, so the sprites' animations play.
#ifndef GK_KIT_WINDOW_RSPRITELAYER_H
#define GK_KIT_WINDOW_RSPRITELAYER_H

#include <boost/shared_ptr.hpp>

#include "kit/window/rwindow.h"

class TSprite;

// The factory: a new RSpriteLayer.
TWindow* RSpriteLayerDynamicCreate();

class RSpriteLayer : public RWindow {
public:
    // With a root sprite on layer 0 without a texture.
    RSpriteLayer();
    ~RSpriteLayer() override;

    static TWindowClassId ClassId();
    // "RSpriteLayer".
    const char* GetTypeName() override;
    bool IsKindOf(TWindowClassId id) override;

    // RWindow's drawing, the root sprite with a neutral draw spec (window
    // origin, alpha 1, scale 1, no flags), then the screen marked dirty.
    void Draw() override;

    // A child of the root sprite from now on / no longer.
    void AddSprite(boost::shared_ptr<TSprite> sprite);
    void RemoveSprite(boost::shared_ptr<TSprite> sprite);

    boost::shared_ptr<TSprite> GetRootSprite() const { return mRoot; }

private:
    boost::shared_ptr<TSprite> mRoot;
};

#endif  // GK_KIT_WINDOW_RSPRITELAYER_H
