// Speed of merging strings files: an ordinary file of many rows, and a
// damaged one whose rows hold no cells (each row must not search the whole
// rest of the file for a cell).
#include <benchmark/benchmark.h>

#include <string>

#include "core/files/stringtable.h"

namespace {

void BM_MergeRows(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "<Row><Cell><Data>key" + std::to_string(i) +
                "</Data></Cell><Cell><Data>A text of "
                "moderate length</Data></Cell></Row>\n";
    for (auto _ : state) {
        TStringTable table;
        table.MergeStringBuffer(text.data(), text.size());
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeRows)->Range(64, 16 << 10)->Complexity(benchmark::oNLogN);

void BM_MergeRowsWithoutCells(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i) text += "<Row>";
    text += "<Row><Data>key</Data><Data>text</Data></Row>";
    for (auto _ : state) {
        TStringTable table;
        table.MergeStringBuffer(text.data(), text.size());
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MergeRowsWithoutCells)->Range(64, 64 << 10)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
