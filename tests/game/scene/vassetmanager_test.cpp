// The level asset catalogue: load phases that keep shared textures alive,
// release at the end of a phase, the memory figures from the textures'
// surface sizes, and "assets.xml" with nested lists.
#include "game/scene/vassetmanager.h"

#include <gtest/gtest.h>

#include "core/asset/assetmanager.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/sprite/animatedtexture.h"
#include "gklib/support/datatree.h"
#include "gklib/support/imagewriter.h"

namespace {

// Exercises the catalogue that holds a level's assets by name and counts the memory of its
// textures. A load phase runs from BeginLoad to EndLoad: the first sets the current assets aside
// and starts an empty set, AddAsset or LoadAssetFile fills it, and the second drops what was set
// aside. Load counts feed the maximum and system memory, use marks feed the current and peak
// figures. The catalogue is a singleton, so the fixture empties it before and after each test, and
// the tests watch lifetimes through weak pointers.
class AssetCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // The null display handler has to be in place before a texture is created, so that the
        // tests need no real display.
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        catalogue = VAssetManager::GetInstance();
        catalogue->ReleaseAssets();
        catalogue->ClearUsed();
    }
    void TearDown() override {
        // Textures are let go while the renderer still exists; only then is it shut down and the
        // factory taken away.
        catalogue->ReleaseAssets();
        TRenderer::ShutDown();
        TDisplayHandler::SetFactory(nullptr);
    }
    // A blank texture of w x h pixels (its surface: powers of two).
    static boost::shared_ptr<TTexture> Texture(unsigned w, unsigned h) {
        boost::shared_ptr<TTexture> t = TTexture::Create(w, h, true);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(t);
        return t;
    }
    // Bytes of the surface at 4 per pixel, so a 64 x 64 surface gives 16384. The size is asked of
    // the texture, so the expectations do not depend on how it rounds.
    unsigned Internal(const boost::shared_ptr<TTexture>& t) {
        std::pair<unsigned, unsigned> size = t->GetInternalSize();
        return size.first * size.second * 4;
    }
    // A member, so it is built before SetUp and outlives TearDown; declared first, it is also
    // destroyed after the catalogue pointer.
    TAssetManager registry;
    boost::shared_ptr<VAssetManager> catalogue;
};

TEST(TexInfo, MemoryToStringPicksTheUnitByTheSize) {
    struct Case {
        unsigned bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1.00 kB"},
        {1536, "1.50 kB"},
        {1048575, "1024.00 kB"},
        {1048576, "1.00 MB"},
        {3 * 1024 * 1024, "3.00 MB"},
        {4294967295u, "4096.00 MB"},
    };
    // The unit is chosen from the byte count before rounding. 1048575 is below 1048576 and stays
    // in kB, though 1023.999 is printed as 1024.00. There is no unit above MB, so the largest
    // 32-bit value shows as 4096.00 MB.
    for (const Case& c : cases) {
        EXPECT_STREQ(TexInfo::MemoryToString(c.bytes).c_str(), c.text) << c.bytes;
    }
}

TEST_F(AssetCatalogue, TexInfoTakesThePictureAndTheSurfaceSizes) {
    // Odd sides make the surface larger than the picture, whose 101 * 31 * 4 is 12524 bytes. The
    // strict comparison at the end would fail if one size were used for both.
    boost::shared_ptr<TTexture> t = Texture(101, 31);
    TexInfo info;
    EXPECT_EQ(info.mMemory, 0u);
    EXPECT_FALSE(info.mTexture);
    info.SetTexture(t);
    std::pair<unsigned, unsigned> internal = t->GetInternalSize();
    EXPECT_EQ(info.mWidth, 101u);
    EXPECT_EQ(info.mHeight, 31u);
    EXPECT_EQ(info.mInternalWidth, internal.first);
    EXPECT_EQ(info.mInternalHeight, internal.second);
    EXPECT_EQ(info.mMemory, 101u * 31u * 4u);
    EXPECT_EQ(info.mInternalMemory, internal.first * internal.second * 4u);
    EXPECT_GT(info.mInternalMemory, info.mMemory);
}

// A texture two consecutive levels list: after BeginLoad its count is 0 and
// its record empty, the previous set still holds it, and the new phase
// takes over the same object. One only the old level listed goes at EndLoad.
TEST_F(AssetCatalogue, APhaseKeepsSharedTexturesAndReleasesTheRestAtItsEnd) {
    // Weak pointers, so that the test sees when a texture dies without keeping it alive. The
    // shared ones end with the inner block, which leaves the catalogue as the owner.
    boost::weak_ptr<TTexture> shared, old;
    {
        boost::shared_ptr<TTexture> a = Texture(64, 64), b = Texture(32, 16);
        shared = a;
        old = b;
        catalogue->BeginLoad();
        catalogue->AddAsset("shared.png", a);
        catalogue->AddAsset("old.png", b);
        catalogue->EndLoad();
    }
    unsigned both = Internal(shared.lock()) + Internal(old.lock());
    EXPECT_EQ(catalogue->GetMaxVRam(), both);
    EXPECT_EQ(catalogue->GetTexInfo("shared.png").mLoadCount, 1);

    catalogue->BeginLoad();
    EXPECT_EQ(catalogue->GetTexInfo("shared.png").mLoadCount, 0);
    EXPECT_FALSE(catalogue->GetTexInfo("shared.png").mTexture);
    EXPECT_EQ(catalogue->GetMaxVRam(), 0u);
    EXPECT_FALSE(catalogue->GetTexture("shared.png")) << "the current set starts empty";
    ASSERT_FALSE(shared.expired()) << "the previous set holds it";
    // The texture is added again before EndLoad, while the set put aside still keeps it alive.
    // After EndLoad there would be no object left to take over.
    catalogue->AddAsset("shared.png", shared.lock());
    catalogue->EndLoad();

    EXPECT_EQ(catalogue->GetTexInfo("shared.png").mLoadCount, 1);
    EXPECT_EQ(catalogue->GetTexture("shared.png"), shared.lock());
    EXPECT_TRUE(old.expired()) << "released with the previous set";
    EXPECT_FALSE(catalogue->GetTexture("old.png"));
    EXPECT_EQ(catalogue->GetMaxVRam(), Internal(shared.lock()));

    // Outside a phase this drops the current set at once; no EndLoad is needed.
    catalogue->ReleaseAssets();
    EXPECT_TRUE(shared.expired());
    EXPECT_EQ(catalogue->GetMaxVRam(), 0u);
}

// Registering a name twice (a nested list naming it again, or a visual
// registering it once more) holds the texture once: it is released after
// the next phase like any other, and the memory figures come back to zero.
TEST_F(AssetCatalogue, ANameRegisteredTwiceIsHeldOnce) {
    boost::weak_ptr<TTexture> first, second;
    {
        boost::shared_ptr<TTexture> a = Texture(64, 32), b = Texture(64, 32);
        first = a;
        second = b;
        catalogue->BeginLoad();
        catalogue->AddAsset("twice.png", a);
        catalogue->AddAsset("twice.png", a);
        EXPECT_EQ(catalogue->GetTexInfo("twice.png").mLoadCount, 1);
        // A different object under the same name replaces the entry, and the count stays 1 because
        // the old one is taken off as the new one is added.
        catalogue->AddAsset("twice.png", b);
        catalogue->EndLoad();
    }
    EXPECT_TRUE(first.expired()) << "the replaced entry is dropped";
    EXPECT_EQ(catalogue->GetTexInfo("twice.png").mLoadCount, 1);
    EXPECT_EQ(catalogue->GetTexInfo("twice.png").mTexture, second.lock());
    unsigned internal = Internal(second.lock());
    EXPECT_EQ(catalogue->GetMaxVRam(), internal);
    // System memory counts a texture twice over, as surface and as picture: the picture part is 64
    // * 32 * 4 = 8192 bytes.
    EXPECT_EQ(catalogue->GetSystemMemory(), internal + 64u * 32u * 4u);

    // A phase that adds nothing is enough to release the whole previous set.
    catalogue->BeginLoad();
    catalogue->EndLoad();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(catalogue->GetTexInfo("twice.png").mLoadCount, 0);
    EXPECT_EQ(catalogue->GetMaxVRam(), 0u);
    EXPECT_EQ(catalogue->GetSystemMemory(), 0u) << "load and release are symmetric";
}

TEST_F(AssetCatalogue, LookupsAnswerOnlyForTheirKind) {
    boost::shared_ptr<TTexture> t = Texture(8, 8);
    boost::shared_ptr<TAsset> other(new TAsset);
    catalogue->AddAsset("plain.png", t);
    catalogue->AddAsset("click.ogg", other);
    // An empty pointer is accepted as an asset. HasAsset tells that the name was registered,
    // GetTexture whether there is a texture to draw.
    catalogue->AddAsset("failed.png", boost::shared_ptr<TAsset>());

    EXPECT_EQ(catalogue->GetTexture("plain.png"), t);
    EXPECT_FALSE(catalogue->GetAnimatedTexture("plain.png")) << "a plain texture is not animated";
    EXPECT_FALSE(catalogue->GetTexture("click.ogg"));
    EXPECT_FALSE(catalogue->GetTexture("failed.png"));
    EXPECT_TRUE(catalogue->HasAsset("failed.png")) << "an empty entry is still registered";
    EXPECT_FALSE(catalogue->GetTexture("missing.png"));
    EXPECT_EQ(catalogue->GetMaxVRam(), Internal(t)) << "only textures are counted";

    // A sound, an empty name and an unknown name leave the figures as they are.
    catalogue->SetLoaded("click.ogg", true);
    catalogue->SetLoaded("", true);
    catalogue->SetLoaded("missing.png", true);
    EXPECT_EQ(catalogue->GetMaxVRam(), Internal(t));
    catalogue->SetLoaded("plain.png", false);
    // The second call finds the count at 0 and must not take the size off the total again.
    catalogue->SetLoaded("plain.png", false);
    EXPECT_EQ(catalogue->GetTexInfo("plain.png").mLoadCount, 0) << "never below 0";
    EXPECT_EQ(catalogue->GetMaxVRam(), 0u);
}

TEST_F(AssetCatalogue, UseIsCountedOncePerFrameAndThePeakStays) {
    boost::shared_ptr<TTexture> a = Texture(64, 64), b = Texture(100, 30), c = Texture(100, 8);
    catalogue->AddAsset("a.png", a);
    catalogue->AddAsset("b.png", b);
    catalogue->AddAsset("c.png", c);
    unsigned ia = Internal(a), ib = Internal(b);

    // Marks are counted, but the size is added only when the count leaves 0 and taken off when it
    // returns there. Two marks and two unmarks give ia, ia, ia, 0; a third unmark changes nothing.
    catalogue->SetUsed("a.png", true);
    catalogue->SetUsed("a.png", true);
    EXPECT_EQ(catalogue->GetCurrentVRam(), ia);
    catalogue->SetUsed("a.png", false);
    EXPECT_EQ(catalogue->GetCurrentVRam(), ia) << "still marked once";
    catalogue->SetUsed("a.png", false);
    EXPECT_EQ(catalogue->GetCurrentVRam(), 0u);
    catalogue->SetUsed("a.png", false);
    EXPECT_EQ(catalogue->GetCurrentVRam(), 0u);

    catalogue->SetUsed("a.png", true);
    catalogue->SetUsed("b.png", true);
    catalogue->SetUsed("c.png", true);
    catalogue->SetUsed("unknown.png", true);
    catalogue->SetUsed("", true);
    unsigned all = ia + ib + Internal(c);
    EXPECT_EQ(catalogue->GetCurrentVRam(), all);
    EXPECT_EQ(catalogue->GetPeakVRam(), all);

    std::pair<unsigned, unsigned> wa = a->GetInternalSize(), wb = b->GetInternalSize(),
                                  wc = c->GetInternalSize();
    // The expected text below has these widths written in, so the test stops here if a surface has
    // another width.
    ASSERT_EQ(wa.first, 64u);
    ASSERT_EQ(wb.first, 100u);
    ASSERT_EQ(wc.first, 100u);
    // Each usage line prints the width twice and then the number of marks at that width; the
    // height plays no part. The 100 x 30 and 100 x 8 textures therefore share the line "100 x 100
    // : 2". Maximum, current and peak agree because all three loaded textures are in use.
    str expected = str::getFormatted(
        "SystemRam: %s\nCurrent VRam: %s\nMax VRam: %s\nPeak VRam: %s\n64 x 64 : 2\n100 x 100 : 2\n",
        TexInfo::MemoryToString(catalogue->GetSystemMemory()).c_str(), TexInfo::MemoryToString(all).c_str(),
        TexInfo::MemoryToString(all).c_str(), TexInfo::MemoryToString(all).c_str());
    // a.png was marked used twice in this frame, with an unmarking between:
    // the per-width figure counts both (only ClearUsed empties it).
    EXPECT_STREQ(catalogue->GetStatus(true).c_str(), expected.c_str());

    catalogue->ClearUsed();
    EXPECT_EQ(catalogue->GetCurrentVRam(), 0u);
    EXPECT_EQ(catalogue->GetPeakVRam(), all);
    EXPECT_EQ(catalogue->GetTexInfo("a.png").mUseCount, 0);
    str plain = catalogue->GetStatus(false);
    // This find gives -1 when the text does not occur.
    EXPECT_EQ(plain.find(" x "), -1) << plain.c_str();
    EXPECT_NE(plain.find("Current VRam: 0 bytes\n"), -1) << plain.c_str();

    // Held means the load count here: the local pointer still keeps the texture alive, yet with a
    // count of 0 its use adds nothing.
    catalogue->SetLoaded("a.png", false);
    catalogue->SetUsed("a.png", true);
    EXPECT_EQ(catalogue->GetCurrentVRam(), 0u) << "a texture nobody holds is not counted";
}

// "assets.xml": nested lists, masks, animations, sounds and unknown elements;
// a failed load registers an empty entry; a missing file registers nothing.
TEST_F(AssetCatalogue, AnAssetFileRegistersItsNestedLists) {
    TestDataTree tree;
    tree.Write("assets/red.png", MakeSolidPng(20, 10, 0xff0000));
    tree.Write("assets/mask.png", MakeSolidPng(4, 4, 0x808080));
    tree.Write("assets/blue.png", MakeSolidPng(4, 4, 0x0000ff));
    tree.Write("assets/assets.xml",
               "<assets>\n"
               "  <texture file=\"red.png\"/>\n"
               "  <assets>\n"
               "    <texture file=\"blue.png\" mask=\"mask.png\" flags=\"0\"/>\n"
               "    <assets><texture file=\"red.png\"/></assets>\n"
               "    <texture file=\"none.png\"/>\n"
               "  </assets>\n"
               "  <sound file=\"sounds/none.ogg\" type=\"1\" memory=\"true\"/>\n"
               "  <animatedtexture file=\"anims/none\" image=\"none.png\"/>\n"
               "  <picture file=\"blue.png\"/>\n"
               "</assets>\n");
    tree.Scan();

    // With true the call opens and closes a load phase of its own. File names in the list are
    // relative to the "assets" folder.
    catalogue->LoadAssetFile("assets.xml", true);
    boost::shared_ptr<TTexture> red = catalogue->GetTexture("red.png");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->GetWidth(), 20u);
    EXPECT_EQ(catalogue->GetTexInfo("red.png").mLoadCount, 1) << "listed twice, held once";
    EXPECT_TRUE(catalogue->GetTexture("blue.png")) << "merged with its mask";
    EXPECT_TRUE(catalogue->HasAsset("none.png"));
    EXPECT_FALSE(catalogue->GetTexture("none.png"));
    EXPECT_TRUE(catalogue->HasAsset("sounds/none.ogg"));
    // An animation is registered under its "file" name, not under its image.
    EXPECT_TRUE(catalogue->HasAsset("anims/none"));
    EXPECT_FALSE(catalogue->GetAnimatedTexture("anims/none"));
    // The mask is merged into blue.png and adds no memory of its own.
    EXPECT_EQ(catalogue->GetMaxVRam(), Internal(red) + Internal(catalogue->GetTexture("blue.png")));

    // The next level lists only the blue one: red goes, blue is taken over.
    boost::weak_ptr<TTexture> redAlive = red, blueAlive = catalogue->GetTexture("blue.png");
    // This local pointer would keep the texture alive and make the check for its release fail.
    red.reset();
    tree.Write("assets/next.xml", "<assets><texture file=\"blue.png\" mask=\"mask.png\"/></assets>");
    tree.Scan();
    catalogue->BeginLoad();
    // With false the file is loaded into the phase already open, so the caller must put BeginLoad
    // and EndLoad around it. blue.png is found in the set put aside and is not loaded anew.
    catalogue->LoadAssetFile("next.xml", false);
    catalogue->EndLoad();
    EXPECT_TRUE(redAlive.expired());
    EXPECT_EQ(catalogue->GetTexture("blue.png"), blueAlive.lock()) << "the same object";

    // The phase still runs when the file cannot be found, so the previous level's assets are
    // released and nothing takes their place.
    catalogue->LoadAssetFile("missing.xml", true);
    EXPECT_FALSE(catalogue->HasAsset("blue.png")) << "its own phase: an empty set";
    EXPECT_EQ(catalogue->GetMaxVRam(), 0u);
    EXPECT_EQ(catalogue->GetSystemMemory(), 0u);
}

}  // namespace
