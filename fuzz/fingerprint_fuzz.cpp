// The machine fingerprint's readers of <root>/proc/net/route and
// <root>/sys/class/net/<interface>/{address,flags}. The input is split at
// NUL bytes: the route table first, then per interface its name, its address
// file and its flags file (a missing part: no such file). The interfaces are
// made as folders of a fixture root; a name that cannot be a folder name is
// left out. A fingerprint that is found must be a MAC address that is not
// all zeros.
#include <stdint.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/debug.h"
#include "core/platform/machineid.h"
#include "sdl/posix/machinefingerprint.h"

namespace {

char gFolder[64];

// A fixture folder, in memory where the machine has such a file system
// (every run writes its files anew).
bool MakeFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::snprintf(gFolder, sizeof gFolder, "%s/fingerprint_fuzz-XXXXXX", base);
    return mkdtemp(gFolder) != nullptr;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(gFolder, ignored);
}

bool Setup() {
    if (!MakeFolder()) abort();
    atexit(RemoveFolder);
    gkSetSystemRoot(gFolder);
    SetDbgSink([](void*, const char*) {}, nullptr);
    // The reader says on standard output when it finds nothing.
    if (!std::freopen("/dev/null", "w", stdout)) abort();
    return true;
}

void Write(const std::string& path, const std::string& bytes) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0)
        abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    }

    const std::string root = gFolder;
    std::error_code ignored;
    std::filesystem::remove_all(root + "/proc", ignored);
    std::filesystem::remove_all(root + "/sys", ignored);
    std::filesystem::create_directories(root + "/proc/net");
    std::filesystem::create_directories(root + "/sys/class/net");
    Write(root + "/proc/net/route", parts[0]);
    for (size_t i = 1; i < parts.size() && i < 1 + 3 * 8; i += 3) {
        const std::string& name = parts[i];
        if (name.empty() || name.size() > 60 || name == "." || name == ".." ||
            name.find('/') != std::string::npos)
            continue;
        const std::string folder = root + "/sys/class/net/" + name;
        if (mkdir(folder.c_str(), 0755) != 0) continue;
        if (i + 1 < parts.size()) Write(folder + "/address", parts[i + 1]);
        if (i + 2 < parts.size()) Write(folder + "/flags", parts[i + 2]);
    }

    long long fingerprint = 0;
    if (GetHardwareFingerprint(fingerprint)) {
        const unsigned long long bits = static_cast<unsigned long long>(fingerprint);
        if (bits == 0 || bits >> 48 != 0) __builtin_trap();
    }
    const str id = gkGetComputerId();
    if (id.length() != 16) __builtin_trap();
    return 0;
}
