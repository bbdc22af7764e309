// The layer kinds and shapes a chocolate is described by, the reading of
// their names as level files and console commands write them, and
// VChocolateLayer, the scene object that draws one layer of a chocolate.
//
// A layer carries its kind (also its slot in a chocolate), the shape it
// belongs to (-1 for shape-free layers such as the bucket) and an option
// number selecting its variant (for the chocolate layer the mix: 0 dark,
// 1 milk, 2 white). The chocolate vendor keeps one template per (shape,
// kind, option) and hands out copies. Main thread only.
#ifndef GK_GAME_MACHINES_VCHOCOLATELAYER_H
#define GK_GAME_MACHINES_VCHOCOLATELAYER_H

#include <map>

#include <boost/shared_ptr.hpp>

#include "core/base/color.h"
#include "core/base/str.h"
#include "game/scene/vobject.h"

class VLuaStyle;

// The kind of a layer, which is also its slot in a chocolate.
enum eChocolateLayer : int {
    kNoLayer = -1,
    kBucketLayer = 0,
    kIngredientLayer = 1,
    kChocolateLayer = 2,
    kInfusionLayer = 3,
    kToppingLayer = 4,
    kNumChocolateLayers = 5
};

// The shape of a chocolate.
enum eChocolateType : int {
    kNoShape = -1,
    kBar = 0,
    kTruffle = 1,
    kNovelty = 2,
    kInfusion = 3,
    kNumChocolateTypes = 4
};

class VChocolateLayer : public VObject {
public:
    static boost::shared_ptr<VChocolateLayer> Create(eChocolateLayer layer, eChocolateType shape, int option);

    // Empty name and type; the sprite layer follows the kind; a leaf, so a
    // hit on it counts for the chocolate that holds it.
    VChocolateLayer(eChocolateLayer layer, eChocolateType shape, int option);
    ~VChocolateLayer() override;

    // The sprite layer a kind's picture is drawn at: bucket 0, ingredient 2
    // (above the shape), chocolate 1, infusion 3, topping 4; 0 otherwise.
    static int SpriteLayerOf(int kind);

    // With a style: "layerType", "barType" and "option" (integers, default
    // 0, the style's default depth), the sprite layer from the kind; then
    // the object's own keys.
    void LoadFromTable(boost::shared_ptr<VLuaStyle> style) override;
    using VObject::CopyTo;

    // --- VChocolateLayer's own slots ---
    // Kind, shape and option, then everything VObject copies.
    virtual void CopyTo(boost::shared_ptr<VChocolateLayer> target);
    // Another layer of the same kind, shape and option.
    virtual bool Compare(boost::shared_ptr<VChocolateLayer> other);

    int GetOption() const { return mOption; }
    eChocolateLayer GetLayer() const { return mLayer; }
    eChocolateType GetShape() const { return mShape; }
    const TColor& GetTint() const { return mDrawSpec.mTint; }
    void SetTint(const TColor& tint) { mDrawSpec.mTint = tint; }

    // Colours the console command "choctint" set per layer kind; a layer put
    // on a chocolate takes the colour of its kind as its tint.
    static std::map<int, TColor> mChocTint;

    // The kind a name gives, compared lower-cased: "bucket", "ingredient",
    // "chocolate", "infusion", "topping", each also with the suffix "layer"
    // and a leading "k"; -1 for anything else.
    static eChocolateLayer GetTypeFromString(str name);

protected:
    int mOption;
    eChocolateLayer mLayer;
    eChocolateType mShape;
};

#endif  // GK_GAME_MACHINES_VCHOCOLATELAYER_H
