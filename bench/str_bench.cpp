// Speed of the framework string's common paths: shared copies, byte-by-byte
// building through overlay, searching and short formatting.
#include <benchmark/benchmark.h>

#include <string>

#include "core/base/str.h"

namespace {

void BM_StrCopy(benchmark::State& state) {
    str text("a configuration value of moderate length");
    for (auto _ : state) {
        str copy(text);
        benchmark::DoNotOptimize(copy.c_str());
    }
}
BENCHMARK(BM_StrCopy);

void BM_StrOverlayBuild(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        str built;
        unsigned int at = 0;
        for (int i = 0; i < n; ++i) {
            char c = static_cast<char>('a' + i % 26);
            at = built.overlay(static_cast<int>(at), &c, 1, false);
        }
        built.overlay(static_cast<int>(at), "", 0, true);
        benchmark::DoNotOptimize(built.c_str());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StrOverlayBuild)->Range(64, 64 << 10)->Complexity(benchmark::oN);

void BM_StrFind(benchmark::State& state) {
    std::string hay(4096, 'x');
    hay += "needle";
    str text(hay.c_str());
    str needle("needle");
    for (auto _ : state) benchmark::DoNotOptimize(text.find(needle, str::kIgnoreCase, 0));
}
BENCHMARK(BM_StrFind);

void BM_StrReplaceAll(benchmark::State& state) {
    std::string path;
    for (int i = 0; i < 64; ++i) path += "folder.";
    for (auto _ : state) {
        str text(path.c_str());
        text.replace(str("."), str("/"), str::kReplaceAll);
        benchmark::DoNotOptimize(text.c_str());
    }
}
BENCHMARK(BM_StrReplaceAll);

void BM_StrFormatShort(benchmark::State& state) {
    for (auto _ : state) {
        str s = str::getFormatted("%s_%d.png", "sprite", 42);
        benchmark::DoNotOptimize(s.c_str());
    }
}
BENCHMARK(BM_StrFormatShort);

}  // namespace

BENCHMARK_MAIN();
