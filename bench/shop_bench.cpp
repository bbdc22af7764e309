// The shop's own costs on the CPU, over the build's data folder (the first
// location, its level 1, the shipped art, scripts and walk graph) with the
// null display back end, so only the game's work and the renderer's
// bookkeeping are timed:
//
//   BM_LevelSetup      the gameplay screen setting up level 1 (stations,
//                      machines, customers' catalogue, the level's assets);
//                      the budget is 200 ms.
//   BM_BusyShopFrame   one frame of a busy shop (an endless game, a minute
//                      in): the screen's animation
//                      (clock, arrivals, customers' patience, machines, the
//                      scene's update) and the drawing of the whole stack,
//                      with customers at the tables and the shopkeeper
//                      walking between two of them; the budget is 4 ms.
//
// The counter "seated" is how many customers sat at the tables while the
// frames were timed.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/render/renderer.h"
#include "game/machines/vstation.h"
#include "game/shop/vplayer.h"
#include "tests/game/shop/shopfixture.h"

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The gameplay screen of the test fixture, over the built data.
class Shop : public ShopFixture {
public:
    Shop() {
        SetUp();
        CopyBuilt("");
        gSettings->InitLangugeForCurrentUser();
        shop = Build(
            "{ x = 0, y = 0, w = 800, h = 600, location_grytviken = "
            "ReadFile('locations/grytviken/style.lua') }");
    }
    ~Shop() override { TearDown(); }
    void TestBody() override {}
    using ShopFixture::Frame;
    using ShopFixture::Run;

    // Copies the built files below assets/<folder> into the fixture's tree.
    void CopyBuilt(const std::string& folder) {
        const std::string from = std::string(GK_DATA_DIR) + "/assets" + (folder.empty() ? "" : "/" + folder);
        DIR* dir = opendir(from.c_str());
        if (!dir) {
            return;
        }
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            const std::string path = folder.empty() ? name : folder + "/" + name;
            if (name == "." || name == "..") {
                continue;
            }
            if (entry->d_type == DT_DIR) {
                CopyBuilt(path);
            } else {
                g.WriteAsset(path, Slurp(from + "/" + name));
            }
        }
        closedir(dir);
    }
    void Draw() {
        TRenderer* renderer = TRenderer::GetInstance();
        if (renderer->BeginDraw(false)) {
            g.env.Manager()->DrawLayer(TWindow::kDrawNormal);
            renderer->EndDraw(false);
        }
    }
    int Seated() const {
        int seated = 0;
        for (const auto& station : shop->GetStations()) {
            seated += station.second->GetCustomer() ? 1 : 0;
        }
        return seated;
    }

    TCountingHost host;  // opens every frame
    ShopWindow* shop = nullptr;
};

void BM_LevelSetup(benchmark::State& state) {
    Shop shop;
    for (auto _ : state) {
        shop.shop->LevelSetup();
        shop.Frame();
    }
}
BENCHMARK(BM_LevelSetup)->Unit(benchmark::kMillisecond);

void BM_BusyShopFrame(benchmark::State& state) {
    Shop shop;
    // An endless game: customers keep coming, every few seconds, and stay
    // longer than the minute they take to fill the shop.
    gSettings->SetCurrentGameMode(1);
    shop.shop->LevelSetup();
    shop.shop->ReadyForPrelevel();
    shop.Run(60000);
    boost::shared_ptr<VStation> a = shop.shop->GetStationByName(str("station01"));
    boost::shared_ptr<VStation> b = shop.shop->GetStationByName(str("station06"));
    int frame = 0;
    int seated = 0;
    for (auto _ : state) {
        // The shopkeeper walks to and fro, as it does all day.
        if (frame++ % 120 == 0 && a && b) {
            (frame / 120 % 2 ? a : b)->OnClick();
        }
        shop.Frame();
        shop.Draw();
        seated = shop.Seated();
    }
    state.counters["seated"] = seated;
    state.counters["drawn"] = shop.host.frames;
}
BENCHMARK(BM_BusyShopFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
