// Text costs that the design counts on: laying a paragraph out, and drawing
// glyphs the first time (scan conversion) against replaying them from the
// span cache. Glyphs are drawn into main memory, so no display is needed.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/text/minivecdraw.h"
#include "core/text/mvecfont.h"
#include "core/text/textgraphic.h"

namespace {

const char* kParagraph =
    "Welcome to the <b>chocolate shop</b>! Customers sit down, read the menu and order "
    "<font color=\"ffcc00\">truffles</font>, sauces and drinks. Serve them quickly: "
    "<i>patience runs out</i>, and <u>angry customers leave</u>. <a id=\"help\">Help</a>";

void BM_LayoutParagraph(benchmark::State& state) {
    TTextGraphic* t = TTextGraphic::Create(str(kParagraph), 300, 400, 0, nullptr, 16, TColor(1, 1, 1, 1));
    unsigned width = 300;
    for (auto _ : state) {
        width = width == 300 ? 301 : 300;  // a real change, so that it lays out again
        t->SetTextRect(width, 400);
        benchmark::DoNotOptimize(t->GetLineCount());
    }
    TTextGraphic::Destroy(t);
}
BENCHMARK(BM_LayoutParagraph);

void DrawGlyphs(benchmark::State& state, bool cached) {
    unsigned char* image = new unsigned char[gkDefaultMvecImage_size];
    std::copy(gkDefaultMvecImage, gkDefaultMvecImage + gkDefaultMvecImage_size, image);
    TMvecFont face(image, gkDefaultMvecImage_size);
    std::vector<TColor32> pixels(512 * 64);
    TGkMiniVecDraw draw;
    draw.SetColor(1, TColor(1, 1, 1, 1), 1.0f);
    const float base = 0.8f * 16 * 4 / (face.GetAscent() + face.GetDescent());
    float scale = base;
    int round = 0;
    for (auto _ : state) {
        // A new scale each round makes every glyph new to the cache.
        if (!cached) scale = base * (1.0f + float(++round % 100000) * 1.0e-6f);
        draw.mScaleX = draw.mScaleY = scale;
        draw.StartPixels(4, 40, pixels.data(), 512, 64, 512);
        int pen = 0;
        for (const char* c = "The quick brown fox jumps"; *c; ++c) {
            const int g = face.GetGlyphIndex((unsigned char)*c);
            draw.Draw(face.GetGlyphData(g), pen, 0);
            pen += int(face.GetGlyphAdvance(g) * scale);
        }
        draw.Stop();
    }
    state.SetItemsProcessed(state.iterations() * 25);
}
void BM_GlyphsScanConverted(benchmark::State& state) { DrawGlyphs(state, false); }
void BM_GlyphsFromCache(benchmark::State& state) { DrawGlyphs(state, true); }
BENCHMARK(BM_GlyphsScanConverted);
BENCHMARK(BM_GlyphsFromCache);

}  // namespace

BENCHMARK_MAIN();
