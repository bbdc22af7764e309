// TSprite: a node of a tree of drawable things. A sprite may show one
// texture, carries a draw spec (its transform, pivot, tint, alpha,
// source rectangle, mirroring and blend mode relative to its parent) and
// owns its children, kept sorted by ascending layer (equal layers in the
// order they were added).
//
// Drawing, measuring and hit testing take the parent's draw spec and a
// depth that counts down by one per level: 0 is the node alone, a negative
// depth reaches every level. Children with a negative layer are drawn before
// the node's own texture, the others after it.
//
// Lifetime: sprites live in boost::shared_ptr (made by Create, or by the
// derived classes' own Create) - the parent's list, owners and temporary
// copies during drawing. The parent link is a plain pointer, cleared when
// the child leaves the list and by the parent's destructor. The
// configuration key "current_sprite_count" always holds the number of live
// sprites. Main thread only.
#ifndef GK_CORE_SPRITE_SPRITE_H
#define GK_CORE_SPRITE_SPRITE_H

#include <vector>

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include "core/asset/asset.h"
#include "core/base/rect.h"
#include "core/render/drawspec.h"

class TTexture;

class TSprite : public boost::enable_shared_from_this<TSprite> {
public:
    // The rectangle of a sprite with nothing to measure: the empty value of a
    // union.
    static constexpr int32_t kEmptyRectExtent = 10000000;

    // A new sprite owned by a shared pointer; a given texture is set through
    // the virtual SetTexture.
    static boost::shared_ptr<TSprite> Create(
        int layer = 0, boost::shared_ptr<TTexture> texture = boost::shared_ptr<TTexture>());

    // No parent, visible, the layer, no texture, the default draw spec.
    explicit TSprite(int layer = 0);
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    // The address of this function: the class's id.
    static TAssetClassId ClassId();
    virtual const char* GetTypeName();
    // True for the class's own id only (derived classes add theirs).
    virtual bool IsKindOf(TAssetClassId classId);
    virtual ~TSprite();

    // Draws the subtree composed with the parent's draw spec. An
    // invisible sprite draws nothing, nor do its children.
    virtual void Draw(const TDrawSpec& parent, int depth = -1);
    // False when the child is not among the children; otherwise clears its
    // parent and drops it from the list.
    virtual bool RemoveChild(boost::shared_ptr<TSprite> child);
    // The screen rectangle of the subtree in whole pixels; visibility is not
    // consulted. Without texture or children: (1e7, 1e7, -1e7, -1e7).
    virtual TRect GetRect(const TDrawSpec& parent, int depth = -1);
    // Whether the point hits the sprite: it must show a texture and be
    // visible, the point must lie in its rectangle (right and bottom edges
    // excluded) and, unless the threshold is negative, the alpha the subtree
    // draws at that pixel must reach the threshold (0 to 255). The pixel
    // test renders into a 4 x 4 texture, so it runs outside a frame; when
    // the renderer refuses, it reports no hit.
    virtual bool HitTest(const TPoint& point, const TDrawSpec& parent, int alphaThreshold, int depth = -1);
    virtual void SetTexture(boost::shared_ptr<TTexture> texture);
    // Stable sort of the children by ascending layer.
    virtual void ResortSprites();

    void SetVisible(bool visible) { mVisible = visible; }
    // A changed layer makes the parent resort its children.
    void SetLayer(int layer);
    // Moves the child here (from its old parent, if any) and sorts it in;
    // nothing when it is a child of this sprite already.
    void AddChild(boost::shared_ptr<TSprite> child);
    void RemoveChildren();

    // The sprite as the requested kind when IsKindOf holds for its id and a
    // shared pointer owns the sprite; else empty.
    template <class Kind>
    boost::shared_ptr<Kind> GetCast() {
        if (!IsKindOf(Kind::ClassId())) {
            return boost::shared_ptr<Kind>();
        }
        return boost::static_pointer_cast<Kind>(weak_from_this().lock());
    }

    // Live sprites of every class.
    static int GetSpriteCount();

    // Open to owners and derived classes; the operations above are the ones
    // with side effects.
    TSprite* mParent = nullptr;
    bool mVisible = true;
    int mLayer;
    boost::shared_ptr<TTexture> mTexture;
    TDrawSpec mDrawSpec;
    std::vector<boost::shared_ptr<TSprite>> mChildren;
};

// GetCast on a pointer that may be empty.
template <class Kind>
inline boost::shared_ptr<Kind> gkSpriteCast(const boost::shared_ptr<TSprite>& sprite) {
    return sprite ? sprite->GetCast<Kind>() : boost::shared_ptr<Kind>();
}

// The 4 x 4 texture of the pixel hit test: made by the first pixel test,
// released when the last sprite is destroyed.
extern boost::shared_ptr<TTexture> gPickTarget;

#endif  // GK_CORE_SPRITE_SPRITE_H
