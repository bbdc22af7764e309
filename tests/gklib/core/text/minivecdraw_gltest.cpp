// The rasteriser on Mesa's software OpenGL: the calibration must find the
// line offsets with which a span lights exactly its own pixels, and glyphs
// drawn as lines, on the screen and into render targets, must then match
// the same glyphs drawn into main memory, both ways they reach the
// drawing surface: as quads of the glyph atlas and as line spans.
#include "core/text/minivecdraw.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "core/text/mvecfont.h"
#include "gklib/support/glenv.h"
#include "gklib/support/mvecimage.h"

namespace {

// What llvmpipe needs, found by the calibration and recorded here so that a
// change of the back end or of the driver shows: a span runs from a quarter
// pixel into its first pixel to a quarter pixel into the one after its last,
// through the pixel centres.
const float kExpected[3] = {0.25f, 0.25f, 0.5f};

class RasteriserGL : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(mEnv.Ready()); }
    GLTestEnv mEnv;
};

TEST_F(RasteriserGL, CalibrationFindsExactOffsetsOnLlvmpipe) {
    TGkMiniVecDraw draw;
    draw.Calibrate();
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(draw.GetLineOffset(i), kExpected[i]) << i;
    EXPECT_EQ(draw.GetBatchCapacity(), 256);
    EXPECT_TRUE(draw.IsHLineEnabled());
}

// Nothing measured: inside a frame no render target can begin, so the
// fallback offsets are taken (no candidate was blank: no second run).
TEST_F(RasteriserGL, CalibrationFallsBackWhenNothingIsMeasured) {
    TGkMiniVecDraw inFrame;
    mEnv.BeginFrame(0x000000);
    inFrame.Calibrate();
    mEnv.EndFrame();
    EXPECT_FLOAT_EQ(inFrame.GetLineOffset(0), -0.75f);
    EXPECT_FLOAT_EQ(inFrame.GetLineOffset(1), -0.75f);
    EXPECT_FLOAT_EQ(inFrame.GetLineOffset(2), 0.25f);
    EXPECT_EQ(inFrame.GetBatchCapacity(), 256);
    EXPECT_TRUE(inFrame.IsHLineEnabled());
}

// Output moved to other pixels without a Stop between (the surface, a
// caller's pixels, the surface again): each glyph reaches the output it was
// drawn for, and the surface is drawn with atlas quads again once it is the
// output again.
TEST_F(RasteriserGL, SwitchingOutputWithoutStopKeepsEachGlyphWithItsOutput) {
    TMvecFont font(NewImageCopy(gkDefaultMvecImage, gkDefaultMvecImage_size), gkDefaultMvecImage_size);
    const int glyph = font.GetGlyphIndex('W');
    for (const bool glyphTextures : {false, true}) {
        TGkMiniVecDraw draw;
        draw.Calibrate();
        draw.SetGlyphTextures(glyphTextures);
        draw.SetColor(1, TColor(1, 1, 1, 1), 1.0f);
        draw.mScaleX = draw.mScaleY = 0.8f * 16.0f * 4 / (font.GetAscent() + font.GetDescent());
        const int w = 40, h = 32;
        std::vector<TColor32> alone(size_t(w * h), TColor32(0xFF000000u));
        ASSERT_TRUE(draw.StartPixels(8.0f, 24.0f, alone.data(), w, h, w));
        draw.Draw(font.GetGlyphData(glyph), 0, 0);
        draw.Stop();

        std::vector<TColor32> memory(size_t(w * h), TColor32(0xFF000000u));
        std::vector<TGkMiniVecDraw::TQuadRun> runs;
        mEnv.BeginFrame(0x000000);
        {
            TBegin2d in2d;
            draw.Start(8.0f, 24.0f, boost::shared_ptr<TTexture>());
            draw.Draw(font.GetGlyphData(glyph), 0, 0);
            ASSERT_TRUE(draw.StartPixels(8.0f, 24.0f, memory.data(), w, h, w));
            draw.Draw(font.GetGlyphData(glyph), 0, 0);
            draw.BeginCapture(&runs);
            draw.Start(48.0f, 24.0f, boost::shared_ptr<TTexture>());
            draw.Draw(font.GetGlyphData(glyph), 0, 0);
            draw.Stop();
            EXPECT_EQ(draw.EndCapture(), glyphTextures) << "quads " << glyphTextures;
        }
        const std::vector<uint32_t> first = mEnv.Pixels(0, 0, w, h);
        const std::vector<uint32_t> second = mEnv.Pixels(40, 0, w, h);
        mEnv.EndFrame();
        int lit = 0;
        for (int i = 0; i < w * h; ++i) {
            lit += (first[size_t(i)] & 0xFFFFFF) != 0;
            ASSERT_EQ(memory[size_t(i)].value, alone[size_t(i)].value)
                << "memory pixel " << i % w << "," << i / w << ", quads " << glyphTextures;
            ASSERT_TRUE(Near(first[size_t(i)] | 0xFF000000u, second[size_t(i)] | 0xFF000000u, 1))
                << "screen pixel " << i % w << "," << i / w << ", quads " << glyphTextures;
        }
        EXPECT_GT(lit, 40);
    }
}

// Glyphs drawn over opaque black, on the screen or into a render target, as
// atlas quads or as line spans, against the same glyphs drawn into main
// memory.
class RasteriserOnSurface : public RasteriserGL,
                            public ::testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(RasteriserOnSurface, MatchesPixelsInMemory) {
    const bool renderTarget = std::get<0>(GetParam());
    const bool glyphTextures = std::get<1>(GetParam());
    TGkMiniVecDraw draw;
    draw.Calibrate();
    draw.SetGlyphTextures(glyphTextures);
    TMvecFont font(NewImageCopy(gkDefaultMvecImage, gkDefaultMvecImage_size), gkDefaultMvecImage_size);
    const char* text = "Wag#@%&8";
    auto drawText = [&](float size, int qx0) {
        const float scale = 0.8f * size * 4 / (font.GetAscent() + font.GetDescent());
        int pen = qx0;
        for (const char* c = text; *c; ++c) {
            const int g = font.GetGlyphIndex((unsigned char)*c);
            draw.mScaleX = scale;
            draw.mScaleY = scale * font.GetGlyphScaleY(g);
            draw.Draw(font.GetGlyphData(g), pen, 0);
            pen += int(font.GetGlyphAdvance(g) * scale + 0.5f);
        }
    };
    draw.SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    const int w = 200, h = 60;
    auto drawAll = [&]() {
        draw.Start(10.25f, 20.5f, boost::shared_ptr<TTexture>());
        drawText(13.0f, 0);
        draw.Start(10.0f, 50.0f, boost::shared_ptr<TTexture>());
        drawText(21.0f, 1);
        draw.Stop();
    };

    std::vector<uint32_t> surface;
    if (renderTarget) {
        boost::shared_ptr<TTexture> texture = TTexture::Create(w, h, true);
        ASSERT_TRUE(texture);
        TRenderer* renderer = TRenderer::GetInstance();
        ASSERT_TRUE(renderer->BeginRenderTarget(texture, TRenderer::kRenderTargetOpaque));
        renderer->FillRect(TURect(0, 0, w, h), TColor(0, 0, 0, 1));
        {
            TBegin2d in2d;
            drawAll();
        }
        renderer->EndRenderTarget();
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        ASSERT_TRUE(texture->Lock(&pixels, &pitch));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) surface.push_back(pixels[size_t(y) * pitch + size_t(x)].value);
        texture->Unlock();
    } else {
        mEnv.BeginFrame(0x000000);
        {
            TBegin2d in2d;
            drawAll();
        }
        surface = mEnv.Pixels(0, 0, w, h);
        mEnv.EndFrame();
    }

    std::vector<TColor32> memory(size_t(w * h), TColor32(0xFF000000u));
    ASSERT_TRUE(draw.StartPixels(10.25f, 20.5f, memory.data(), w, h, w));
    drawText(13.0f, 0);
    ASSERT_TRUE(draw.StartPixels(10.0f, 50.0f, memory.data(), w, h, w));
    drawText(21.0f, 1);
    draw.Stop();

    int lit = 0, differ = 0;
    for (int i = 0; i < w * h; ++i) {
        lit += (memory[size_t(i)].value & 0xFFFFFF) != 0;
        if (!Near(surface[size_t(i)] | 0xFF000000u, memory[size_t(i)].value | 0xFF000000u, 1)) {
            if (differ++ < 5)
                ADD_FAILURE() << "pixel (" << i % w << ", " << i / w << "): surface "
                              << Hex(surface[size_t(i)]) << ", memory " << Hex(memory[size_t(i)].value);
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(differ, 0);
    // The quads came from the atlas, the spans did not touch it.
    EXPECT_EQ(draw.GetAtlas().GetPageCount() > 0, glyphTextures);
}

INSTANTIATE_TEST_SUITE_P(ScreenOrRenderTargetQuadsOrLines, RasteriserOnSurface,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool()));

}  // namespace
