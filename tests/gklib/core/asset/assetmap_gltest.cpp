// Asset maps over files of every kind: the extension search, the loaders,
// the extra registry entries under the requested names, and ownership.
#include "core/asset/assetmap.h"

#include <gtest/gtest.h>

#include "core/asset/assetmanager.h"
#include "core/audio/sound.h"
#include "core/render/texture.h"
#include "core/script/scriptcode.h"
#include "core/sprite/animatedtexture.h"
#include "core/sprite/model.h"
#include "gklib/support/animfixture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/oggtone.h"

namespace {

// Gives each test a fresh set of small files to load by name. A test's local maps and textures are
// destroyed before these members, so textures are freed while the GL environment still exists.
class AssetMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Checked first, because a failed ASSERT leaves SetUp and the test body is then skipped.
        ASSERT_TRUE(env.Ready());
        tree.Write("assets/ui/ok.png", MakeSolidPng(8, 8, 0x00FF00));
        tree.Write("assets/ui/photo.jpg", MakeSolidJpeg(8, 8, 0x0000FF));
        tree.Write("assets/anims/walk.xml", kWalkXml);
        tree.Write("assets/anims/walk.png", MakeSolidPng(72, 20, 0xFFFFFF));  // found as .xml first
        tree.Write("assets/anims/run.anm", WalkAnm(2));
        tree.Write("assets/walk.png", MakeSolidPng(72, 20, 0xFFFFFF));
        tree.Write("assets/walkmask.png", MakeSolidPng(72, 20, 0xFFFFFF));
        tree.Write("assets/sounds/ding.ogg", EncodeOggTone(ToneSpec()));
        tree.Write("assets/scripts/hello.lua", "x = 1\n");
        // The explicit length keeps the four zero bytes; without it the string would end after
        // "TRIS".
        tree.Write("assets/meshes/box.mesh", std::string("TRIS\0\0\0\0", 8));
        tree.Write("assets/readme", "no extension");
        tree.Write("assets/notes.txt", "text");
        // 4 pixels wide where "ui/ok.png" is 8, so the width tells which of the two was loaded.
        tree.Write("assets/ui/ok.bmp.png", MakeSolidPng(4, 4, 0xFF0000));
        // Comes after the last write, so that the scan takes in every file above.
        tree.Scan();
    }

    GLTestEnv env;
    TestDataTree tree;
    TAssetManager* registry() { return TAssetManager::GetInstance(); }
};

// Loads one asset of each kind by a bare name, then asks that kind's own Get for the same name.
// Getting the same object back shows that the map registered it under the requested name and that
// nothing was loaded twice.
TEST_F(AssetMapTest, NamesWithoutExtensionAreFoundAgainByTheirLoaders) {
    TAssetMap map;
    // The null pointer ends the list, so seven names are expected in the map.
    const char* names[] = {"ui/ok",         "ui/photo",   "anims/walk", "anims/run", "sounds/ding?group=3",
                           "scripts/hello", "meshes/box", nullptr};
    DbgCapture log;
    map.AddAssets(names);
    // On a mismatch the first captured log line is printed, which usually names the asset that
    // failed.
    EXPECT_EQ(map.GetCount(), 7u) << (log.lines().empty() ? "" : log.lines()[0]);

    boost::shared_ptr<TTexture> ok = gkAssetCast<TTexture>(map.GetAsset("ui/ok"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(TTexture::Get("ui/ok", 0), ok);  // "ui/ok:tex"
    EXPECT_EQ(TTexture::Get("ui/ok.png", 0), ok);
    EXPECT_EQ(TTexture::Get("ui/photo", 0), map.GetAsset("ui/photo"));

    boost::shared_ptr<TAnimatedTexture> walk = gkAssetCast<TAnimatedTexture>(map.GetAsset("anims/walk"));
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->GetNumFrames(), 3);
    EXPECT_EQ(TAnimatedTexture::Get("anims/walk"), walk);  // "anims/walk::"
    EXPECT_TRUE(gkAssetCast<TAnimatedTexture>(map.GetAsset("anims/run")));

    boost::shared_ptr<TAsset> ding = map.GetAsset("sounds/ding?group=3");
    ASSERT_TRUE(gkAssetCast<TSound>(ding));
    // The "?group=3" part belongs to the requested name, both in the map and in the registry
    // handle, although the file on disk is just "ding.ogg".
    EXPECT_EQ(registry()->GetAsset("sounds/ding?group=3;0;3"), ding);

    EXPECT_TRUE(gkAssetCast<TScriptCode>(map.GetAsset("scripts/hello")));
    EXPECT_EQ(TScriptCode::Get("scripts/hello", "", nullptr), map.GetAsset("scripts/hello"));
    EXPECT_TRUE(gkAssetCast<TModel>(map.GetAsset("meshes/box")));
    EXPECT_EQ(TModel::Get("meshes/box"), map.GetAsset("meshes/box"));
}

// Separates two failures: a name that no standard extension completes, and a name that gets as far
// as loading but yields no asset. Each has its own message.
TEST_F(AssetMapTest, FailuresAreLoggedAndLeaveTheMapUnchanged) {
    TAssetMap map;
    DbgCapture log;
    map.AddAsset("ui/missing");
    EXPECT_TRUE(
        log.contains("TAssetMap::AddAsset: Failed to find asset ui/missing with any standard extension "
                     "(jpg/png/anm/xml/ogg/mesh)"));
    // This file exists but has no extension to choose a loader by, so it fails in loading and not
    // in the search.
    map.AddAsset("readme");
    EXPECT_TRUE(log.contains("TAssetMap::AddAsset: Error loading readme"));
    map.AddAsset("notes.txt");
    EXPECT_TRUE(log.contains("TAssetMap::AddAsset: Error loading notes.txt"));
    // The extension compares exactly: capitals are no image.
    map.AddAsset("ui/OK.PNG");
    EXPECT_TRUE(log.contains("TAssetMap::AddAsset: Error loading ui/OK.PNG"));
    // No failed call left an empty entry behind.
    EXPECT_EQ(map.GetCount(), 0u);
}

TEST_F(AssetMapTest, AnExtensionThatIsNoFileIsTriedWithTheStandardOnesAfterIt) {
    TAssetMap map;
    map.AddAsset("ui/ok.bmp");  // found as "ui/ok.bmp.png"
    boost::shared_ptr<TTexture> picture = gkAssetCast<TTexture>(map.GetAsset("ui/ok.bmp"));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->GetWidth(), 4u);
    EXPECT_EQ(registry()->GetAsset("ui/ok.bmp:tex"), picture);

    // Added again: one entry, holding the same object found in the registry.
    map.AddAsset("ui/ok.bmp");
    // Adding a name twice neither counts it twice nor swaps the object.
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(map.GetAsset("ui/ok.bmp"), picture);
}

TEST_F(AssetMapTest, ObjectsAndBackslashes) {
    TAssetMap map;
    boost::shared_ptr<TAsset> object(new TAsset());
    // Taken before the add, so that the comparison below shows the registry did not grow.
    const std::size_t entries = registry()->GetEntryCount();
    map.AddAsset("mine\\thing", object);
    EXPECT_EQ(map.GetAsset("mine/thing"), object);
    EXPECT_EQ(registry()->GetEntryCount(), entries);  // no registry entry
    boost::shared_ptr<TAsset> other(new TAsset());
    // The earlier add spelled the name with a backslash. Both spellings become one key, so this
    // object replaces the first and the count stays at 1.
    map.AddAsset("mine/thing", other);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_EQ(map.GetAsset("mine/thing"), other);

    map.AddAsset("ui\\ok");
    EXPECT_TRUE(map.GetAsset("ui/ok"));
    EXPECT_EQ(TTexture::Get("ui/ok", 0), map.GetAsset("ui/ok"));
}

TEST_F(AssetMapTest, TheMapKeepsItsAssetsAlive) {
    // Watches the texture without owning it, so the map is left as its last owner.
    boost::weak_ptr<TAsset> texture;
    {
        TAssetMap map;
        map.AddAsset("ui/ok");
        texture = map.GetAsset("ui/ok");
        EXPECT_FALSE(texture.expired());
        EXPECT_TRUE(registry()->GetAsset("ui/ok:tex"));
    }
    // The map has gone out of scope and took its reference along; the registry's entry alone does
    // not keep the texture alive.
    EXPECT_TRUE(texture.expired());
    EXPECT_FALSE(registry()->GetAsset("ui/ok:tex"));
}

}  // namespace
