// Nine-slice objects: the slice geometry (sources, centres, stretches)
// drawn through a texture that records its DrawSprite calls, clamped and
// empty margins, empty boxes, the box rectangle and reloading.
#include "game/scene/vtiledobject.h"

#include <cmath>
#include <vector>

#include "game/scene/vasset.h"
#include "tests/game/scene/vobjectfixture.h"

namespace {

// A texture of a given size that records the specs it is drawn with.
class RecordingTexture : public TTexture {
public:
    // The size is handed in, so slice geometry can be tested without an image file.
    RecordingTexture(unsigned w, unsigned h) : mW(w), mH(h) {}
    unsigned int GetWidth() override { return mW; }
    unsigned int GetHeight() override { return mH; }
    // Keeps a copy of the spec and draws nothing. The using declaration below is needed because
    // this override would otherwise hide the base class's other DrawSprite overloads.
    void DrawSprite(const TDrawSpec& spec) override { draws.push_back(spec); }
    using TTexture::DrawSprite;
    std::vector<TDrawSpec> draws;

private:
    unsigned mW, mH;
};

// One expected slice: its source rectangle in the texture, where its centre lands, and its scale
// across and down.
struct Expected {
    TRect source;
    float cx, cy, sx, sy;
};

class TiledObjectTest : public ObjectTest {
protected:
    // A tiled object on a w x h recording texture (the "background" asset),
    // loaded from the definition and initialised.
    boost::shared_ptr<VTiledObject> Tiled(const char* code, unsigned w, unsigned h) {
        texture.reset(new RecordingTexture(w, h));
        // Registered under the file name the definitions use, before the load and Init, so that
        // the object finds this recorder.
        VAssetManager::GetInstance()->AddAsset("frame.png", texture);
        boost::shared_ptr<VTiledObject> tiled = VTiledObject::Create();
        tiled->LoadFromTable(Def(code));
        tiled->Init();
        return tiled;
    }
    void Draw(const boost::shared_ptr<VTiledObject>& tiled, const TDrawSpec& parent = TDrawSpec()) {
        // Clearing first means that the list holds the slices of the latest draw only, even when a
        // test draws several times.
        texture->draws.clear();
        tiled->Draw(parent, 0);
    }
    void ExpectSlices(const std::vector<Expected>& expected) {
        // A wrong count ends this helper at once, which keeps the indexing below in range. Slices
        // are compared by position, so the drawing order is checked too.
        ASSERT_EQ(texture->draws.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const TDrawSpec& d = texture->draws[i];
            const Expected& e = expected[i];
            EXPECT_EQ(d.mSourceRect, e.source) << "slice " << i;
            EXPECT_EQ(d.mFlags, unsigned(TDrawSpec::kUseSourceRect)) << "slice " << i;
            // The matrix keeps the translation in m[2] and, without rotation, the scales in m[0].x
            // and m[1].y.
            EXPECT_FLOAT_EQ(d.mMatrix.m[2].x, e.cx) << "slice " << i;
            EXPECT_FLOAT_EQ(d.mMatrix.m[2].y, e.cy) << "slice " << i;
            EXPECT_FLOAT_EQ(d.mMatrix.m[0].x, e.sx) << "slice " << i;
            EXPECT_FLOAT_EQ(d.mMatrix.m[1].y, e.sy) << "slice " << i;
        }
    }
    // Shared with the asset manager, so a test can read the recorded draws. Each call to Tiled
    // replaces it.
    boost::shared_ptr<RecordingTexture> texture;
};

const char* const kFrame =
    "def = {x1 = 16, x2 = 16, y1 = 16, y2 = 16, w = 200, h = 100,"
    " assets = {background = {{file = 'frame.png', anim = false}}}}";

TEST_F(TiledObjectTest, NineSlicesOfA64TextureFillA200By100Box) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(kFrame, 64, 64);
    // The stretch is the box's middle over the texture's middle: (200 - 32) / (64 - 32) = 5.25
    // across and (100 - 32) / 32 = 2.125 down.
    EXPECT_FLOAT_EQ(tiled->GetHorizontalStretch(), 5.25f);
    EXPECT_FLOAT_EQ(tiled->GetVerticalStretch(), 2.125f);
    Draw(tiled);
    // The order is the corners clockwise from the top left, then the top, right, bottom and left
    // edges, then the centre. Corners keep their size, so the right ones are centred at 200 - 8 =
    // 192 and the bottom ones at 100 - 8 = 92.
    ExpectSlices({
        {TRect(0, 0, 16, 16), 8, 8, 1, 1},
        {TRect(48, 0, 64, 16), 192, 8, 1, 1},
        {TRect(48, 48, 64, 64), 192, 92, 1, 1},
        {TRect(0, 48, 16, 64), 8, 92, 1, 1},
        {TRect(16, 0, 48, 16), 100, 8, 5.25f, 1},
        {TRect(48, 16, 64, 48), 192, 50, 1, 2.125f},
        {TRect(16, 48, 48, 64), 100, 92, 5.25f, 1},
        {TRect(0, 16, 16, 48), 8, 50, 1, 2.125f},
        {TRect(16, 16, 48, 48), 100, 50, 5.25f, 2.125f},
    });
}

TEST_F(TiledObjectTest, TheObjectsTransformAndAlphaApplyToEverySlice) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(kFrame, 64, 64);
    tiled->SetPosition(TVec2(30, 40));
    tiled->SetAlpha(0.5f);
    TDrawSpec parent(TVec2(100, 0), 0.5f, 1, 0);
    Draw(tiled, parent);
    ASSERT_EQ(texture->draws.size(), 9u);
    // The parent's 100, the object's 30 and the slice's own 8 add up to 138; down it is 0 + 40 + 8
    // = 48.
    EXPECT_FLOAT_EQ(texture->draws[0].mMatrix.m[2].x, 138);
    EXPECT_FLOAT_EQ(texture->draws[0].mMatrix.m[2].y, 48);
    // Alphas multiply, 0.5 * 0.5 = 0.25. The last slice is checked to show that the alpha lasts
    // through the whole series.
    EXPECT_FLOAT_EQ(texture->draws[8].mAlpha, 0.25f);
}

TEST_F(TiledObjectTest, ZeroMarginsDrawTheWholeTextureAsTheCentre) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(
        "def = {w = 200, h = 100, assets = {background = {{file = 'frame.png', anim = false}}}}", 64, 32);
    Draw(tiled);
    // Corners and edges have no area here and are skipped, which leaves one draw centred in the
    // box.
    ExpectSlices({{TRect(0, 0, 64, 32), 100, 50, 200.0f / 64, 100.0f / 32}});
}

// Margins that use up the texture's width leave no middle column: the top
// and bottom edges and the centre are skipped, and no stretch is without a
// finite value.
TEST_F(TiledObjectTest, AnEmptyMiddleColumnSkipsItsSlices) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(
        "def = {x1 = 32, x2 = 32, y1 = 8, y2 = 8, w = 120, h = 60,"
        " assets = {background = {{file = 'frame.png', anim = false}}}}",
        64, 32);
    // The texture's middle is 64 - 32 - 32 = 0 wide, so a plain division of the box's 56 by it
    // would be infinite.
    EXPECT_TRUE(std::isfinite(tiled->GetHorizontalStretch()));
    Draw(tiled);
    // Six slices remain: the corners and the two side edges. The sides still stretch down by (60 -
    // 16) / (32 - 16) = 2.75 and are centred at 8 + 44 / 2 = 30.
    ExpectSlices({
        {TRect(0, 0, 32, 8), 16, 4, 1, 1},
        {TRect(32, 0, 64, 8), 104, 4, 1, 1},
        {TRect(32, 24, 64, 32), 104, 56, 1, 1},
        {TRect(0, 24, 32, 32), 16, 56, 1, 1},
        {TRect(32, 8, 64, 24), 104, 30, 1, 44.0f / 16},
        {TRect(0, 8, 32, 24), 16, 30, 1, 44.0f / 16},
    });
    for (const TDrawSpec& d : texture->draws) {
        EXPECT_TRUE(std::isfinite(d.mMatrix.m[0].x) && std::isfinite(d.mMatrix.m[1].y));
    }
}

TEST_F(TiledObjectTest, AnEmptyBoxDrawsNothing) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(kFrame, 64, 64);
    // One side of zero is enough to stop the drawing, so each side is tried alone.
    for (auto size : {std::make_pair(0, 100), std::make_pair(200, 0)}) {
        tiled->SetSize(size.first, size.second);
        Draw(tiled);
        EXPECT_TRUE(texture->draws.empty()) << size.first << " x " << size.second;
    }
    // A box smaller than its margins, 1 against 16 + 16, still counts as non-empty and draws.
    tiled->SetSize(1, 1);
    Draw(tiled);
    EXPECT_FALSE(texture->draws.empty());
}

TEST_F(TiledObjectTest, RectReloadAndCopy) {
    boost::shared_ptr<VTiledObject> tiled = Tiled(kFrame, 64, 64);
    tiled->SetPosition(TVec2(10.7f, 20.2f));
    tiled->SetSize(100, 50);
    TRect rect;
    tiled->GetRect(&rect);
    // The position is cut to whole numbers, 10.7 to 10 and 20.2 to 20, and the size then gives 110
    // and 70.
    EXPECT_EQ(rect, TRect(10, 20, 110, 70));
    tiled->GetRect(nullptr);  // nothing to fill

    boost::shared_ptr<VTiledObject> copy = VTiledObject::Create();
    tiled->CopyTo(copy);
    EXPECT_EQ(copy->GetWidth(), 100);
    EXPECT_EQ(copy->GetX2(), 16);
    // The copy shares the texture. It also has its stretch, (100 - 32) / 32, without Init being
    // called on it.
    EXPECT_EQ(copy->mTexture, texture);
    EXPECT_FLOAT_EQ(copy->GetHorizontalStretch(), 68.0f / 32);

    // A reload starts the geometry afresh: fields left out go back to 0 instead of keeping their
    // values.
    tiled->LoadFromTable(Def("def = {h = 30}"));
    EXPECT_EQ(tiled->GetWidth(), 0) << "a reload without w sets 0";
    EXPECT_EQ(tiled->GetX1(), 0);
    EXPECT_EQ(tiled->GetHeight(), 30);
}

TEST_F(TiledObjectTest, WithoutAnAssetNothingIsDrawn) {
    boost::shared_ptr<VTiledObject> tiled = VTiledObject::Create();
    tiled->LoadFromTable(Def("def = {w = 50, h = 50}"));
    // Init has to accept a definition without assets and leave the texture pointer empty, and Draw
    // must cope with that.
    tiled->Init();
    EXPECT_FALSE(tiled->mTexture);
    EXPECT_FALSE(tiled->GetCurrentAsset());
    tiled->Draw(TDrawSpec(), 0);  // no texture to draw with
}

}  // namespace
