/*
 * Checks the asset class ids and casts, and the registry that finds assets by handle without
 * owning them. Three small classes form two branches under TAsset, so casts can be tried up, down
 * and across. Each registry test makes its own registry, and the shared pointers it holds decide
 * when an asset dies.
 */
#include "core/asset/assetmanager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/asset/asset.h"
#include "core/audio/sound.h"
#include "core/render/texture.h"
#include "core/script/scriptcode.h"
#include "core/sprite/animatedtexture.h"
#include "core/sprite/model.h"

namespace {

// A small family like the texture kinds: a picture and an animated picture
// derived from it, and an unrelated kind.
class TPicture : public TAsset {
public:
    // The id is derived from this function's own address, so a class must name its own ClassId
    // here; naming another class's would make the two indistinguishable.
    static TAssetClassId ClassId() { return gkClassIdOf(&TPicture::ClassId); }
    const char* GetTypeName() override { return "TPicture"; }
    // A class answers for its own id and then asks its base, so the question climbs as far as
    // TAsset.
    bool IsKindOf(TAssetClassId id) override { return id == ClassId() || TAsset::IsKindOf(id); }
};

class TMovingPicture : public TPicture {
public:
    static TAssetClassId ClassId() { return gkClassIdOf(&TMovingPicture::ClassId); }
    const char* GetTypeName() override { return "TMovingPicture"; }
    // Asks TPicture, not TAsset directly; skipping that step would stop a moving picture from
    // counting as a picture.
    bool IsKindOf(TAssetClassId id) override { return id == ClassId() || TPicture::IsKindOf(id); }
};

// Shares only TAsset with the pictures, so a cast between the two branches has to fail.
class TTune : public TAsset {
public:
    static TAssetClassId ClassId() { return gkClassIdOf(&TTune::ClassId); }
    bool IsKindOf(TAssetClassId id) override { return id == ClassId() || TAsset::IsKindOf(id); }
};

TEST(Asset, ClassIdsArePointerSizedAndDistinct) {
    static_assert(sizeof(TAssetClassId) == sizeof(void*), "class ids hold an address");
    EXPECT_NE(TAsset::ClassId(), TPicture::ClassId());
    EXPECT_NE(TPicture::ClassId(), TMovingPicture::ClassId());
    EXPECT_NE(TPicture::ClassId(), TTune::ClassId());
    // The library's own kinds: each has an id of its own (a ClassId copied
    // from another class without its name changed would share one).
    const std::set<TAssetClassId> kinds{TAsset::ClassId(),  TTexture::ClassId(), TAnimatedTexture::ClassId(),
                                        TModel::ClassId(),  TSound::ClassId(),   TScriptCode::ClassId(),
                                        TPicture::ClassId()};
    // A set drops duplicates, so seven ids left from seven classes means that no two are equal.
    EXPECT_EQ(kinds.size(), 7u);
    EXPECT_EQ(kinds.count(0), 0u);
}

// Asks through a TAsset pointer, so the answers come from the object's real class and not from the
// pointer's type.
TEST(Asset, IsKindOfFollowsTheBases) {
    boost::shared_ptr<TAsset> moving(new TMovingPicture);
    EXPECT_TRUE(moving->IsKindOf(TMovingPicture::ClassId()));
    EXPECT_TRUE(moving->IsKindOf(TPicture::ClassId()));
    EXPECT_TRUE(moving->IsKindOf(TAsset::ClassId()));
    EXPECT_FALSE(moving->IsKindOf(TTune::ClassId()));
    EXPECT_STREQ(moving->GetTypeName(), "TMovingPicture");

    TAsset plain;
    EXPECT_TRUE(plain.IsKindOf(TAsset::ClassId()));
    EXPECT_FALSE(plain.IsKindOf(TPicture::ClassId()));
    EXPECT_STREQ(plain.GetTypeName(), "TAsset");
}

TEST(Asset, GetCastYieldsTheSameObjectOnlyForItsKinds) {
    boost::shared_ptr<TAsset> moving(new TMovingPicture);
    boost::shared_ptr<TAsset> picture(new TPicture);

    boost::shared_ptr<TPicture> asPicture = moving->GetCast<TPicture>();
    ASSERT_TRUE(asPicture);
    EXPECT_EQ(asPicture.get(), moving.get());
    EXPECT_EQ(moving.use_count(), 2);  // shares ownership, no second object
    // The cast's result is a temporary that lets go at the end of the statement.
    EXPECT_TRUE(moving->GetCast<TMovingPicture>());
    EXPECT_FALSE(picture->GetCast<TMovingPicture>());
    EXPECT_FALSE(picture->GetCast<TTune>());

    // An empty pointer has no object to call GetCast on, so the free function has to cope with it.
    EXPECT_FALSE(gkAssetCast<TPicture>(boost::shared_ptr<TAsset>()));
    EXPECT_EQ(gkAssetCast<TPicture>(moving).get(), moving.get());
}

// A cast shares the ownership an existing shared pointer holds. A stack object has no such owner,
// and the result is empty rather than a pointer that would later delete it.
TEST(Asset, GetCastOfAnAssetNoSharedPointerOwnsIsEmpty) {
    TPicture onTheStack;
    EXPECT_FALSE(onTheStack.GetCast<TPicture>());
}

TEST(AssetManager, OneInstanceWhileItLives) {
    // Also requires that no earlier test left a registry alive.
    EXPECT_EQ(TAssetManager::GetInstance(), nullptr);
    {
        TAssetManager registry;
        EXPECT_EQ(TAssetManager::GetInstance(), &registry);
    }
    EXPECT_EQ(TAssetManager::GetInstance(), nullptr);
}

TEST(AssetManager, HoldsWeakReferences) {
    TAssetManager registry;
    boost::shared_ptr<TAsset> picture(new TPicture);
    boost::weak_ptr<TAsset> watch = picture;
    registry.AddAsset("logo.png:tex", picture);
    EXPECT_EQ(registry.GetAsset("logo.png:tex"), picture);
    EXPECT_FALSE(registry.GetAsset("LOGO.PNG:tex"));  // exact, case-sensitive

    picture.reset();
    EXPECT_TRUE(watch.expired());  // the registry kept nothing alive
    EXPECT_FALSE(registry.GetAsset("logo.png:tex"));
    // Two entries: the expired "logo.png:tex" and the empty one that the failed lookup of
    // "LOGO.PNG:tex" left behind.
    EXPECT_EQ(registry.GetEntryCount(), 2u);  // the dead entry stays

    boost::shared_ptr<TAsset> again(new TPicture);
    // A handle whose asset has died can be used again.
    registry.AddAsset("logo.png:tex", again);
    EXPECT_EQ(registry.GetAsset("logo.png:tex"), again);
}

TEST(AssetManager, ASecondAssetReplacesTheFirstEntry) {
    TAssetManager registry;
    boost::shared_ptr<TAsset> first(new TPicture);
    boost::shared_ptr<TAsset> second(new TTune);
    registry.AddAsset("a", first);
    registry.AddAsset("b", first);
    registry.AddAsset("a", second);
    EXPECT_EQ(registry.GetAsset("a"), second);
    EXPECT_EQ(registry.GetAsset("b"), first);  // its other handle keeps it
    // The entry refers to the second without owning it: once its owner lets
    // go the handle finds nothing, not the first again.
    second.reset();
    // The test still holds `first`, so a registry that remembered it under "a" would return it
    // here.
    EXPECT_FALSE(registry.GetAsset("a"));
}

TEST(AssetManager, MissesLeaveAnEmptyEntryAndRemoveErases) {
    TAssetManager registry;
    EXPECT_FALSE(registry.GetAsset("never"));
    EXPECT_EQ(registry.GetEntryCount(), 1u);

    boost::shared_ptr<TAsset> picture(new TPicture);
    registry.AddAsset("p", picture);
    registry.RemoveAsset("p");
    // Removing a handle that was never added has to be harmless.
    registry.RemoveAsset("not there");
    EXPECT_FALSE(registry.GetAsset("p"));
    // The test's own pointer is the one owner left, so neither adding nor removing kept a share.
    EXPECT_EQ(picture.use_count(), 1);
}

}  // namespace
