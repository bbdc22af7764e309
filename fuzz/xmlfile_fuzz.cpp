// The XML file path: the input as a file, once a memory block and once a
// disk file, read by ParseFile (the whole file, with its own ZXML check),
// and parsed through the file character source, which steps back with a
// seek. A plain text must give the same tree every way it is read.
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/xmlgetcharfile.h"
#include "core/files/xmlnode.h"

namespace {

char gFolder[64];

// A fixture folder, in memory where the machine has such a file system
// (every run writes its files anew).
bool MakeFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(gFolder, sizeof gFolder, "%s/xmlfile_fuzz-XXXXXX", base);
    return mkdtemp(gFolder) != nullptr;
}

void RemoveFolder() {
    if (chdir(gFolder) == 0) unlink("fuzz.xml");
    rmdir(gFolder);
}

bool Setup() {
    if (!MakeFolder() || chdir(gFolder) != 0) abort();
    atexit(RemoveFolder);
    SetDbgSink([](void*, const char*) {}, nullptr);
    return true;
}

str ThroughFileSource(const char* name) {
    TFile* file = gk_open(name, kFileRead);
    if (!file) abort();
    TGetCharFile source(file, str(name));
    TXmlNode doc;
    doc.Parse(&source);
    return doc.AsString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::vector<uint8_t> bytes(data, data + size);
    bytes.push_back(0);  // an empty input still registers a block
    TFile::AddMemoryFile("fuzz.xml", bytes.data(), static_cast<unsigned>(size));
    FILE* out = std::fopen("fuzz.xml", "wb");
    if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) abort();

    TXmlNode fromMemory;
    fromMemory.ParseFile("fuzz.xml");
    TXmlNode fromDisk;
    fromDisk.ParseFile("::fuzz.xml");
    const str memoryTree = fromMemory.AsString();
    if (!(memoryTree == fromDisk.AsString())) __builtin_trap();

    const bool zxml = size >= 4 && std::memcmp(data, "ZXML", 4) == 0;
    if (!zxml) {
        // Byte by byte from the file, with its seeks, as from memory.
        if (!(ThroughFileSource("::fuzz.xml") == memoryTree)) __builtin_trap();
        if (!(ThroughFileSource("fuzz.xml") == memoryTree)) __builtin_trap();
    }
    TFile::AddMemoryFile("fuzz.xml", nullptr, 0);
    return 0;
}
