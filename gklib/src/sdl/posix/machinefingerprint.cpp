// The hardware fingerprint on Linux: the MAC address of the interface of the
// default route, else of the first other interface in name order that has
// one. Loopback interfaces and all-zero addresses (tunnels, dummies) never
// count.
#include "sdl/posix/machinefingerprint.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/platform/machineid.h"

namespace {

// The folder that the proc and sys paths start from. Being a local static, it is ready even when
// called during static initialisation.
std::string& Root() {
    static std::string root = "/";
    return root;
}

constexpr unsigned long kLoopbackFlag = 0x8;  // IFF_LOOPBACK
constexpr unsigned long kRouteUpFlag = 0x1;   // RTF_UP
constexpr unsigned kNotFoundStatus = 5;

// The tail has no leading slash: root "/" gives "/proc/net/route", and "/tmp/x" gives
// "/tmp/x/proc/net/route".
std::string Path(const std::string& tail) {
    std::string path = Root();
    if (path.empty() || path.back() != '/') path += '/';
    return path + tail;
}

// At most `limit` bytes of a small text file; false when it cannot be read.
bool ReadSmallFile(const std::string& path, std::string& text, size_t limit) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    text.clear();
    char buffer[1024];
    size_t got;
    // Reads to the end instead of asking for a size, as files under proc and sys do not report a
    // useful one. The last block is cut so that the text never exceeds the limit.
    while (text.size() < limit && (got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.append(buffer, std::min(got, limit - text.size()));
    std::fclose(file);
    return true;
}

bool IsSafeInterfaceName(const std::string& name) {
    // The name becomes one path component, so it must not lead to another folder. The length bound
    // matches the 63 characters that the route parser reads.
    return !name.empty() && name.size() < 64 && name != "." && name != ".." &&
           name.find('/') == std::string::npos;
}

// "aa:bb:cc:dd:ee:ff" (with an optional line end), and not all zeros.
bool ParseMac(const std::string& text, unsigned char mac[6]) {
    std::string t = text;
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r' || t.back() == ' ')) t.pop_back();
    // Six pairs of digits and five colons make 17 characters; pair i starts at 3 * i.
    if (t.size() != 17) return false;
    bool anySet = false;
    for (int i = 0; i < 6; ++i) {
        const char* p = t.c_str() + 3 * i;
        if (i < 5 && p[2] != ':') return false;
        unsigned value = 0;
        for (int k = 0; k < 2; ++k) {
            const char c = p[k];
            unsigned digit;
            if (c >= '0' && c <= '9')
                digit = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = unsigned(c - 'A' + 10);
            else
                return false;
            // "a4" gives 10 * 16 + 4 = 164.
            value = value * 16 + digit;
        }
        // A later bad digit leaves `mac` partly written, so callers may use it only after true.
        mac[i] = static_cast<unsigned char>(value);
        anySet = anySet || value != 0;
    }
    return anySet;
}

bool IsLoopback(const std::string& name) {
    if (name == "lo") return true;
    std::string flags;
    if (!ReadSmallFile(Path("sys/class/net/" + name + "/flags"), flags, 64)) return false;
    // The flags are hexadecimal text, with or without 0x: 0x9 has the loopback bit, 0x1003 does
    // not. An interface whose flags cannot be read counts as no loopback.
    return (std::strtoul(flags.c_str(), nullptr, 16) & kLoopbackFlag) != 0;
}

bool InterfaceMac(const std::string& name, unsigned char mac[6]) {
    if (!IsSafeInterfaceName(name) || IsLoopback(name)) return false;
    std::string text;
    return ReadSmallFile(Path("sys/class/net/" + name + "/address"), text, 64) && ParseMac(text, mac);
}

// The interface of the up default route with the lowest metric, or "".
std::string DefaultRouteInterface() {
    std::string table;
    if (!ReadSmallFile(Path("proc/net/route"), table, 1 << 20)) return std::string();
    std::string best;
    unsigned long bestMetric = 0;
    // `start` rests on the line break before the next line. Without any line break there are no
    // routes and the loop is skipped.
    size_t start = table.find('\n');  // the first line names the columns
    while (start != std::string::npos && start < table.size()) {
        const size_t end = table.find('\n', start + 1);
        const std::string line =
            table.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
        // Advances before the tests below, because each `continue` would otherwise read the same
        // line forever.
        start = end;
        char name[64];
        unsigned long destination, gateway, flags, refCount, use, metric, mask;
        // Addresses, flags and mask are hexadecimal, the counters and metric decimal. The empty
        // piece after the final line break fails here as well.
        if (std::sscanf(line.c_str(), "%63s %lx %lx %lx %lu %lu %lu %lx", name, &destination, &gateway,
                        &flags, &refCount, &use, &metric, &mask) != 8)
            continue;
        if (destination != 0 || mask != 0 || (flags & kRouteUpFlag) == 0) continue;
        // With metrics 600, 100, 100 the second route wins: a tie keeps the earlier line.
        if (best.empty() || metric < bestMetric) {
            best = name;
            bestMetric = metric;
        }
    }
    return best;
}

std::vector<std::string> InterfaceNames() {
    std::vector<std::string> names;
    DIR* dir = opendir(Path("sys/class/net").c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (IsSafeInterfaceName(name)) names.push_back(name);
    }
    closedir(dir);
    // Folder order is not defined, so sorting keeps the choice, and with it the fingerprint, the
    // same between runs.
    std::sort(names.begin(), names.end());
    return names;
}

bool FindMac(unsigned char mac[6]) {
    const std::string primary = DefaultRouteInterface();
    // A default route over an interface without a usable address, such as a tunnel, falls through
    // to the search by name.
    if (!primary.empty() && InterfaceMac(primary, mac)) return true;
    for (const std::string& name : InterfaceNames()) {
        if (InterfaceMac(name, mac)) return true;
    }
    return false;
}

}  // namespace

// Null or an empty string restores "/". Paths are built on each call, so the change applies from
// the next lookup.
void gkSetSystemRoot(const char* root) { Root() = (root != nullptr && root[0] != '\0') ? root : "/"; }

std::string gkGetSystemRoot() { return Root(); }

bool GetHardwareFingerprint(long long& fingerprint) {
    unsigned char mac[6];
    // On failure `fingerprint` keeps the caller's value.
    if (!FindMac(mac)) {
        std::printf("GetMACAddress returned 0x%08x\n", kNotFoundStatus);
        std::fflush(stdout);
        return false;
    }
    unsigned long long bits = 0;
    // The first byte goes lowest: 01:02:03:04:05:06 becomes 0x060504030201. Only 48 bits are used,
    // so the result is positive, and ParseMac has ruled out zero.
    for (int i = 0; i < 6; ++i) bits |= static_cast<unsigned long long>(mac[i]) << (8 * i);
    fingerprint = static_cast<long long>(bits);
    return true;
}
