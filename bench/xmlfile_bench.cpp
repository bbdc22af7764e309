// The XML parser on a large real document, from memory and from a file
// (ParseFile through the virtual file system): a parse into a tree and the
// tree's deletion, as a game loading a document does. The document is
// GK_XML_FILE, by default the shared MIME database of Debian's
// shared-mime-info package (2.4 MB, 85,000 elements and attributes). The
// reference figure is the stream reader of Debian's libxml2-utils on the
// same file: `xmllint --noout --stream FILE` (see bench/xml_compare.sh).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "core/files/xmlnode.h"

namespace {

std::string DocumentPath() {
    const char* path = std::getenv("GK_XML_FILE");
    return path && *path ? path : "/usr/share/mime/packages/freedesktop.org.xml";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int CountNodes(TXmlNode* node) {
    int n = 1;
    str name, value;
    node->ResetAttributes();
    while (node->GetNextAttribute(&name, &value)) ++n;
    TXmlNode* child = nullptr;
    node->ResetChildren();
    while (node->GetNextChild(&name, &child)) n += CountNodes(child);
    return n;
}

void Report(benchmark::State& state, size_t bytes, int nodes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["nodes"] = nodes;
}

void BM_ParseFromMemory(benchmark::State& state) {
    const std::string text = ReadAll(DocumentPath());
    if (text.empty()) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state) {
        TXmlNode* doc = new TXmlNode();
        doc->ParseString(text.data(), text.size());
        benchmark::DoNotOptimize(doc->HasChildren());
        delete doc;
    }
    TXmlNode doc;
    doc.ParseString(text.data(), text.size());
    Report(state, text.size(), CountNodes(&doc));
}
BENCHMARK(BM_ParseFromMemory)->Unit(benchmark::kMillisecond);

// Virtual file names are relative to the working directory (the resources
// folder): the document is read from its own folder.
void BM_ParseFile(benchmark::State& state) {
    const std::string full = DocumentPath();
    const size_t bytes = ReadAll(full).size();
    const size_t slash = full.rfind('/');
    // "::" names a host file relative to the working directory.
    const std::string path = "::" + (slash == std::string::npos ? full : full.substr(slash + 1));
    if (bytes == 0 || (slash != std::string::npos && chdir(full.substr(0, slash + 1).c_str()) != 0)) {
        state.SkipWithError("no document");
        return;
    }
    for (auto _ : state) {
        TXmlNode* doc = new TXmlNode();
        doc->ParseFile(path.c_str());
        benchmark::DoNotOptimize(doc->HasChildren());
        delete doc;
    }
    TXmlNode doc;
    doc.ParseFile(path.c_str());
    Report(state, bytes, CountNodes(&doc));
}
BENCHMARK(BM_ParseFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
