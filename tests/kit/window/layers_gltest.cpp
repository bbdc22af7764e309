// The pixels of the kit's overlay windows: a sprite layer's sprites, a tint
// window's fill and fade, and floating texts drawn over a layer.
#include <gtest/gtest.h>

#include "core/render/drawspec.h"
#include "core/sprite/sprite.h"
#include "core/ui/windowscript.h"
#include "gklib/core/ui/uiglenv.h"
#include "kit/support/kitface.h"
#include "kit/support/kitstyles.h"
#include "kit/text/ractivetext.h"
#include "kit/text/ractivetextlayer.h"
#include "kit/window/rspritelayer.h"
#include "kit/window/vtintwindow.h"

namespace {

// Hangs the kit's overlay windows under the manager's screen window, draws whole frames and
// compares pixels. Each test adopts its window, places it directly or through a style table, and
// reads pixels between Draw and EndFrame. Time moves only when a test advances the clock, so a
// fade can be checked at an exact point.
class LayerDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(env.gl.Ready());
        screen = env.ui.Manager()->GetScreen();
    }
    void TearDown() override { EXPECT_EQ(env.gl.GLError(), 0u); }
    TUiGlEnv env;
    // Members are initialised in the order they are declared: AttachScript uses env, and styles
    // takes its state from script. Moving one of them up would use a member before it exists.
    TWindowScript* script = AttachScript();
    TKitStyles styles{script->GetState()};
    TWindow* screen = nullptr;

private:
    TWindowScript* AttachScript() {
        TWindowScript* s = new TWindowScript;
        env.ui.Manager()->AttachWindowScript(s);  // the platform's task list owns it
        return s;
    }
};

TEST_F(LayerDrawing, SpriteLayerDrawsItsSprites) {
    RSpriteLayer* layer = new RSpriteLayer;
    screen->AdoptChild(layer, true);
    Place(layer, 100, 100, 300, 300);
    env.tree.Write("assets/blue.png", MakeSolidPng(20, 20, 0x0000FF));
    // The new file is scanned into the tree before the texture is asked for by name.
    env.tree.Scan();
    boost::shared_ptr<TSprite> sprite = TSprite::Create(0, TTexture::Get("blue.png"));
    sprite->mDrawSpec = TDrawSpec(TVec2(50, 50), 1.0f, 1.0f, 0);
    layer->AddSprite(sprite);

    env.Draw(screen);
    // The layer starts at 100,100 and the sprite sits at 50,50 in it, so its centre is at 150,150.
    // With 20 pixels a side it covers 140 to 159, and 139 and 160 lie just outside.
    EXPECT_EQ(env.Rgb(150, 150), 0x0000FFu) << "centred on its position in the layer";
    EXPECT_EQ(env.Rgb(140, 140), 0x0000FFu);
    EXPECT_EQ(env.Rgb(159, 159), 0x0000FFu);
    EXPECT_NE(env.Rgb(139, 150), 0x0000FFu);
    EXPECT_NE(env.Rgb(160, 150), 0x0000FFu);
    env.EndFrame();

    layer->RemoveSprite(sprite);
    EXPECT_TRUE(layer->GetRootSprite()->mChildren.empty());
    env.Draw(screen);
    EXPECT_NE(env.Rgb(150, 150), 0x0000FFu);
    env.EndFrame();
}

TEST_F(LayerDrawing, TintWindowFillsAndFades) {
    VTintWindow* plain = new VTintWindow;
    VTintWindow* fading = new VTintWindow;
    for (VTintWindow* w : {plain, fading}) {
        screen->AdoptChild(w, true);
    }
    styles.Build(plain, "{ x = 10, y = 10, w = 50, h = 50, color = { 0, 1, 0, 1 } }");
    styles.Build(fading,
                 "{ x = 100, y = 10, w = 50, h = 50, color = { 1, 1, 1, 1 }, fade = true, time = 1000 }");
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(30, 30), 0x00FF00u);
    // The first drawing starts the fade at zero, so the white window is still invisible over
    // black. The plain window has no fade and shows its full colour at once.
    EXPECT_EQ(env.Rgb(120, 30), 0x000000u) << "the fade starts at its first drawing";
    env.EndFrame();
    env.ui.Advance(500);
    env.Draw(screen);
    // 500 of 1000 ms have passed: half white over black, about 127.
    EXPECT_NEAR(Red(env.Rgb(120, 30)), 127, 3) << Hex(env.Rgb(120, 30));
    EXPECT_EQ(env.Rgb(99, 30), 0x000000u);
    env.EndFrame();
    // Called at half strength, yet the fade out begins at full, so the next frame is pure white
    // and not grey.
    fading->TintOff();
    env.Draw(screen);
    EXPECT_EQ(env.Rgb(120, 30), 0xFFFFFFu) << "fading out from full";
    env.EndFrame();
}

TEST_F(LayerDrawing, FloatingTextsAreDrawnInTheirBoxes) {
    ASSERT_TRUE(CopyKitFace(env.tree));

    RActiveTextLayer* layer = new RActiveTextLayer;
    screen->AdoptChild(layer, true);
    styles.Build(layer, "{ x = 0, y = 0, w = 800, h = 600 }");
    layer->AdoptText(new RActiveText(str("WWWW"), TPoint(200, 300), 200, 60, 1,
                                     str(RActiveText::DEFAULT_FONT), 48, TColor(1, 1, 1, 1)));
    env.Draw(screen);
    // The text's point is the centre of its box: 200,300 with a size of 200 by 60 gives the corner
    // 100,270.
    const std::vector<uint32_t> box = env.gl.Pixels(100, 270, 200, 60);
    int lit = 0;
    for (uint32_t p : box) {
        // The letters are white, so red alone tells how bright a pixel is; faint edge pixels are
        // left out.
        lit += Red(p) > 128 ? 1 : 0;
    }
    EXPECT_GT(lit, 400) << "white letters in the box";
    const std::vector<uint32_t> outside = env.gl.Pixels(400, 270, 100, 60);
    for (uint32_t p : outside) {
        // The mask drops the alpha byte. The assertion ends the test at the first lit pixel
        // instead of reporting up to 6000 of them.
        ASSERT_EQ(p & 0xFFFFFFu, 0u);
    }
    env.EndFrame();
}

}  // namespace
