// VChocolate: the carriable the game is about. It starts as a bucket of
// liquid chocolate of one mix (bucket layer), may receive an ingredient
// (shown on the bucket's icon until it is shaped), is shaped into a bar,
// truffle or novelty (chocolate layer) or becomes an infusion chocolate
// (infusion and chocolate layers), and may receive a topping. Each layer is
// a copy of a template of the chocolate vendor and a child sprite of the
// chocolate; the chocolate itself draws nothing.
//
// It knows which layers it may still take, compares itself with an ordered
// chocolate, has a price from the tuning values and the quality upgrades,
// and, with decay switched on and once shaped, loses freshness at the rate
// "chocolate_decay_rate" per millisecond until it fades out. Main thread.
#ifndef GK_GAME_MACHINES_VCHOCOLATE_H
#define GK_GAME_MACHINES_VCHOCOLATE_H

#include <boost/shared_ptr.hpp>

#include "core/base/str.h"
#include "game/machines/vcarriable.h"
#include "game/machines/vchocolatelayer.h"

class VChocolateVendor;
class VSpriteEffect;

class VChocolate : public VCarriable {
public:
    static boost::shared_ptr<VChocolate> Create(boost::shared_ptr<VChocolateVendor> vendor);

    // One hand; counts mChocCnt up and is named "chocolate_<count>"; type
    // "chocolate"; a leaf in sprite layer 2 showing "anim/transparent".
    explicit VChocolate(boost::shared_ptr<VChocolateVendor> vendor);
    ~VChocolate() override;

    // Freshness falls (see vchocolate.cpp), then VSprite::Update.
    void Update(bool paused) override;
    // Every effect goes but the decay fade.
    void CancelEffects() override;

    // --- VChocolate's own slots, in order ---
    // Slots 0-2: above the top layer; infusion: top layer <= 0 (new, or a
    // plain bucket); topping and above: top layer >= 2 and above it.
    virtual bool CanAddLayer(eChocolateLayer layer);
    // A fresh copy of the vendor's template, initialised and added; empty
    // when the vendor has none.
    virtual boost::shared_ptr<VChocolateLayer> AddLayer(eChocolateType shape, eChocolateLayer layer,
                                                        int option);
    // Puts the layer in its slot (replacing what was there) with the kind's
    // console tint; shaping (chocolate or infusion) drops the bucket, adds
    // the stirred-in ingredient in the new shape and, for an infusion, the
    // chocolate layer of the mix. A layer of a kind outside 0..4 is refused.
    virtual void AddLayer(boost::shared_ptr<VChocolateLayer> layer);
    // Empties the slot; the top layer goes down to the highest filled one.
    virtual void RemoveLayer(eChocolateLayer layer);
    // Stirs an ingredient into the bucket: shown as the overlay
    // "option_<n>" on the bucket's "icon"; its layer comes with the shape.
    virtual void AddIngredient(int option);
    // Slot by slot: both empty, or both filled with equal layers.
    virtual bool Compare(boost::shared_ptr<VChocolate> other);
    // Whether this (ordered) chocolate continues `other` (carried) at the
    // layer with the option: the slots below match as in Compare and this
    // chocolate's slot holds that option. False for an empty other, an
    // option below 0 or a layer below 1.
    virtual bool CompareWithLayer(boost::shared_ptr<VChocolate> other, eChocolateLayer layer, int option);
    // Filled slots 1..4.
    virtual int GetNumLayers();
    // "layer_price" per filled slot 1..4, plus "layer_quality_modifier"
    // times that when the slot's quality upgrade ("kIngredientQ%i",
    // "kMixerQ%i", "kInfusionQ%i", "kToppingQ%i" with the layer's option + 1)
    // is active; 0 for a bucket.
    virtual float GetCost();
    // Nothing shaped yet (top layer <= 1).
    virtual bool IsBucket();
    // Freshness gone and the fade-out over.
    virtual bool HasDecayed();
    // "(milk,ingredient:1,bar,topping:2)"; ",filling:%i" for an infusion.
    virtual str ToString();

    // The shape a name gives, compared lower-cased: "bar", "truffle",
    // "novelty", "infusion", each also with a leading "k"; -1 for anything
    // else.
    static eChocolateType GetTypeFromString(str name);

    boost::shared_ptr<VChocolateLayer> GetLayer(int slot) const;
    int GetTopLayer() const { return mTopLayer; }
    eChocolateType GetShape() const { return mShape; }
    boost::shared_ptr<VChocolateVendor> GetVendor() const { return mVendor; }
    int GetIngredientOption() const { return mIngredientOption; }
    int GetMixOption() const { return mMixOption; }
    void SetMixOption(int option) { mMixOption = option; }
    float GetFreshness() const { return mFreshness; }
    void SetFreshness(float freshness) { mFreshness = freshness; }
    bool Decays() const { return mDecays; }
    void SetDecays(bool decays) { mDecays = decays; }
    boost::shared_ptr<VSpriteEffect> GetFadeEffect() const { return mFadeEffect; }

    // Chocolates made; the shop sets it to 0 at each level set-up.
    static int mChocCnt;

protected:
    boost::shared_ptr<VChocolateLayer> mLayers[kNumChocolateLayers];
    int mTopLayer;
    eChocolateType mShape;
    boost::shared_ptr<VChocolateVendor> mVendor;
    int mIngredientOption;
    int mMixOption;
    float mFreshness;
    boost::shared_ptr<VSpriteEffect> mFadeEffect;
    bool mDecays;
};

#endif  // GK_GAME_MACHINES_VCHOCOLATE_H
