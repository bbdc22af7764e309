// Textures and their OpenGL and main-memory surfaces over Mesa: loading
// rules, handles, padding, masks, the colour key, mipmaps, fills, clears,
// locks and copies. Fixtures are written by the test.
#include "core/render/texture.h"

#include <gtest/gtest.h>

#include <cinttypes>

#include "core/asset/assetmanager.h"
#include "core/render/displayhandler.h"
#include "core/render/drawspec.h"
#include "core/render/renderer.h"
#include "core/render/texturedata.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/glenv.h"
#include "gklib/support/imagewriter.h"
#include "gklib/support/texturepixel.h"
#include "gl/gltexturedata.h"

namespace {

// Checks textures against a live OpenGL context by comparing single pixels, read back from a
// surface or from the drawn frame, with colours the test itself wrote into its pictures. The
// fixture writes its files and scans the tree before a test body runs; a test that writes more
// files scans again before loading them. Sprites are drawn between Begin2d and End2d inside a
// frame, and the frame's pixels are read before EndFrame. Surface reaches the OpenGL class behind
// a texture with an unchecked cast, so it needs a non-null texture whose data really is a
// TGLTextureData.
TGLTextureData* Surface(const boost::shared_ptr<TTexture>& texture) {
    return static_cast<TGLTextureData*>(texture->GetTextureData());
}

class TextureTest : public ::testing::Test {
protected:
    // googletest runs this even when an ASSERT ended the body early, so an OpenGL error is
    // reported for such a test too.
    void TearDown() override { EXPECT_EQ(env.GLError(), 0u) << "an OpenGL call was refused"; }
    // A failed ASSERT here keeps googletest from running the test body, so no test goes on without
    // a ready environment.
    void SetUp() override {
        ASSERT_TRUE(env.Ready());
        tree.Write("assets/pic.png", Picture());
        tree.Write("assets/only.jpg", MakeSolidJpeg(8, 8, 0x0000FF));
        // The same base name exists twice in different colours, blue as JPEG and green as PNG, so
        // one pixel tells which file a name without extension picked.
        tree.Write("assets/both.jpg", MakeSolidJpeg(8, 8, 0x0000FF));
        tree.Write("assets/both.png", MakeSolidPng(8, 8, 0x00FF00));
        // The sides round up to different powers of two, 300 to 512 and 50 to 64, which makes a
        // square surface distinguishable from a rectangular one.
        tree.Write("assets/wide.png", MakeSolidPng(300, 50, 0x808080));
        tree.Write("assets/huge.png", MakeSolidPng(2048, 100, 0x404040));
        // A backslash is no folder separator for virtual names: this file's
        // name holds one.
        tree.Write("assets/dir\\a.png", MakeSolidPng(4, 4, 0xFFFFFF));
        // A PNG signature and header chunk take 33 bytes, so the first 50 keep a valid header and
        // cut the file off soon after it.
        tree.Write("assets/broken.png", MakeSolidPng(16, 16, 0).substr(0, 50));
        // Comes after all the writes, so that the scan covers every file above.
        tree.Scan();
    }

    // 100 x 60: red top-left pixel, blue bottom-right, green elsewhere.
    static std::string Picture() {
        // Pixels are 0xAARRGGBB, row by row from the top: (x, y) is at y * 100 + x, so the last
        // index, 5999, is (99, 59). Two different corners on a green field expose a flipped or
        // shifted picture.
        std::vector<uint32_t> argb(100 * 60, 0xFF00FF00u);
        argb[0] = 0xFFFF0000u;
        argb[100 * 60 - 1] = 0xFF0000FFu;
        return MakeRgbaPng(100, 60, argb);
    }

    // googletest builds a new fixture object for each test, so both members are made afresh every
    // time.
    GLTestEnv env;
    TestDataTree tree;
};

TEST_F(TextureTest, PictureIsPaddedIntoAPowerOfTwoSurface) {
    boost::shared_ptr<TTexture> t = TTexture::Get("pic.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetWidth(), 100u);
    EXPECT_EQ(t->GetHeight(), 60u);
    // 100 rounds up to 128. The height of 60 would fit into 64, but the surface is square here and
    // takes the larger side.
    EXPECT_EQ(t->GetTextureData()->mSurfaceWidth, 128u);
    EXPECT_EQ(t->GetTextureData()->mSurfaceHeight, 128u);
    EXPECT_EQ(t->GetInternalSize(), std::make_pair(128u, 128u));
    EXPECT_TRUE(t->HasAlpha());  // RGBA picture, alpha detected
    EXPECT_EQ(TexturePixel(t, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(TexturePixel(t, 99, 59), 0xFF0000FFu);
    EXPECT_EQ(TexturePixel(t, 50, 30), 0xFF00FF00u);
    // The first column right of the picture, the first row below it and the far corner of the
    // surface: padding must be transparent black.
    EXPECT_EQ(TexturePixel(t, 100, 0), 0u);
    EXPECT_EQ(TexturePixel(t, 0, 60), 0u);
    EXPECT_EQ(TexturePixel(t, 127, 127), 0u);

    // Drawn centred on (200, 150): the picture covers (150, 120)-(250, 180)
    // upright, and nothing of the padding shows.
    env.BeginFrame(0x000000);
    ASSERT_TRUE(env.Renderer()->Begin2d());
    t->DrawSprite(200, 150, 1.0f, 1.0f, 0.0f, 0);
    env.Renderer()->End2d();
    // The mask drops the alpha byte, leaving only the colour to compare. Right and bottom edges
    // are exclusive: (249, 179) is the last covered pixel, while x = 250 and y = 180 already show
    // the black background.
    EXPECT_EQ(env.Pixel(150, 120) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(249, 179) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(200, 150) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(env.Pixel(250, 150) & 0xFFFFFF, 0u);
    EXPECT_EQ(env.Pixel(200, 180) & 0xFFFFFF, 0u);
    EXPECT_EQ(env.Pixel(149, 119) & 0xFFFFFF, 0u);
    env.EndFrame();
}

TEST_F(TextureTest, RectangularSurfacesWhenAllowed) {
    env.Renderer()->SetOption("texture_rectangle", "1");
    boost::shared_ptr<TTexture> wide = TTexture::Get("wide.png");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->GetTextureData()->mSurfaceWidth, 512u);
    EXPECT_EQ(wide->GetTextureData()->mSurfaceHeight, 64u);
    EXPECT_EQ(wide->GetInternalSize(), std::make_pair(512u, 64u));
    EXPECT_EQ(TexturePixel(wide, 299, 49), 0xFF808080u);
    env.Renderer()->SetOption("texture_rectangle", "0");
    // The forced alpha gives this request a handle of its own. The plain name would return the
    // texture still held by wide, with its 512 x 64 surface, and the changed option would go
    // untested.
    boost::shared_ptr<TTexture> square = TTexture::Get("wide.png", TTexture::kForceAlpha);
    ASSERT_TRUE(square);
    EXPECT_EQ(square->GetTextureData()->mSurfaceHeight, 512u);
}

TEST_F(TextureTest, NamesOptionsAndHandles) {
    // Without extension: ".png" first, then ".jpg".
    boost::shared_ptr<TTexture> jpeg = TTexture::Get("only");
    ASSERT_TRUE(jpeg);
    EXPECT_FALSE(jpeg->HasAlpha());
    // JPEG is lossy, so the colour is compared with a tolerance of 3 per channel.
    EXPECT_TRUE(Near(TexturePixel(jpeg, 4, 4), 0xFF0000FF, 3));
    boost::shared_ptr<TTexture> png = TTexture::Get("both");
    ASSERT_TRUE(png);
    EXPECT_EQ(TexturePixel(png, 4, 4), 0xFF00FF00u);

    // Handles are the requested name, then a mark for the way it was loaded (none, ":a" or ":s"),
    // then ":tex". Equal requests share one object; a different mark means a separate texture of
    // the same file.
    TAssetManager* registry = TAssetManager::GetInstance();
    boost::shared_ptr<TTexture> plain = TTexture::Get("pic.png");
    boost::shared_ptr<TTexture> alpha = TTexture::Get("pic.png", TTexture::kForceAlpha);
    ASSERT_TRUE(plain && alpha);
    EXPECT_NE(plain, alpha);
    EXPECT_EQ(TTexture::Get("pic.png"), plain);
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset("pic.png:tex")), plain);
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset("pic.png:a:tex")), alpha);
    // The texture is found under the name with the backslash, but its handle is written with a
    // forward slash.
    boost::shared_ptr<TTexture> slash = TTexture::Get("dir\\a.png");
    ASSERT_TRUE(slash);
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset("dir/a.png:tex")), slash);

    boost::shared_ptr<TTexture> slow = TTexture::Get("pic.png?slow simple");
    ASSERT_TRUE(slow);
    // Compared with the whole mask, so both bits must be set; a test for non-zero would pass with
    // only one.
    EXPECT_EQ(slow->GetTextureData()->mFlags & 0x30, 0x30);
    EXPECT_TRUE(Surface(slow)->IsSoftware());
    EXPECT_TRUE(slow->IsSimple());
    // The options after the question mark stay part of the handle and of mName, so the same file
    // with other options is another asset.
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset("pic.png?slow simple:tex")), slow);
    EXPECT_EQ(slow->GetTextureData()->mName, str("pic.png?slow simple"));

    boost::shared_ptr<TTexture> simple = TTexture::GetSimple("pic.png");
    ASSERT_TRUE(simple);
    EXPECT_TRUE(simple->IsSimple());
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset("pic.png:s:tex")), simple);
    // A simple texture is never current.
    env.Renderer()->SetTexture(simple);
    EXPECT_FALSE(env.Renderer()->GetTexture());
    // A simple picture wider than the 800-pixel display is kept in main
    // memory.
    tree.Write("assets/banner.png", MakeSolidPng(1000, 10, 0x123456));
    tree.Scan();
    boost::shared_ptr<TTexture> banner = TTexture::GetSimple("banner.png");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(Surface(banner)->IsSoftware());
    EXPECT_EQ(TexturePixel(banner, 999, 9), 0xFF123456u);

    // Options are separated by a space and combine: this one name asks for mipmaps and alpha
    // together.
    boost::shared_ptr<TTexture> mip = TTexture::Get("pic.png?mipmap alpha");
    ASSERT_TRUE(mip);
    EXPECT_TRUE(mip->GetTextureData()->HasFlag(TTextureData::kMipMapped));
    EXPECT_TRUE(mip->HasAlpha());
}

TEST_F(TextureTest, FailuresGiveNoTexture) {
    // Collects the debug lines written from here on. The check that there are none stands before
    // the "slow" load, so it covers the four failed requests: they return an empty pointer without
    // a message.
    DbgCapture quiet;
    EXPECT_FALSE(TTexture::Get("missing.png"));
    EXPECT_FALSE(TTexture::Get("missing"));
    EXPECT_FALSE(TTexture::Get("broken.png"));
    EXPECT_FALSE(TTexture::Get("huge.png"));  // 2048 wide without "slow"
    EXPECT_TRUE(quiet.lines().empty());
    boost::shared_ptr<TTexture> slow = TTexture::Get("huge.png?slow");
    ASSERT_TRUE(slow);
    EXPECT_TRUE(Surface(slow)->IsSoftware());
    EXPECT_EQ(slow->GetWidth(), 2048u);
    EXPECT_EQ(TexturePixel(slow, 2047, 99), 0xFF404040u);
}

TEST_F(TextureTest, MaskRedBecomesAlpha) {
    // The mask's own alpha is 255 everywhere, so the alpha values expected below can only come
    // from red: 0x80 in row 0, 0xFF in row 1 and 0 in the rest. The varying blue in row 0 must
    // have no influence.
    std::vector<uint32_t> mask(8 * 8, 0xFF000000u);
    for (int x = 0; x < 8; ++x) {
        mask[x] = 0xFF800000u | static_cast<uint32_t>(x);  // red 0x80, some blue
        mask[8 + x] = 0xFFFF0000u;
    }
    tree.Write("assets/img.jpg", MakeSolidJpeg(8, 8, 0x00FF00));
    tree.Write("assets/mask.png", MakeRgbaPng(8, 8, mask));
    // All black, so applying it would give alpha 0; the 255 checked below shows that it was left
    // out.
    tree.Write("assets/smallmask.png", MakeRgbaPng(4, 4, std::vector<uint32_t>(16, 0xFF000000u)));
    tree.Scan();
    boost::shared_ptr<TTexture> merged = TTexture::GetMerged("img.jpg", "mask.png");
    ASSERT_TRUE(merged);
    EXPECT_TRUE(merged->HasAlpha());
    EXPECT_EQ(Alpha(TexturePixel(merged, 3, 0)), 0x80);
    EXPECT_EQ(Alpha(TexturePixel(merged, 3, 1)), 0xFF);
    EXPECT_EQ(Alpha(TexturePixel(merged, 3, 5)), 0x00);
    // A fully transparent pixel keeps the picture's colour; the mask replaces alpha only.
    EXPECT_TRUE(Near(TexturePixel(merged, 3, 5) & 0xFFFFFF, 0x00FF00, 3));
    EXPECT_EQ(merged->GetTextureData()->mMaskName, str("mask.png"));
    EXPECT_EQ(gkAssetCast<TTexture>(TAssetManager::GetInstance()->GetAsset("img.jpg:mask.png:tex")), merged);

    // A mask of another size is ignored: the JPEG's alpha (255) stays.
    boost::shared_ptr<TTexture> ignored = TTexture::GetMerged("img.jpg", "smallmask.png");
    ASSERT_TRUE(ignored);
    EXPECT_EQ(Alpha(TexturePixel(ignored, 3, 5)), 0xFF);
    // A mask name without extension is tried with ".jpg", then ".png".
    boost::shared_ptr<TTexture> found = TTexture::GetMerged("img.jpg", "mask");
    ASSERT_TRUE(found);
    EXPECT_EQ(Alpha(TexturePixel(found, 3, 0)), 0x80);
    // A mask of the wrong size is merely ignored, but one that cannot be found makes the whole
    // request fail.
    EXPECT_FALSE(TTexture::GetMerged("img.jpg", "nomask.png"));
}

TEST_F(TextureTest, MagentaKeyMakesCursorPixelsTransparentOnce) {
    std::vector<uint32_t> cursor(4 * 4, 0xFFFF00FFu);
    // In a picture 4 wide, index 5 is (1, 1) and index 6 is (2, 1). 0xFE00FF is one step of red
    // away from the key, so keeping it shows that the match is exact.
    cursor[5] = 0x10FE00FFu;  // nearly magenta: made opaque
    cursor[6] = 0x20123456u;  // any other colour: made opaque
    tree.Write("assets/cursor.png", MakeRgbaPng(4, 4, cursor));
    tree.Scan();
    boost::shared_ptr<TTexture> t = TTexture::GetSimple("cursor.png");
    ASSERT_TRUE(t);
    env.Renderer()->GetDisplayHandler()->SetCursor(t, TPoint(1, 1), false);
    EXPECT_TRUE(t->HasAlpha());
    EXPECT_EQ(TexturePixel(t, 0, 0), 0u);
    EXPECT_EQ(TexturePixel(t, 1, 1), 0xFFFE00FFu);
    EXPECT_EQ(TexturePixel(t, 2, 1), 0xFF123456u);
    // Applied once only: a pixel made magenta afterwards stays.
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    ASSERT_TRUE(t->Lock(&pixels, &pitch));
    // Index 3 is (3, 0), in the first row, so the pitch is not needed. The key had cleared this
    // pixel; a second pass of the key would clear it again.
    pixels[3].value = 0xFFFF00FFu;
    t->Unlock();
    Surface(t)->ProcessColor();
    EXPECT_EQ(TexturePixel(t, 3, 0), 0xFFFF00FFu);
}

TEST_F(TextureTest, MipmapsSmoothAShrunkenPicture) {
    // One-pixel black and white columns.
    std::vector<uint32_t> stripes(64 * 64);
    for (size_t i = 0; i < stripes.size(); ++i) {
        // The index's parity equals the column's because the width of 64 is even; with an odd
        // width this would give a chequerboard.
        stripes[i] = (i % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    }
    tree.Write("assets/stripes.png", MakeRgbaPng(64, 64, stripes));
    tree.Scan();
    boost::shared_ptr<TTexture> mip = TTexture::Get("stripes.png", TTexture::kMipMap);
    boost::shared_ptr<TTexture> flat = TTexture::Get("stripes.png");
    ASSERT_TRUE(mip && flat);
    // The red background makes a mipmapped sprite that was not drawn fail: it would read red 255
    // and blue 0, both far from 128.
    env.BeginFrame(0xFF0000);
    ASSERT_TRUE(env.Renderer()->Begin2d());
    // 64 pixels shrunk to 6: centred on 103 covers 100..105.
    mip->DrawSprite(103, 103, 1.0f, 6.0f / 64.0f, 0.0f, 0);
    flat->DrawSprite(203, 103, 1.0f, 6.0f / 64.0f, 0.0f, 0);
    env.Renderer()->End2d();
    int flatSpread = 0;
    for (int x = 0; x < 6; ++x) {
        const uint32_t m = env.Pixel(100 + x, 102);
        // Equal shares of 0 and 255 average to about 128, so every one of the six columns must be
        // near middle grey.
        EXPECT_NEAR(Red(m), 128, 24) << x << " " << Hex(m);
        EXPECT_NEAR(Blue(m), 128, 24) << x << " " << Hex(m);
        // Keeps the largest distance of any column from middle grey; a pure black or white column
        // gives about 128.
        flatSpread = std::max(flatSpread, std::abs(Blue(env.Pixel(200 + x, 102)) - 128));
    }
    // Without mipmaps single columns come through.
    EXPECT_GT(flatSpread, 50);
    env.EndFrame();
}

TEST_F(TextureTest, FillsAndClearsOfBothSurfaceKinds) {
    boost::shared_ptr<TTexture> gl = TTexture::Create(32, 32, true);
    boost::shared_ptr<TTexture> opaque = TTexture::Create(32, 32, false);
    boost::shared_ptr<TTexture> soft = TTexture::Get("pic.png?slow");
    ASSERT_TRUE(gl && opaque && soft);
    EXPECT_FALSE(Surface(gl)->IsSoftware());
    ASSERT_TRUE(Surface(soft)->IsSoftware());
    // Created textures start transparent black.
    EXPECT_EQ(TexturePixel(gl, 31, 31), 0u);

    TRenderer* r = env.Renderer();
    // The same checks run on an OpenGL surface and on one in main memory, which must behave alike.
    for (const boost::shared_ptr<TTexture>& t : {gl, soft}) {
        r->FillRect(TURect(2, 3, 6, 8), TColor(1, 0, 0, 0.5f), t);
        // The rectangle is left, top, right, bottom with exclusive ends, so (5, 7) is its last
        // pixel, and x = 6 and y = 8 lie outside. Alpha 0.5 is 127.5 of 255, hence the tolerance
        // of 1.
        const uint32_t inside = TexturePixel(t, 5, 7);
        EXPECT_EQ(inside & 0xFFFFFF, 0xFF0000u) << Hex(inside);
        EXPECT_NEAR(Alpha(inside), 127, 1) << Hex(inside);
        EXPECT_NE(TexturePixel(t, 6, 7) & 0xFFFFFF, 0xFF0000u);
        EXPECT_NE(TexturePixel(t, 5, 8) & 0xFFFFFF, 0xFF0000u);
        // A rectangle reaching past the surface is cut, not refused.
        r->FillRect(TURect(0, 0, 5000, 1), TColor(0, 0, 1, 1), t);
        EXPECT_EQ(TexturePixel(t, t->GetTextureData()->mSurfaceWidth - 1, 0), 0xFF0000FFu);
        t->GetTextureData()->Clear();
        EXPECT_EQ(TexturePixel(t, 5, 7), 0u);
        EXPECT_EQ(TexturePixel(t, 0, 0), 0u);
    }
    // A surface without alpha is filled opaque, and unlocking forces its
    // alpha to 255.
    r->FillRect(TURect(0, 0, 4, 4), TColor(0, 1, 0, 0.5f), opaque);
    EXPECT_EQ(TexturePixel(opaque, 1, 1), 0xFF00FF00u);
    TColor32* pixels = nullptr;
    unsigned pitch = 0;
    ASSERT_TRUE(opaque->Lock(&pixels, &pitch));
    // The pitch counts pixels, not bytes: a row of 32 four-byte pixels would be 128 bytes.
    EXPECT_EQ(pitch, 32u);
    pixels[10].value = 0x00123456u;
    opaque->Unlock();
    EXPECT_EQ(TexturePixel(opaque, 10, 0), 0xFF123456u);
    // Lock refuses a null pitch pointer. The surface was unlocked before, so an open lock is not
    // the reason.
    EXPECT_FALSE(opaque->Lock(&pixels, nullptr));
}

TEST_F(TextureTest, CopiesBetweenSurfacesAndToTheScreen) {
    boost::shared_ptr<TTexture> source = TTexture::Get("pic.png");
    boost::shared_ptr<TTexture> soft = TTexture::Get("pic.png?slow");
    boost::shared_ptr<TTexture> target = TTexture::Create(64, 64, true);
    ASSERT_TRUE(source && soft && target);

    // GL to GL, a source rectangle from the picture's corner.
    const TRect corner(0, 0, 4, 4);
    // The 4 x 4 source covers (10, 20) to (13, 23) in the target. The neighbours at x = 14 and x =
    // 9 must stay as clear as the texture was created.
    source->CopyPixels(10, 20, &corner, target);
    EXPECT_EQ(TexturePixel(target, 10, 20), 0xFFFF0000u);
    EXPECT_EQ(TexturePixel(target, 13, 23), 0xFF00FF00u);
    EXPECT_EQ(TexturePixel(target, 14, 20), 0u);
    EXPECT_EQ(TexturePixel(target, 9, 20), 0u);

    // Software to GL; the area is cut to the target's picture.
    const TRect bottomRight(96, 56, 100, 60);
    // Source pixels 96..99 by 56..59 land on 60..63 in both directions, so the picture's blue last
    // pixel ends up in the target's last corner.
    soft->CopyPixels(60, 60, &bottomRight, target);
    EXPECT_EQ(TexturePixel(target, 60, 60), 0xFF00FF00u);
    EXPECT_EQ(TexturePixel(target, 63, 63), 0xFF0000FFu);
    const TRect last(99, 59, 100, 60);
    soft->CopyPixels(0, 0, &last, target);
    EXPECT_EQ(TexturePixel(target, 0, 0), 0xFF0000FFu);

    // Nothing is copied into a software surface.
    source->CopyPixels(0, 0, nullptr, soft);
    EXPECT_EQ(TexturePixel(soft, 99, 59), 0xFF0000FFu);
    EXPECT_EQ(TexturePixel(soft, 50, 30), 0xFF00FF00u);

    // Refused while a frame is drawn.
    env.BeginFrame(0x000000);
    source->CopyPixels(30, 30, &corner, target);
    // No earlier copy touched (30, 30), so zero means that this one did nothing.
    EXPECT_EQ(TexturePixel(target, 30, 30), 0u);
    env.EndFrame();

    // To the screen: the source's top-left lands on (x, y), upright.
    env.Renderer()->BeginDraw(false);
    env.Renderer()->FillRect(TURect(0, 0, 800, 600), TColor(0, 0, 0, 1));
    env.Renderer()->EndDraw(false);
    // An empty target pointer means the screen. The 100 x 60 picture placed at (300, 200) ends at
    // (399, 259), and the one at (500, 300) ends at (599, 359).
    source->CopyPixels(300, 200, nullptr, boost::shared_ptr<TTexture>());
    soft->CopyPixels(500, 300, nullptr, boost::shared_ptr<TTexture>());
    EXPECT_EQ(env.Pixel(300, 200) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(399, 259) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(500, 300) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(599, 359) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(env.Pixel(600, 360) & 0xFFFFFF, 0u);
}

TEST_F(TextureTest, CreatedTexturesHaveHandlesOfTheWholeAddress) {
    TAssetManager* registry = TAssetManager::GetInstance();
    boost::shared_ptr<TTexture> a = TTexture::Create(8, 8, true);
    boost::shared_ptr<TTexture> b = TTexture::Create(8, 8, false);
    ASSERT_TRUE(a && b);
    // The handle is the object's address in hexadecimal, formatted at full pointer width, so two
    // live textures cannot share one. It is built while the object exists, since the lookup after
    // the reset still needs it.
    const str handleA = str::getFormatted("%" PRIxPTR ":tex:r", reinterpret_cast<uintptr_t>(a.get()));
    const str handleB = str::getFormatted("%" PRIxPTR ":tex:r", reinterpret_cast<uintptr_t>(b.get()));
    EXPECT_NE(handleA, handleB);
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset(handleA)), a);
    EXPECT_EQ(gkAssetCast<TTexture>(registry->GetAsset(handleB)), b);
    EXPECT_EQ(a->GetTypeName(), std::string("TTexture"));
    EXPECT_TRUE(a->IsKindOf(TAsset::ClassId()));
    a.reset();
    // The registry does not keep a texture alive: once its last owner lets go, the handle finds
    // nothing.
    EXPECT_FALSE(registry->GetAsset(handleA));
    // One-pixel sides: the internal size reports 2.
    boost::shared_ptr<TTexture> dot = TTexture::Create(1, 1, true);
    ASSERT_TRUE(dot);
    EXPECT_EQ(dot->GetTextureData()->mSurfaceWidth, 1u);
    EXPECT_EQ(dot->GetInternalSize(), std::make_pair(2u, 2u));
}

TEST_F(TextureTest, DrawSpecSourceRectMirrorAndBlend) {
    boost::shared_ptr<TTexture> t = TTexture::Get("pic.png");
    ASSERT_TRUE(t);
    env.BeginFrame(0x000000);
    ASSERT_TRUE(env.Renderer()->Begin2d());
    // The picture's top-left 10 x 10 corner, mirrored horizontally, pivot at
    // the spec's centre (0, 0): it covers (400, 300)-(410, 310) with the red
    // pixel at the right.
    TDrawSpec spec(TVec2(400, 300), 1.0f, 1.0f,
                   TDrawSpec::kUseSourceRect | TDrawSpec::kUseCentre | TDrawSpec::kMirrorHorizontal);
    spec.mSourceRect = TRect(0, 0, 10, 10);
    spec.mBlendMode = TRenderer::kBlendAdditive;
    t->DrawSprite(spec);
    env.Renderer()->End2d();
    // The blend mode set by the sprite is still in force after End2d.
    EXPECT_EQ(env.Renderer()->GetDisplayHandler()->GetBlendMode(), TRenderer::kBlendAdditive);
    // Mirroring sends source column 0 to 400 + 9 and column 9 to 400. Additive blending over black
    // leaves the picture's colours unchanged, so they can be compared exactly.
    EXPECT_EQ(env.Pixel(409, 300) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(env.Pixel(400, 300) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(env.Pixel(410, 300) & 0xFFFFFF, 0u);
    env.EndFrame();
}

}  // namespace
