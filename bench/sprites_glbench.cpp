// Frames of N textured, alpha-blended, rotated 64 x 64 sprites at 800 x 600
// drawn through TRenderer, vsync off. Each iteration is one frame, read back
// at its end so the time covers the drawing itself. Reports milliseconds per
// frame and frames per second ("fps").
//
// The heap is kept as the game keeps it (gkSetHeapBehaviour), so that the
// frames cost what they cost in the game.
//
// Needs a display: tests/run-with-display.sh build/bench/sprites_glbench
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/render/displayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "sdl/glwindow.h"
#include "sdl/posix/heapbehaviour.h"

namespace {

struct Scene {
    TAssetManager assets;
    TGLWindow* window = nullptr;
    boost::shared_ptr<TTexture> sprite;

    Scene() {
        TGLWindow::TSettings settings;
        settings.vsync = false;
        window = TGLWindow::Create(settings);
        if (!window) {
            return;
        }
        TRenderer* renderer = TRenderer::GetInstance();
        renderer->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        renderer->SetClippingRectangle(TURect(0, 0, 800, 600));
        // A soft disc with a coloured ring, alpha falling off at the edge.
        sprite = TTexture::Create(64, 64, true);
        TColor32* pixels = nullptr;
        unsigned pitch = 0;
        if (sprite && sprite->Lock(&pixels, &pitch)) {
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const float d = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
                    const int a = d >= 1 ? 0 : static_cast<int>((1 - d) * 255);
                    pixels[y * pitch + x] =
                        TColor32(static_cast<unsigned char>(255 * d), 128, static_cast<unsigned char>(x * 4),
                                 static_cast<unsigned char>(a));
                }
            }
            sprite->Unlock();
        }
    }
    ~Scene() {
        sprite.reset();
        TRenderer::ShutDown();
        delete window;
    }
};

Scene* gScene = nullptr;

void BM_Sprites(benchmark::State& state) {
    if (!gScene || !gScene->window || !gScene->sprite) {
        state.SkipWithError("no display");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    TRenderer* renderer = TRenderer::GetInstance();
    TColor32 probe;
    int frame = 0;
    for (auto _ : state) {
        renderer->BeginDraw(false);
        renderer->FillRect(TURect(0, 0, 800, 600), TColor(0.1f, 0.1f, 0.2f, 1));
        renderer->Begin2d();
        renderer->SetBlendMode(TRenderer::kBlendNormal);
        for (int i = 0; i < count; ++i) {
            const float x = static_cast<float>((i * 37 + frame) % 800);
            const float y = static_cast<float>((i * 91) % 600);
            const float angle = 0.001f * static_cast<float>(i * 7 + frame);
            gScene->sprite->DrawSprite(x, y, 0.8f, 1.0f, angle, 0);
        }
        renderer->End2d();
        renderer->GetDisplayHandler()->ReadPixels(0, 0, 1, 1, &probe);
        renderer->EndDraw(true);
        ++frame;
    }
    benchmark::DoNotOptimize(probe);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sprites"] = count;
}

BENCHMARK(BM_Sprites)->Arg(500)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    gkSetHeapBehaviour();
    benchmark::Initialize(&argc, argv);
    Scene scene;
    gScene = &scene;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gScene = nullptr;
    return 0;
}
