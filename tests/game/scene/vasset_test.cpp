// Object visuals: state tables with the base folder, states without a
// name, registration points, masks, "anim" and "layer" given further out,
// the texture road (cache, catalogue, load and register) and the fallbacks
// to "default".
#include "game/scene/vasset.h"

#include <cfloat>

#include "gklib/support/datatree.h"
#include "gklib/support/imagewriter.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

// These tests describe an object's look as a Lua table, turn it into a VAsset through Loaded and
// then question the asset by state name. The table tests read back what loading stored: files,
// flags, layers, masks and points. The texture test goes further, because the asset also shares
// pictures with the VAssetManager singleton, so a result depends on what was registered, released
// or unloaded before the question. A state without a name is stored as "default", which also
// answers for states the asset does not have.
typedef ObjectTest AssetTest;

// Creates the asset under a mixed-case name; the first test expects it back as "door", so names
// are lowered on the way in.
boost::shared_ptr<VAsset> Loaded(boost::shared_ptr<VLuaStyle> definition) {
    boost::shared_ptr<VAsset> asset = VAsset::Create("Door", true);
    asset->LoadFromTable(definition, false);
    return asset;
}

TEST_F(AssetTest, StatesTakeTheBaseFolderAndDefaultToAnimated) {
    boost::shared_ptr<VAsset> asset = Loaded(Def(
        "def = {baseDir = 'machines/mixer/', {state = 'busy', file = 'busy.xml', play = 'Spin', base = 3},"
        " {file = 'idle.png', anim = false, layer = 4}, 'not a state'}"));
    EXPECT_STREQ(asset->GetName().c_str(), "door");
    EXPECT_STREQ(asset->GetFile("busy").c_str(), "machines/mixer/busy.xml");
    EXPECT_TRUE(asset->IsAnimated("busy"));
    EXPECT_EQ(asset->GetBaseFrame("busy", 9), 3);
    EXPECT_STREQ(asset->GetFile("default").c_str(), "machines/mixer/idle.png");
    EXPECT_FALSE(asset->IsAnimated("default"));
    EXPECT_EQ(asset->GetLayer("default", -1), 4);
    EXPECT_EQ(asset->GetLayer("busy", -1), -1) << "no layer given: the caller's";
    // Play functions: a state's own, "default"'s for a state the asset lacks.
    EXPECT_STREQ(asset->GetFunction("busy").c_str(), "Spin");
    // "default" answers here, and it has no play function, so the result is empty and not "Spin".
    EXPECT_STREQ(asset->GetFunction("missing").c_str(), "");
    // An absent base frame counts as 0 once a state answers: the 9 passed in is not used, unlike
    // the layer, where the caller's -1 comes back.
    EXPECT_EQ(asset->GetBaseFrame("missing", 9), 0);
}

TEST_F(AssetTest, TheLaterOfTwoUnnamedStatesWinsAndKeepsAnEarlierMask) {
    boost::shared_ptr<VAsset> asset =
        Loaded(Def("def = {{file = 'a.png', mask = 'a_mask.png', regX = 3, regY = 4}, {file = 'b.png'},"
                   " {state = 'ghost', mask = 'm.png'}}"));
    // A state with a mask but no file is not stored at all.
    EXPECT_FALSE(asset->HasState("ghost"));
    EXPECT_STREQ(asset->GetMask("ghost").c_str(), "");
    // The second unnamed entry replaces only what it gives itself. The file becomes b.png, while
    // the mask and the point (3, 4) stay from the first.
    EXPECT_STREQ(asset->GetFile("default").c_str(), "b.png");
    EXPECT_STREQ(asset->GetMask("default").c_str(), "a_mask.png") << "a state without mask keeps it";
    TVec2 point;
    ASSERT_TRUE(asset->GetRegPoint("default", point));
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);
}

TEST_F(AssetTest, RegistrationPointsNeedOneCoordinate) {
    boost::shared_ptr<VAsset> asset =
        Loaded(Def("def = {{state = 'x', file = 'x.png', regX = 12}, {state = 'none', file = 'n.png'}}"));
    TVec2 point(-1, -1);
    ASSERT_TRUE(asset->GetRegPoint("x", point));
    EXPECT_EQ(point.x, 12);
    // The coordinate that was not given is marked with FLT_MIN, the smallest positive normal float
    // and not a negative number. Code that uses the point has to check for it before taking y as a
    // position.
    EXPECT_EQ(point.y, FLT_MIN);
    TVec2 untouched(-1, -1);
    EXPECT_FALSE(asset->GetRegPoint("none", untouched));
    EXPECT_EQ(untouched.x, -1);
}

TEST_F(AssetTest, AnimAndLayerReachOutToTheObjectsTables) {
    // Depth 2 for "anim" reaches the object's "assets" table, depth 3 for
    // "layer" the object's definition.
    boost::shared_ptr<VLuaStyle> object = Def(
        "def = {layer = 7, assets = {anim = false, door = {{file = 'd.png'}, {state = 'open', file = 'o.xml',"
        " anim = true, layer = 2}}}}");
    boost::shared_ptr<VLuaStyle> assets = object->GetStyle("assets", 0);
    boost::shared_ptr<VAsset> asset = Loaded(assets->GetStyle("door", 0));
    // The first state gives no "anim", so the search goes outwards from its own table: "door" is
    // one step, "assets" is two and holds false. "layer" needs a third step to reach the 7. The
    // "open" state stops at its own values.
    EXPECT_FALSE(asset->IsAnimated("default"));
    EXPECT_TRUE(asset->IsAnimated("open"));
    EXPECT_EQ(asset->GetLayer("default", 0), 7);
    EXPECT_EQ(asset->GetLayer("open", 0), 2);
}

TEST_F(AssetTest, TexturesComeFromTheCacheTheCatalogueOrTheFile) {
    TestDataTree tree;
    tree.Write("assets/disk.png", MakeSolidPng(6, 4, 0x336699));
    tree.Write("assets/pics/lid.png", MakeSolidPng(8, 8, 0x993366));
    tree.Write("assets/pics/lid_mask.png", MakeSolidPng(8, 8, 0x808080));
    tree.Scan();
    // No open.png is written to the tree, so this texture cannot come from a file.
    boost::shared_ptr<TTexture> open = Fake("open.png");
    boost::shared_ptr<VAsset> asset = Loaded(
        Def("def = {{file = 'disk.png', anim = false}, {state = 'open', file = 'open.png', anim = false},"
            " {state = 'gone', file = 'nowhere.png', anim = false},"
            " {state = 'lid', file = 'pics/lid.png', mask = 'pics/lid_mask.png', anim = false}}"));
    boost::shared_ptr<VAssetManager> catalogue = VAssetManager::GetInstance();

    EXPECT_EQ(asset->GetTexture("open"), open) << "from the catalogue";
    boost::shared_ptr<TTexture> disk = asset->GetTexture("default");
    ASSERT_TRUE(disk) << "loaded from the file";
    EXPECT_EQ(disk->GetWidth(), 6u);
    EXPECT_EQ(catalogue->GetTexture("disk.png"), disk) << "and registered";
    EXPECT_EQ(asset->GetTexture("closed"), disk) << "a missing state falls back to default";
    // The fallback is for states that are not in the table. "gone" is there, so its failed load
    // gives null and not the default picture.
    EXPECT_FALSE(asset->GetTexture("gone")) << "a file that does not load";
    EXPECT_FALSE(asset->IsCached("gone"));
    // A masked picture: the mask's red channel is its alpha.
    boost::shared_ptr<TTexture> lid = asset->GetTexture("lid");
    ASSERT_TRUE(lid);
    EXPECT_TRUE(lid->HasAlpha());
    EXPECT_EQ(catalogue->GetTexture("pics/lid.png"), lid);

    // The cache keeps a texture the catalogue dropped, until unloaded.
    catalogue->ReleaseAssets();
    EXPECT_EQ(asset->GetTexture("open"), open);
    asset->UnloadAsset("open");
    EXPECT_FALSE(asset->IsCached("open"));
    EXPECT_TRUE(asset->IsCached("default"));
    // The first texture is still held by "open", so the new one must have another address and the
    // comparison below can tell them apart.
    boost::shared_ptr<TTexture> again = Fake("open.png");
    EXPECT_EQ(asset->GetTexture("open"), again) << "asked afresh after unloading";
    asset->UnloadAsset("all");
    EXPECT_FALSE(asset->IsCached("open"));
    EXPECT_FALSE(asset->IsCached("default"));
    // The catalogue was released above and only open.png was registered again, so disk.png has to
    // be loaded from its file once more.
    asset->PreLoadAsset("all");
    EXPECT_TRUE(asset->IsCached("open"));
    EXPECT_TRUE(asset->IsCached("default"));
}

TEST_F(AssetTest, ANullDefinitionEmptiesTheAsset) {
    boost::shared_ptr<VAsset> asset = Loaded(Def("def = {{file = 'a.png'}}"));
    ASSERT_TRUE(asset->HasState("default"));
    asset->LoadFromTable(boost::shared_ptr<VLuaStyle>(), false);
    EXPECT_FALSE(asset->HasState("default"));
    // With "default" gone too, the fallback has nothing to return.
    EXPECT_FALSE(asset->GetTexture("default"));
}

}  // namespace
