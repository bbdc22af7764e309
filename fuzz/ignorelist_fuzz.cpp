// The "final.txt" ignore list: the input as that file beside a small data
// folder, read by the resource scan; then the same text removed again from
// the list. Every name kept must be a lower-cased word, and no loose file it
// names may be found.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/flatfile.h"

namespace {

char gFolder[64];

// A fixture folder, in memory where the machine has such a file system
// (every run writes its files anew).
bool MakeFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(gFolder, sizeof gFolder, "%s/ignorelist_fuzz-XXXXXX", base);
    return mkdtemp(gFolder) != nullptr;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

void Write(const char* path, const void* bytes, size_t size) {
    FILE* out = std::fopen(path, "wb");
    if (!out || std::fwrite(bytes, 1, size, out) != size || std::fclose(out) != 0) abort();
}

bool Setup() {
    if (!MakeFolder() || chdir(gFolder) != 0) abort();
    atexit(RemoveFolder);
    SetDbgSink([](void*, const char*) {}, nullptr);
    mkdir("assets", 0755);
    mkdir("assets/levels", 0755);
    Write("assets/a.txt", "a", 1);
    Write("assets/levels/level01.xml", "<l/>", 4);
    return true;
}

bool IsWord(const str& name) {
    if (name.length() == 0) return false;
    for (const char* p = name.c_str(); *p; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r') return false;
        if (std::isupper(static_cast<unsigned char>(*p))) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    TFile::ShutDownFileSystem();
    TFile::InternalAddFileMask("-*", true);
    TFlatFile::mFlatFiles.clear();
    Write("final.txt", data, size);
    TFile::ScanForResources();

    for (const str& name : TFile::mIgnoredFiles) {
        if (!IsWord(name)) __builtin_trap();
    }
    const bool aIgnored = TFile::mIgnoredFiles.count(str("a.txt")) != 0;
    const bool levelIgnored = TFile::mIgnoredFiles.count(str("levels/level01.xml")) != 0 ||
                              TFile::mIgnoredFiles.count(str("levels")) != 0;
    if (aIgnored == TFile::Exists("a.txt") || levelIgnored == TFile::Exists("levels/level01.xml"))
        __builtin_trap();

    // Removing the words of the same text (the scan, too, read it up to its
    // first NUL) leaves nothing: "-*" clears in both directions.
    const std::string text(reinterpret_cast<const char*>(data), size);
    TFile::InternalAddFileMask(text.c_str(), false);
    if (!TFile::mIgnoredFiles.empty()) __builtin_trap();
    return 0;
}
