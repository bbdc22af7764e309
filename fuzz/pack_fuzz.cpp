// Pack index and entries: any bytes as a ".gkp" pack, read into the resource
// map, then every entry opened and read in both modes, with seeks, line reads
// and push-backs.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "core/files/flatfile.h"

namespace {

char gFolder[] = "/tmp/pack_fuzz-XXXXXX";

void RemoveFolder() {
    if (chdir(gFolder) == 0) {
        unlink("assets/f.gkp");
        rmdir("assets");
    }
    rmdir(gFolder);
}

bool Setup() {
    if (!mkdtemp(gFolder) || chdir(gFolder) != 0) {
        abort();
    }
    mkdir("assets", 0755);
    atexit(RemoveFolder);
    // Damaged packs are logged; the log of millions of them is of no use here.
    SetDbgSink([](void*, const char*) {}, nullptr);
    return true;
}

void Exercise(const str& name, eFileMode mode) {
    TFile* file = gk_open(name.c_str(), mode);
    if (!file) {
        return;
    }
    char buffer[64];
    long size = file->Size();
    while (gk_gets(file, buffer, sizeof buffer)) {
    }
    gk_seek(file, size / 2, kSeekStart);
    gk_ungetc(file);
    gk_getc(file);
    gk_seek(file, -3, kSeekCurrent);
    gk_seek(file, 1, kSeekEnd);
    while (gk_read(file, buffer, sizeof buffer) > 0) {
    }
    gk_tell(file);
    gk_eof(file);
    gk_close(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = Setup();
    (void)ready;
    FILE* out = fopen("assets/f.gkp", "wb");
    if (!out) {
        abort();
    }
    if (size > 0) {
        fwrite(data, 1, size, out);
    }
    fclose(out);

    TFile::ShutDownFileSystem();
    TFlatFile::mFlatFiles.clear();
    TFlatFile::ReadFlatFile(TFile::mResourceMap, "::assets/f.gkp");

    std::vector<str> names;
    for (const auto& entry : TFile::mResourceMap) {
        names.push_back(entry.first);
    }
    for (const str& name : names) {
        Exercise(name, kFileRead);
        Exercise(name, kFileReadText);
    }
    return 0;
}
