// The image window without pixels: sizes from textures and styles, the
// texture options the style keys choose, and the opaque bit.
#include "core/ui/image.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/render/drawspec.h"
#include "core/render/texture.h"
#include "gklib/core/ui/widgetenv.h"
#include "gklib/support/imagewriter.h"

namespace {

// Creates images from style tables and checks the rectangle, texture, draw flags and opaque bit
// that result, without drawing. The pictures are written and the tree scanned before an image asks
// for one by name. Make then follows the window library's order: create through the class id,
// adopt into the dialog, and only then Init, so the image has its parent when the style is
// applied. Later tests change the finished image through its setters and look at which properties
// follow.
class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        env.tree.Write("assets/wide.png", MakeSolidPng(100, 40, 0x336699));
        env.tree.Write("assets/three.png", MakeSolidPng(3, 3, 0xFFFFFF));
        // Pixels are given as alpha, red, green, blue. One is half transparent and one fully
        // transparent, so this texture has an alpha channel, which the solid pictures lack.
        env.tree.Write("assets/clear.png", MakeRgbaPng(2, 2, {0x80FF0000, 0xFFFF0000, 0, 0xFFFFFFFF}));
        env.tree.Write("assets/mask.png", MakeSolidPng(128, 64, 0x808080));
        env.tree.Scan();
        modal = env.PushDialog();
    }
    // An image made as the window library makes it: created, adopted, Init.
    TImage* Make(const std::string& style) {
        TImage* image = static_cast<TImage*>(TWindow::CreateFromId(TImage::ClassId()));
        modal->AdoptChild(image, true);
        image->Init(env.Style(style));
        return image;
    }
    static bool Opaque(TWindow* w) { return (w->GetFlags() & TWindow::kWindowOpaque) != 0; }

    TWidgetEnv env;
    TModalWindow* modal = nullptr;
};

// A loaded texture overrides w and h: at 5,7 the 100 x 40 picture ends at 105,47 despite the 10 x
// 10 in the style. Without a texture, or with one that can't be found, w and h count. The align
// row expects (800 - 100) / 2 = 350 and 600 - 40 = 560.
TEST_F(ImageTest, TheTextureDecidesTheSizeAndTheStyleThePosition) {
    // Each side is limited on its own. At scale 3e7 the width would be 3,000,000,000 and holds at
    // INT_MAX, while the height of 1,200,000,000 still fits. Infinite scales end at the limit for
    // their sign, and not-a-number gives 0.
    struct Case {
        const char* style;
        TRect rect;
    } cases[] = {
        {"{ image = 'wide.png', x = 5, y = 7, w = 10, h = 10 }", {5, 7, 105, 47}},
        {"{ x = 5, y = 7, w = 30, h = 20 }", {5, 7, 35, 27}},
        {"{ image = 'wide.png', scale = 0.5 }", {0, 0, 50, 20}},
        {"{ image = 'wide.png', scale = 0.5, rotate = true }", {0, 0, 20, 50}},
        {"{ image = 'three.png', scale = 0.5 }", {0, 0, 2, 2}},  // 1.5 + 0.5, truncated
        {"{ image = 'wide.png', align = 8, x = 80000, y = 160000 }", {350, 560, 450, 600}},
        {"{ image = 'missing.png', w = 12, h = 4 }", {0, 0, 12, 4}},
        // Scales without a size of their own: the side holds at the int
        // range or at 0.
        {"{ image = 'wide.png', scale = 1e39 }", {0, 0, INT_MAX, INT_MAX}},
        {"{ image = 'wide.png', scale = 1e999, rotate = true }", {0, 0, INT_MAX, INT_MAX}},
        {"{ image = 'wide.png', scale = 3e7 }", {0, 0, INT_MAX, 1200000000}},
        {"{ image = 'wide.png', scale = -1e999 }", {0, 0, 0, 0}},
        {"{ image = 'wide.png', scale = 0/0 }", {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        TImage* image = Make(c.style);
        EXPECT_EQ(image->GetRect(), c.rect) << c.style;
    }
}

// Textures are compared by pointer: asking again with the same name and options yields the same
// object, while other options yield another one. That is how the test sees which options a style
// key passed on.
TEST_F(ImageTest, StyleKeysChooseTheTextureAndItsDrawing) {
    TImage* plain = Make("{ image = 'wide.png' }");
    EXPECT_EQ(plain->GetTexture(), TTexture::Get("wide.png"));
    EXPECT_EQ(plain->GetDrawFlags(), 0u);
    EXPECT_FALSE(plain->GetRotate());
    EXPECT_TRUE(Opaque(plain));
    EXPECT_TRUE(plain->GetFlags() & TWindow::kWindowCacheable) << "the factory makes cacheable images";

    TImage* alpha = Make("{ image = 'wide.png', alpha = true }");
    EXPECT_EQ(alpha->GetTexture(), TTexture::Get("wide.png", TTexture::kForceAlpha));
    EXPECT_NE(alpha->GetTexture(), plain->GetTexture());
    EXPECT_FALSE(Opaque(alpha));

    TImage* mip = Make("{ image = 'wide.png', mipmap = true, hflip = true, vflip = true }");
    EXPECT_EQ(mip->GetTexture(), TTexture::Get("wide.png", TTexture::kMipMap));
    EXPECT_EQ(mip->GetDrawFlags(), unsigned(TDrawSpec::kMirrorHorizontal | TDrawSpec::kMirrorVertical));

    TImage* masked = Make("{ image = 'mask.png', mask = 'mask.png', alpha = true }");
    // This must stop the test on null, because the pointer is dereferenced below and two null
    // results would also compare equal.
    ASSERT_TRUE(masked->GetTexture());
    EXPECT_EQ(masked->GetTexture(), TTexture::GetMerged("mask.png", "mask.png", TTexture::kForceAlpha));
    EXPECT_TRUE(masked->GetTexture()->HasAlpha());

    TImage* maskOnly = Make("{ mask = 'mask.png', w = 3, h = 3 }");
    EXPECT_FALSE(maskOnly->GetTexture()) << "a mask without an image loads nothing";
}

// The bit is worked out inside SetAlpha from three things: full alpha, a texture being present,
// and that texture having no alpha channel. Changing the texture alone leaves the old answer
// standing until the next SetAlpha.
TEST_F(ImageTest, OpacityFollowsAlphaAndTheTextureOnlyThroughSetAlpha) {
    TImage* image = Make("{ image = 'clear.png' }");
    ASSERT_TRUE(image->GetTexture()->HasAlpha());
    EXPECT_TRUE(Opaque(image)) << "opaque until SetAlpha, whatever the texture holds";
    image->SetAlpha(1.0f);
    EXPECT_FALSE(Opaque(image)) << "the texture has an alpha channel";

    image->SetTexture(TTexture::Get("wide.png"), 1.0f);
    EXPECT_FALSE(Opaque(image)) << "a new texture leaves the bit";
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 100, 40));
    image->SetAlpha(1.0f);
    EXPECT_TRUE(Opaque(image));
    image->SetAlpha(0.5f);
    EXPECT_FALSE(Opaque(image));
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.5f);

    image->SetAlpha(1.0f);
    image->SetTexture(boost::shared_ptr<TTexture>(), 2.0f);
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 100, 40)) << "without a texture the size stays";
    EXPECT_TRUE(Opaque(image));
    // Alpha is already 1 here, so the call matters only because SetAlpha works the bit out again
    // even for an unchanged value.
    image->SetAlpha(1.0f);
    EXPECT_FALSE(Opaque(image)) << "no texture: not opaque";
}

TEST_F(ImageTest, TurningResizesOnlyWhenItChanges) {
    TImage* image = Make("{ image = 'wide.png', scale = 2 }");
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 200, 80));
    image->SetRotate(true);
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 80, 200));
    // The odd size is a marker: a resize by the next call would bring back 80 x 200. The real
    // change after that does recompute from texture and scale, giving 100 * 2 by 40 * 2.
    image->SetWindowSize(5, 5);
    image->SetRotate(true);
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 5, 5)) << "unchanged: not resized";
    image->SetRotate(false);
    EXPECT_EQ(image->GetRect(), TRect(0, 0, 200, 80));
}

TEST_F(ImageTest, AnOpaqueImageOfTheScreensSizeCoversItsModal) {
    env.tree.Write("assets/full.png", MakeSolidPng(800, 600, 0x000000));
    // The scan in SetUp ran before this picture existed, so the tree is scanned again before the
    // style names it.
    env.tree.Scan();
    EXPECT_FALSE(Opaque(modal));
    TImage* full = Make("{ image = 'full.png' }");
    EXPECT_TRUE(Opaque(modal));
    // The dialog's own bit follows its child in both directions, so fading the image must clear it
    // on the parent too.
    full->SetAlpha(0.5f);
    EXPECT_FALSE(Opaque(modal));
}

}  // namespace
