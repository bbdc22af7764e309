// The game's start: from the process start of chocshop (windowed, a fresh
// player folder, the build's data) to the first frame of the title screen
// on the X server, and the peak memory (VmHWM) of the running start screen.
// Run it under tests/run-with-display.sh with GK_XVFB_SCREEN=1280x720x24;
// the figures are the counters "title_ms" and "peak_rss_mb".
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "e2e/support/e2eprogram.h"

namespace {

const int kX = (1280 - 800) / 2;
const int kY = (720 - 600) / 2;

// The title is drawn: most of the game's area is no longer black.
bool TitleShown(const TScreenShot& shot) { return shot.Share(kX, kY, kX + 800, kY + 600, 0x000000, 8) < 0.2; }

// The child of this process running chocshop; -1 when there is none.
long GamePid() {
    DIR* proc = opendir("/proc");
    if (!proc) return -1;
    long found = -1;
    while (dirent* entry = readdir(proc)) {
        const long pid = std::atol(entry->d_name);
        if (pid <= 0) continue;
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const size_t close = text.rfind(')');
        if (close == std::string::npos || text.find("(chocshop)") == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        std::string state;
        long parent = 0;
        rest >> state >> parent;
        if (parent == static_cast<long>(getpid())) found = pid;
    }
    closedir(proc);
    return found;
}

// VmHWM of the process in MiB; 0 when it cannot be read.
double PeakMiB(long pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmHWM:") == 0) return std::atof(line.c_str() + 6) / 1024.0;
    }
    return 0.0;
}

void BM_StartToTitle(benchmark::State& state) {
    int run = 0;
    double peak = 0.0;
    for (auto _ : state) {
        // A player folder of its own per run: the first start, full set-up.
        const std::string home = "startup_bench_home_" + std::to_string(run++);
        const std::string command = "rm -rf " + home + " && mkdir -p " + home;
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("no player folder");
            break;
        }
        char cwd[4096];
        const std::string root = getcwd(cwd, sizeof cwd) ? std::string(cwd) + "/" + home : home;
        TE2EProgram game;
        const auto start = std::chrono::steady_clock::now();
        if (!game.Start(GK_BENCH_GAME_PROGRAM, {"--windowed"}, home + ".log",
                        {"HOME=" + root, "XDG_DATA_HOME=" + root + "/share", "CHOCSHOP_DATA=" GK_DATA_DIR})) {
            state.SkipWithError("chocshop did not start");
            break;
        }
        bool shown = false;
        while (!shown && game.IsRunning() &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            shown = TitleShown(game.Grab());
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!shown) {
            state.SkipWithError("the title never showed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        // The start screen, then its peak memory.
        game.ClickAt(kX + 400, kY + 300);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const long pid = GamePid();
        if (pid > 0) peak = std::max(peak, PeakMiB(pid));
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_StartToTitle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
