// Speed of the XML parser: an ordinary document, and damaged text that the
// escape decoder must still read in linear time ("&#" runs without ";").
#include <benchmark/benchmark.h>

#include <string>

#include "core/files/xmlnode.h"

namespace {

void BM_ParseDocument(benchmark::State& state) {
    std::string text = "<?xml version=\"1.0\"?>\n<level>\n";
    for (int i = 0; i < state.range(0); ++i)
        text += "  <customer name=\"c" + std::to_string(i) + "\" patience=\"30\">a &amp; b</customer>\n";
    text += "</level>\n";
    for (auto _ : state) {
        TXmlNode doc;
        doc.ParseString(text.data(), text.size());
        benchmark::DoNotOptimize(doc.HasChildren());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseDocument)->Range(64, 8 << 10)->Complexity(benchmark::oN);

void BM_DecodeUnterminatedNumericEscapes(benchmark::State& state) {
    std::string text = "<a>";
    for (int i = 0; i < state.range(0); ++i) text += "&#";
    text += "</a>";
    for (auto _ : state) {
        TXmlNode doc;
        doc.ParseString(text.data(), text.size());
        benchmark::DoNotOptimize(doc.HasChildren());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DecodeUnterminatedNumericEscapes)->Range(64, 64 << 10)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
