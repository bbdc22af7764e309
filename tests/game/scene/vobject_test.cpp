// Lua-defined scene objects: the naming counter, the first visual, asset
// switches with their fallbacks, leaves, the definition keys (attributes,
// scale, rotation, inherited keys), reloading, copying and preloading.
#include "game/scene/vobject.h"

#include "game/scene/vasset.h"
#include "game/scene/vtextsprite.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

// Checks how an object built from a Lua definition picks its visual, hands settings to its
// children and survives reloads and copies. A definition goes as Lua text through Loaded and the
// base fixture's Def into LoadFromTable; the test then calls Init, SwitchAsset or CopyTo and reads
// back the object's public state. SetUp puts four blank textures into the catalogue under the file
// names the definitions use. A visual is therefore recognised by comparing the mTexture pointer
// with one of these members, not by pixels or size. The catalogue is shared, so the textures are
// entered anew for each test.
class VObjectTest : public ObjectTest {
protected:
    void SetUp() override {
        closed = Fake("door_closed.png");
        open = Fake("door_open.png");
        deflt = Fake("door.png");
        lamp = Fake("lamp.png");
    }
    // Leaves out Init on purpose: tests that need the automatic first visual call it themselves,
    // the others choose one with SwitchAsset.
    boost::shared_ptr<VObject> Loaded(const char* code, const char* name = "") {
        boost::shared_ptr<VObject> object = VObject::Create(name, "", 0);
        object->LoadFromTable(Def(code));
        return object;
    }
    // Compares pointers among the direct children only, so a grandchild is not found. It looks at
    // the sprite tree, while GetChildObject and GetTextSprite look up by name; a removed child has
    // to be gone from both.
    bool InTree(const boost::shared_ptr<VSprite>& parent, const boost::shared_ptr<VSprite>& child) {
        for (const boost::shared_ptr<VSprite>& c : parent->GetChildren())
            if (c == child) return true;
        return false;
    }
    boost::shared_ptr<TTexture> closed, open, deflt, lamp;
};

TEST_F(VObjectTest, TheCounterNamesUnnamedObjectsAndCountsNamedOnes) {
    // The counter is static and outlives a test, so the expected numbers hold only after this
    // reset.
    VObject::mObjCnt = 0;
    EXPECT_STREQ(VObject::Create("", "box", 0)->GetName().c_str(), "object_box0");
    EXPECT_STREQ(VObject::Create("lid", "box", 0)->GetName().c_str(), "lid");
    // The number is 2 because the named "lid" used up 1, although its own name does not show it.
    boost::shared_ptr<VObject> third = VObject::Create("", "box", 3);
    EXPECT_STREQ(third->GetName().c_str(), "object_box2");
    EXPECT_EQ(third->mLayer, 3);
    EXPECT_STREQ(third->GetCurrentState().c_str(), "default");
    EXPECT_EQ(VObject::mObjCnt, 3u);
}

TEST_F(VObjectTest, SwitchAssetFallsBackAndAMissingStateOnlyChangesTheAsset) {
    // An entry without a state key is the "default" state. So door has "default" and "closed", and
    // lamp has only "on".
    boost::shared_ptr<VObject> object = Loaded(
        "def = {assets = {anim = false, door = {{file = 'door.png', layer = 5, base = 2},"
        " {state = 'closed', file = 'door_closed.png', regX = 4, regY = 6}},"
        " lamp = {{state = 'on', file = 'lamp.png'}}}}");
    // The state reported afterwards is the one really shown, "default", not the "open" that was
    // asked for.
    object->SwitchAsset("door", "open", "default");
    EXPECT_EQ(object->mTexture, deflt) << "open is missing: the fallback";
    EXPECT_STREQ(object->GetCurrentState().c_str(), "default");
    EXPECT_EQ(object->mLayer, 5);
    // SwitchState stays within the current asset, door. regX and regY of the closed entry become
    // the draw centre (4, 6), which comes with the kUseCentre flag.
    object->SwitchState("closed", "default");
    EXPECT_EQ(object->mTexture, closed);
    EXPECT_EQ(object->mDrawSpec.mCentre.x, 4);
    EXPECT_EQ(object->mDrawSpec.mCentre.y, 6);
    EXPECT_TRUE(object->mDrawSpec.mFlags & TDrawSpec::kUseCentre);
    EXPECT_EQ(object->mLayer, 5) << "a state without layer keeps it";

    // lamp has neither "off" nor "default": only the current asset changes.
    object->SwitchAsset("lamp", "off", "default");
    // Asset and picture now disagree: lamp is current while the texture and the state name are
    // still those of door.
    EXPECT_EQ(object->mTexture, closed);
    EXPECT_STREQ(object->GetCurrentState().c_str(), "closed");
    ASSERT_TRUE(object->GetCurrentAsset());
    EXPECT_STREQ(object->GetCurrentAsset()->GetName().c_str(), "lamp");
    // Only lamp has "on". Were door still current, the fallback would show door.png instead.
    object->SwitchState("on", "default");
    EXPECT_EQ(object->mTexture, lamp) << "SwitchState acts on lamp";

    // An asset that does not exist: no texture, no current asset.
    object->SwitchAsset("window", "default", "default");
    EXPECT_FALSE(object->mTexture);
    EXPECT_FALSE(object->GetCurrentAsset());
    object->SwitchState("on", "default");
    EXPECT_FALSE(object->mTexture) << "SwitchState without an asset does nothing";
}

TEST_F(VObjectTest, InitShowsTheAutoAssetOrTheFirstAssetOrTheCurrentOneAgain) {
    // b is written before a, yet a is expected as the first asset: the order in the text does not
    // decide.
    const char* assets =
        "assets = {anim = false, b = {{file = 'lamp.png'}}, a = {{file = 'door.png'}, {state = 'open', file "
        "= 'door_open.png'}}}";
    // The joined string is a temporary that lives until the end of this full expression, so its
    // c_str() stays valid while Loaded runs the Lua code.
    boost::shared_ptr<VObject> first = Loaded((std::string("def = {") + assets + "}").c_str());
    first->Init();
    EXPECT_STREQ(first->GetCurrentAsset()->GetName().c_str(), "a");
    EXPECT_EQ(first->mTexture, deflt);

    // autoState works without autoAsset: the asset is still the first one, a, and only its state
    // changes from "default" to "open".
    boost::shared_ptr<VObject> stated =
        Loaded((std::string("def = {autoState = 'open', ") + assets + "}").c_str());
    stated->Init();
    EXPECT_EQ(stated->mTexture, open);

    boost::shared_ptr<VObject> automatic =
        Loaded((std::string("def = {autoAsset = 'b', ") + assets + "}").c_str());
    automatic->Init();
    EXPECT_STREQ(automatic->GetCurrentAsset()->GetName().c_str(), "b");

    // With a current asset Init applies it afresh (the texture was changed).
    first->SwitchState("open", "default");
    // Clearing the texture leaves the current asset and state alone. Init must therefore bring
    // back "open", not the "default" picture it showed the first time.
    first->SetTexture(boost::shared_ptr<TTexture>());
    first->Init();
    EXPECT_EQ(first->mTexture, open);
}

TEST_F(VObjectTest, LeavesShareTheAssetUnderFreeNames) {
    boost::shared_ptr<VObject> object =
        Loaded("def = {type = 'machine', assets = {anim = false, light = {{file = 'lamp.png'}}}}");
    // An unknown asset gives an empty pointer, and the failed call does not affect the names of
    // the leaves added next.
    EXPECT_FALSE(object->AddAssetLeaf("dark", "default", 0));
    // The first leaf gets the bare asset name; later ones get a suffix counted from 0, so three
    // calls give light, light_0 and light_1.
    boost::shared_ptr<VObject> a = object->AddAssetLeaf("light", "default", 2);
    boost::shared_ptr<VObject> b = object->AddAssetLeaf("light", "default", 2);
    boost::shared_ptr<VObject> c = object->AddAssetLeaf("light", "default", 2);
    EXPECT_EQ(object->GetChildObject("light"), a);
    EXPECT_EQ(object->GetChildObject("light_0"), b);
    EXPECT_EQ(object->GetChildObject("light_1"), c);
    EXPECT_TRUE(a->IsLeaf());
    EXPECT_EQ(a->mLayer, 2);
    EXPECT_STREQ(a->GetType().c_str(), "machine");
    // The leaf holds the very same VAsset as its owner, unlike a child from the children table,
    // which builds its own.
    EXPECT_EQ(a->GetCurrentAsset(), object->GetAssets().at("light")) << "shared, not copied";
    EXPECT_EQ(a->mTexture, lamp);
    EXPECT_EQ(a->GetParent(), object);
}

TEST_F(VObjectTest, DefinitionKeysAttributesScaleAndRotation) {
    boost::shared_ptr<VObject> object = Loaded(
        "def = {name = 'Shelf', Speed = 12, Fast = true, Label = 'oak', x = 10, y = 20, alpha = 3,"
        " scale = {2, 3}, rotation = {10, 20, 0.5}, type = 4, spriteLayer = 6, hflip = true, blend = 2,"
        " tint = {1, 0.5, 0.25, 1}, mouse = false, layer = 9}");
    EXPECT_STREQ(object->GetName().c_str(), "Shelf");
    // The second argument is what comes back when the key has no text, so "12" shows the number
    // was stored and "5" would mean it was not.
    EXPECT_STREQ(object->GetAttribute("speed", "5").c_str(), "12");
    EXPECT_STREQ(object->GetAttribute("Speed", "5").c_str(), "12");
    EXPECT_STREQ(object->GetAttribute("fast", "5").c_str(), "5") << "a boolean has no text";
    EXPECT_STREQ(object->GetAttribute("label", "").c_str(), "oak");
    EXPECT_STREQ(object->GetAttribute("x", "").c_str(), "10") << "ordinary keys are attributes too";
    EXPECT_EQ(object->GetAttributes().count("scale"), 0u) << "tables are not";
    EXPECT_EQ(object->GetScale().x, 2);
    EXPECT_EQ(object->GetScale().y, 2) << "both factors from the first entry";
    EXPECT_EQ(object->GetPosition().x, 10);
    EXPECT_EQ(object->GetPosition().y, 20);
    EXPECT_EQ(object->GetAlpha(), 1) << "clamped";
    // A number is accepted as the type and read as text.
    EXPECT_STREQ(object->GetType().c_str(), "4");
    EXPECT_EQ(object->GetSpriteLayer(), 6);
    // The mask keeps the two lowest flag bits; hflip alone sets the first and leaves the second
    // clear.
    EXPECT_EQ(object->mDrawSpec.mFlags & 3u, 1u);
    EXPECT_EQ(object->mDrawSpec.mBlendMode, 2);
    // 0.5 is exact in binary floating point, so plain equality is enough here.
    EXPECT_EQ(object->mDrawSpec.mTint.g, 0.5f);
    EXPECT_FALSE(object->GetMouse());
    EXPECT_EQ(object->mLayer, 9);
    // The rotation as VSprite::SetRotation(10, 20, 0.5) makes it.
    boost::shared_ptr<VSprite> reference = VSprite::Create("r", 0);
    reference->SetRotation(10, 20, 0.5f);
    for (int r = 0; r < 3; ++r) {
        EXPECT_FLOAT_EQ(object->GetRotationMatrix().m[r].x, reference->GetRotationMatrix().m[r].x);
        EXPECT_FLOAT_EQ(object->GetRotationMatrix().m[r].y, reference->GetRotationMatrix().m[r].y);
    }
    // Case is ignored when writing as well as when reading: stored as "Price", found as "PRICE".
    object->SetAttribute("Price", "7");
    EXPECT_STREQ(object->GetAttribute("PRICE", "").c_str(), "7");
}

TEST_F(VObjectTest, ChildrenInheritAssetsClickableAndLayer) {
    // Lid sets nothing but x, so whatever else it has is inherited or a default; knob overrides
    // clickable, type and assets.
    boost::shared_ptr<VObject> parent = Loaded(
        "def = {clickable = true, layer = 3, assets = {anim = false, body = {{file = 'door.png'}}},"
        " children = {Lid = {x = 5}, knob = {clickable = false, type = 'knob', assets = {anim = false, }}}, "
        "text = {tag = {label = '#hi'}}}");
    boost::shared_ptr<VObject> lid = parent->GetChildObject("lid");
    ASSERT_TRUE(lid) << "named by the lower-cased key";
    EXPECT_STREQ(lid->GetName().c_str(), "lid");
    EXPECT_STREQ(lid->GetType().c_str(), "autochild");
    EXPECT_TRUE(lid->IsClickable());
    EXPECT_EQ(lid->mLayer, 3);
    ASSERT_TRUE(lid->HasAsset("body")) << "the parent's assets table";
    EXPECT_NE(lid->GetAssets().at("body"), parent->GetAssets().at("body")) << "built for the child";
    // The knob's own assets table replaces the parent's instead of being merged with it, so body
    // is absent. The anim key does not count as an asset, which leaves the list empty.
    boost::shared_ptr<VObject> knob = parent->GetChildObject("knob");
    EXPECT_FALSE(knob->IsClickable());
    EXPECT_STREQ(knob->GetType().c_str(), "knob");
    EXPECT_TRUE(knob->GetAssets().empty());
    EXPECT_EQ(lid->GetParent(), parent);
    ASSERT_TRUE(parent->GetTextSprite("tag"));
    // The leading # of the label is not part of the text.
    EXPECT_STREQ(parent->GetTextSprite("tag")->GetText().c_str(), "hi");
    EXPECT_EQ(parent->GetTextSprite("tag")->GetParent(), parent);
}

TEST_F(VObjectTest, ReloadingKeepsNamedChildrenAndDropsTheOthers) {
    boost::shared_ptr<VObject> parent = Loaded(
        "def = {children = {lid = {assets = {anim = false, a = {{file = 'door.png'}, {state = 'open', file = "
        "'door_open.png'}}}},"
        " knob = {}}, text = {tag = {label = '#a'}, old = {label = '#b'}}}");
    // These pointers keep the dropped sprites alive after the reload, so their parent and tree
    // membership can still be checked.
    boost::shared_ptr<VObject> lid = parent->GetChildObject("lid");
    boost::shared_ptr<VObject> knob = parent->GetChildObject("knob");
    boost::shared_ptr<VTextSprite> tag = parent->GetTextSprite("tag"), old = parent->GetTextSprite("old");
    boost::shared_ptr<VAsset> asset = lid->GetAssets().at("a");
    // Leaves the default state first, so that a reload which reset the child would show up in its
    // state name.
    lid->SwitchAsset("a", "open", "default");
    parent->LoadFromTable(
        Def("def = {children = {lid = {assets = {anim = false, a = {{file = 'door.png'}, {state = 'open', "
            "file = 'door_open.png'}}}}},"
            " text = {tag = {label = '#c'}}}"));
    EXPECT_EQ(parent->GetChildObject("lid"), lid);
    EXPECT_EQ(lid->GetAssets().at("a"), asset) << "the asset reused too";
    EXPECT_STREQ(lid->GetCurrentState().c_str(), "open");
    EXPECT_TRUE(InTree(parent, lid));
    EXPECT_FALSE(parent->GetChildObject("knob"));
    EXPECT_FALSE(InTree(parent, knob));
    EXPECT_FALSE(knob->GetParent());
    EXPECT_EQ(parent->GetTextSprite("tag"), tag);
    EXPECT_STREQ(tag->GetText().c_str(), "c");
    EXPECT_FALSE(InTree(parent, old));
    // The two are lid and tag: text sprites sit in the same child list as objects.
    EXPECT_EQ(parent->GetChildren().size(), 2u);

    // A null definition leaves nothing.
    parent->LoadFromTable(boost::shared_ptr<VLuaStyle>());
    // The sprite tree and the table of named children are separate and must both be emptied.
    EXPECT_TRUE(parent->GetChildren().empty());
    EXPECT_TRUE(parent->GetChildObjects().empty());
}

TEST_F(VObjectTest, CopyToSharesAssetsKeepsTheTargetsAttributesAndCopiesChildren) {
    boost::shared_ptr<VObject> source = Loaded(
        "def = {type = 'press', price = 5, colour = 'red', continuous = false,"
        " assets = {anim = false, door = {{file = 'door.png'}, {state = 'open', file = 'door_open.png'}}},"
        " children = {lid = {assets = {anim = false, l = {{file = 'lamp.png'}}}}}, text = {tag = {label = "
        "'#Tag', w = 50}}}",
        "source");
    // The child is initialised by a call of its own, so that it has the lamp picture for the copy
    // to take over.
    source->Init();
    source->GetChildObject("lid")->Init();
    // A state other than the default shows that the copy takes the current visual and not just the
    // first one.
    source->SwitchState("open", "default");
    boost::shared_ptr<VObject> target = Loaded("def = {price = 9}");
    source->CopyTo(target);
    // The copy only fills gaps in the attributes: price keeps the target's 9 over the source's 5,
    // while the missing colour is added.
    EXPECT_STREQ(target->GetAttribute("price", "").c_str(), "9");
    EXPECT_STREQ(target->GetAttribute("colour", "").c_str(), "red");
    EXPECT_STREQ(target->GetType().c_str(), "press");
    EXPECT_EQ(target->GetAssets().at("door"), source->GetAssets().at("door"));
    EXPECT_EQ(target->mTexture, open);
    EXPECT_STREQ(target->GetCurrentState().c_str(), "open");
    boost::shared_ptr<VObject> lid = target->GetChildObject("lid");
    ASSERT_TRUE(lid);
    // Assets are shared, but children are new objects, so the source keeps its own lid.
    EXPECT_NE(lid, source->GetChildObject("lid"));
    EXPECT_EQ(lid->mTexture, lamp);
    ASSERT_TRUE(target->GetTextSprite("tag"));
    EXPECT_STREQ(target->GetTextSprite("tag")->GetText().c_str(), "Tag");
    EXPECT_EQ(target->GetTextSprite("tag")->GetBox().right, 50);
    EXPECT_EQ(target->GetChildren().size(), 2u);
}

// The target's former children and replaced text sprites leave its sprite
// tree: a second copy adds no duplicates, and nothing stays drawn unnamed.
TEST_F(VObjectTest, CopyToOntoAnObjectWithChildrenTakesTheOldOnesOut) {
    boost::shared_ptr<VObject> source =
        Loaded("def = {children = {lid = {}}, text = {tag = {label = '#x'}}}", "source");
    boost::shared_ptr<VObject> target =
        Loaded("def = {children = {old = {}, lid = {}}, text = {tag = {label = '#y'}}}", "target");
    boost::shared_ptr<VObject> oldChild = target->GetChildObject("old");
    boost::shared_ptr<VTextSprite> oldTag = target->GetTextSprite("tag");
    source->CopyTo(target);
    source->CopyTo(target);
    EXPECT_FALSE(target->GetChildObject("old"));
    EXPECT_FALSE(InTree(target, oldChild));
    EXPECT_FALSE(oldChild->GetParent());
    EXPECT_FALSE(InTree(target, oldTag));
    // The target began with three children. If none were taken out and each copy added a lid and a
    // tag, there would be 3 + 2 + 2 = 7.
    EXPECT_EQ(target->GetChildren().size(), 2u) << "one lid and one tag";
    EXPECT_TRUE(InTree(target, target->GetChildObject("lid")));
    EXPECT_TRUE(InTree(target, target->GetTextSprite("tag")));
}

TEST_F(VObjectTest, PreloadAndUnloadWalkAssetsAndChildren) {
    boost::shared_ptr<VObject> object = Loaded(
        "def = {assets = {anim = false, door = {{file = 'door.png'}, {state = 'open', file = "
        "'door_open.png'}},"
        " lamp = {{file = 'lamp.png'}}}, children = {lid = {assets = {anim = false, l = {{file = "
        "'lamp.png'}}}}}}");
    boost::shared_ptr<VAsset> door = object->GetAssets().at("door"),
                              lampAsset = object->GetAssets().at("lamp");
    // This asset uses lamp.png like the parent's lamp, but caching is tracked per asset: loading
    // the picture for one does not mark the other as cached.
    boost::shared_ptr<VAsset> lid = object->GetChildObject("lid")->GetAssets().at("l");
    object->Preload("all", "all", false);
    EXPECT_TRUE(door->IsCached("open"));
    EXPECT_TRUE(lampAsset->IsCached("default"));
    EXPECT_FALSE(lid->IsCached("default")) << "not recursive";
    object->Preload("all", "all", true);
    EXPECT_TRUE(lid->IsCached("default"));

    // Makes door the current asset, which is what "unused" spares below.
    object->SwitchAsset("door", "default", "default");
    // The state name matches nothing, yet lamp's default is dropped: with "unused" the asset
    // decides, not the state.
    object->Unload("unused", "whatever", false);
    EXPECT_TRUE(door->IsCached("open")) << "the current asset keeps everything";
    EXPECT_FALSE(lampAsset->IsCached("default"));
    // Naming the asset lifts that protection, but only for the given state; "default" stays
    // cached.
    object->Unload("door", "open", false);
    EXPECT_FALSE(door->IsCached("open"));
    EXPECT_TRUE(door->IsCached("default"));
    // "all" reaches even the state being shown, and the last argument extends it to the lid.
    object->Unload("all", "default", true);
    EXPECT_FALSE(door->IsCached("default"));
    EXPECT_FALSE(lid->IsCached("default"));
}

TEST_F(VObjectTest, DrawingMarksTheStateUsedAndOnlyAnimatedStatesPlay) {
    boost::shared_ptr<VObject> object =
        Loaded("def = {assets = {anim = false, door = {{file = 'door.png', base = 2}}}}");
    object->SwitchAsset("door", "default", "default");
    boost::shared_ptr<VAssetManager> catalogue = VAssetManager::GetInstance();
    // Cleared after the switch, so that only the Draw call below can raise the sum.
    catalogue->ClearUsed();
    EXPECT_EQ(catalogue->GetCurrentVRam(), 0u);
    object->Draw(TDrawSpec(), 0);
    EXPECT_GT(catalogue->GetCurrentVRam(), 0u) << "the drawn state counts as used";

    // An empty name stands for DoAnim, so a started animation would report that name instead of an
    // empty one.
    object->Play("", true, false, 0);
    EXPECT_STREQ(object->GetAnimationName().c_str(), "") << "a plain picture does not play";
    // Frame 5 differs from both 0 and the base of 2, so the 2 read after Stop can only come from
    // the definition's base key.
    object->SetCurrentFrame(5);
    object->Stop(false);
    EXPECT_EQ(object->GetCurrentFrame(), 2) << "stopping shows the base frame";
}

}  // namespace
