// The scene's per-frame cost on the CPU: a tree of 500 scene nodes (a root,
// 20 objects of 24 parts each, every node showing a 32 x 32 picture, a few
// with an effect) updated and drawn through the null display back end, so
// only the scene's own work and the renderer's bookkeeping are timed; and
// the making of one animated node with its Lua state (NewScript), as every
// shop object does when it loads.
//
// The shop's budget is 4 ms of CPU per frame for the whole scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/asset/assetmanager.h"
#include "core/platform/platform.h"
#include "core/render/displayhost.h"
#include "core/render/nulldisplayhandler.h"
#include "core/render/renderer.h"
#include "core/render/texture.h"
#include "game/scene/vsprite.h"
#include "game/scene/vspriteeffect.h"

namespace {

// Opens every frame it is asked for.
class OpenHost : public TDisplayHost {
public:
    OpenHost() { SetInstance(this); }
    ~OpenHost() override { SetInstance(nullptr); }
    bool BeginDraw(bool) override { return true; }
    void EndDraw(bool) override {}
    void GetMouse(int* x, int* y) override { *x = *y = 0; }
    bool IsMouseInContent() override { return true; }
    bool IsFullscreen() override { return false; }
    bool IsCursorDrawn() override { return false; }
};

struct Scene {
    static bool InstallNullDisplay() {
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        return true;
    }
    bool factory = InstallNullDisplay();
    TAssetManager assets;
    TPlatform platform;
    OpenHost host;
    TClock clock;
    boost::shared_ptr<VSprite> root;
    std::vector<boost::shared_ptr<VSpriteEffect>> effects;
    int nodes = 0;

    Scene() {
        TRenderer::GetInstance()->GetDisplayHandler()->SetDisplay(800, 600, false, false, false, false);
        clock.Start();
    }
    ~Scene() {
        root.reset();
        effects.clear();
        TRenderer::ShutDown();
        TDisplayHandler::SetFactory(nullptr);
    }

    void Build(int objects, int parts) {
        boost::shared_ptr<TTexture> picture = TTexture::Create(32, 32, true);
        root = VSprite::Create("shop");
        root->SetClock(&clock);
        root->TSprite::SetTexture(picture);
        nodes = 1;
        for (int o = 0; o < objects; ++o) {
            boost::shared_ptr<VSprite> object = VSprite::Create("object", o % 3 - 1);
            object->TSprite::SetTexture(picture);
            object->SetPosition(TVec2(static_cast<float>(o * 37 % 800), static_cast<float>(o * 53 % 600)));
            for (int p = 0; p < parts; ++p) {
                boost::shared_ptr<VSprite> part = VSprite::Create("part", p % 4 - 1);
                part->TSprite::SetTexture(picture);
                part->SetPosition(TVec2(static_cast<float>(p), static_cast<float>(-p)));
                object->AddChild(part);
                ++nodes;
            }
            if (o % 5 == 0) {
                // A glow-like effect over the whole object.
                boost::shared_ptr<VSpriteEffect> effect = (new VSpriteEffect(true))->GetRef();
                object->AddEffect(effect);
                effects.push_back(effect);
            }
            root->AddChild(object);
            ++nodes;
        }
    }
};

void BM_SceneUpdateAndDraw500(benchmark::State& state) {
    Scene scene;
    scene.Build(20, 24);
    TRenderer* renderer = TRenderer::GetInstance();
    const TDrawSpec spec(TVec2(), 1, 1, 0);
    for (auto _ : state) {
        scene.root->Update(false);
        renderer->BeginDraw(false);
        if (renderer->Begin2d()) {
            scene.root->DoDraw(spec, -1);
            renderer->End2d();
        }
        renderer->EndDraw(false);
    }
    state.counters["nodes"] = scene.nodes;
}
BENCHMARK(BM_SceneUpdateAndDraw500)->Unit(benchmark::kMicrosecond);

void BM_SceneUpdate500(benchmark::State& state) {
    Scene scene;
    scene.Build(20, 24);
    for (auto _ : state) {
        scene.root->Update(false);
    }
    state.counters["nodes"] = scene.nodes;
}
BENCHMARK(BM_SceneUpdate500)->Unit(benchmark::kMicrosecond);

// One node with its animation state, made and released.
void BM_NodeWithLuaState(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        boost::shared_ptr<VSprite> node = VSprite::Create("object");
        node->SetClock(&scene.clock);
        node->NewScript();
        benchmark::DoNotOptimize(node.get());
    }
}
BENCHMARK(BM_NodeWithLuaState)->Unit(benchmark::kMicrosecond);

// A 500-node tree made (without Lua states) and released.
void BM_BuildTree500(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Build(20, 24);
        scene.root.reset();
        scene.effects.clear();
    }
}
BENCHMARK(BM_BuildTree500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
