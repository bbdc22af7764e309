// Speed of the framework string's common paths: shared copies, byte-by-byte
// building through overlay and through +=, indexing, searching and short
// formatting; and readers that walk outside texts byte by byte (a number
// format of a strings file, a paste into a text entry), which must stay
// linear in the text's length.
#include <benchmark/benchmark.h>

#include <string>

#include "core/base/str.h"
#include "core/ui/textedit.h"
#include "kit/util/rlocalizer.h"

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

// Up to 10 MB appended one byte at a time: the time per byte stays flat.
void BM_StrAppendBytes(benchmark::State& state) {
    const int64_t n = state.range(0);
    for (auto _ : state) {
        str built;
        for (int64_t i = 0; i < n; ++i) built += static_cast<char>('a' + i % 26);
        benchmark::DoNotOptimize(built.c_str());
    }
    state.SetComplexityN(n);
    state.SetBytesProcessed(state.iterations() * n);
}
BENCHMARK(BM_StrAppendBytes)->RangeMultiplier(8)->Range(1 << 10, 10 << 20)->Complexity(benchmark::oN);

// A text read byte by byte through length() and operator[].
void BM_StrIndexLoop(benchmark::State& state) {
    const int64_t n = state.range(0);
    str text(std::string(static_cast<size_t>(n), 'x').c_str());
    for (auto _ : state) {
        unsigned sum = 0;
        for (unsigned i = 0; i < text.length(); ++i) sum += static_cast<unsigned char>(text[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_StrIndexLoop)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// A number format of n/2 "%%" pairs (one percent sign each) and a "%d".
void BM_LocalizerPercentFormat(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::string format;
    for (int64_t i = 0; i < n / 2; ++i) format += "%%";
    format += "%d";
    const str text(format.c_str());
    const int groups[1] = {42};
    for (auto _ : state) {
        str out;
        benchmark::DoNotOptimize(RLocalizer::FormatGroups(text, groups, 1, &out));
        benchmark::DoNotOptimize(out.c_str());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_LocalizerPercentFormat)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

// A paste of n bytes as a text entry takes it (cut to the entry's length,
// unwanted bytes removed).
void BM_TextEditCleanPaste(benchmark::State& state) {
    const int64_t n = state.range(0);
    std::string paste;
    for (int64_t i = 0; i < n; ++i) paste += static_cast<char>(i % 7 == 0 ? '\t' : 'a' + i % 26);
    const str text(paste.c_str());
    for (auto _ : state) {
        str cleaned = TTextEdit::CleanPaste(text, static_cast<unsigned>(n), str("q"));
        benchmark::DoNotOptimize(cleaned.c_str());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TextEditCleanPaste)->RangeMultiplier(8)->Range(1 << 10, 1 << 20)->Complexity(benchmark::oN);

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
