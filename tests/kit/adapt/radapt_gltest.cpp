// An XML screen's pixels: later pictures over earlier ones, the texts, and
// the animations over all of them.
#include <gtest/gtest.h>

#include "core/sprite/animatedsprite.h"
#include "gklib/core/ui/uiglenv.h"
#include "gklib/support/animfixture.h"
#include "kit/adapt/radapt.h"
#include "kit/support/kitface.h"
#include "kit/support/stringsheet.h"
#include "kit/window/rspritelayer.h"

namespace {

// Each file is one solid colour, so the colour of a screen pixel tells which element was drawn
// there last.
TEST(AdaptDrawing, PicturesTextsAndAnimationsInTheirOrder) {
    TUiGlEnv env;
    ASSERT_TRUE(env.gl.Ready());
    ASSERT_TRUE(CopyKitFace(env.tree));
    env.tree.Write("assets/red.png", MakeSolidPng(60, 40, 0xFF0000));
    env.tree.Write("assets/blue.png", MakeSolidPng(20, 20, 0x0000FF));
    env.tree.Write("assets/walk.xml", kWalkXml);
    env.tree.Write("assets/walk.png", MakeSolidPng(72, 20, 0x00FF00));
    env.tree.Write("assets/screens/gl.xml",
                   "<adapt>"
                   "<image><x>10</x><y>10</y><source>red.png</source></image>"
                   "<image><x>40</x><y>20</y><source>blue.png</source></image>"
                   "<text><x>0</x><y>100</y><width>200</width><height>40</height><label>hello</label>"
                   "<halign>left</halign><valign>top</valign><color>#ffffff</color></text>"
                   "<anim><x>50</x><y>30</y><source>walk.xml</source></anim>"
                   "</adapt>");
    env.tree.Scan();
    MergeStrings(env.ui.Platform().GetStringTable(), {{"hello", "Hello there"}});
    TWindow* screen = env.ui.Manager()->GetScreen();
    RAdapt* adapt = new RAdapt;
    screen->AdoptChild(adapt, true);
    TWindowStyle& s = env.Style("{ x = 100, y = 100, w = 300, h = 200, xmlfile = 'screens/gl.xml' }");
    adapt->Init(s);
    // The sprite layer is added under this name between Init and PostChildrenInit, so it is in
    // place when the children are set up.
    RSpriteLayer* layer = new RSpriteLayer;
    layer->SetName("adapt_spritelayer");
    adapt->AdoptChild(Place(layer, 0, 0, 300, 200), true);
    adapt->PostChildrenInit(s);

    env.Draw(screen);
    // The window stands at (100, 100), so this is (15, 15) inside it: within the red picture,
    // which spans 10 to 70 by 10 to 50, and left of the blue one, which starts at x = 40.
    EXPECT_EQ(env.Rgb(115, 115), 0xFF0000u) << "the first picture";
    // (45, 25) in the window lies in both pictures, so the later element has to win.
    EXPECT_EQ(env.Rgb(145, 125), 0x0000FFu) << "the second one over it";
    // The text's box, 200 x 40 at (0, 100), moved by the window's corner. Both pictures end above
    // it.
    const int white =
        env.Count(TRect(100, 200, 300, 240), [](uint32_t p) { return Red(p) > 200 && Blue(p) > 200; });
    EXPECT_GT(white, 40) << "the text's glyphs";
    // The first frame of the walk: 16 x 16 from the sheet, placed about its
    // registration point at (150, 130) on the screen, over the pictures.
    const int green = env.Count(TRect(120, 100, 200, 170), [](uint32_t p) { return p == 0x00FF00u; });
    // A full 16 x 16 frame is 256 pixels; the bound leaves room for transparent ones. Neither
    // picture holds any green.
    EXPECT_GT(green, 100) << "the animation is drawn over the pictures";
    env.EndFrame();
    EXPECT_EQ(env.gl.GLError(), 0u);
}

}  // namespace
