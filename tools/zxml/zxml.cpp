// zxml: writes the compressed ZXML form of an XML file.
//
//   zxml INPUT OUTPUT
//
// ZXML (little-endian): "ZXML", the compressed size (4 bytes), the
// uncompressed size (4 bytes), then one zlib stream of the input's bytes.
// The output is written to OUTPUT.tmp and renamed over OUTPUT when complete,
// so a failed run never leaves a half-written file. Exit status: 0 written,
// 1 failed (a message names the reason), 2 wrong arguments.

#include <zlib.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The framework's readers refuse blocks that inflate to more than this.
const std::size_t kMaxUncompressed = 64u * 1024u * 1024u;

bool ReadWhole(const char* path, std::vector<unsigned char>* out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "zxml: cannot open %s: %s\n", path, std::strerror(errno));
        return false;
    }
    unsigned char block[65536];
    std::size_t n;
    bool ok = true;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) {
        out->insert(out->end(), block, block + n);
        if (out->size() > kMaxUncompressed) {
            std::fprintf(stderr, "zxml: %s is larger than %zu bytes\n", path, kMaxUncompressed);
            ok = false;
            break;
        }
    }
    if (ok && std::ferror(f)) {
        std::fprintf(stderr, "zxml: cannot read %s: %s\n", path, std::strerror(errno));
        ok = false;
    }
    std::fclose(f);
    return ok;
}

void PutLE32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

bool WriteWhole(const std::string& path, const std::vector<unsigned char>& bytes) {
    const std::string tmp = path + ".tmp";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "zxml: cannot create %s: %s\n", tmp.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        std::fprintf(stderr, "zxml: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zxml INPUT OUTPUT\n");
        return 2;
    }
    std::vector<unsigned char> text;
    if (!ReadWhole(argv[1], &text)) return 1;
    if (text.size() >= 4 && std::memcmp(text.data(), "ZXML", 4) == 0) {
        std::fprintf(stderr, "zxml: %s is already ZXML\n", argv[1]);
        return 1;
    }

    uLongf packed = compressBound(static_cast<uLong>(text.size()));
    std::vector<unsigned char> out(12 + packed);
    if (compress2(out.data() + 12, &packed, text.data(), static_cast<uLong>(text.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        std::fprintf(stderr, "zxml: cannot compress %s\n", argv[1]);
        return 1;
    }
    out.resize(12 + packed);
    std::memcpy(out.data(), "ZXML", 4);
    PutLE32(out.data() + 4, static_cast<std::uint32_t>(packed));
    PutLE32(out.data() + 8, static_cast<std::uint32_t>(text.size()));
    return WriteWhole(argv[2], out) ? 0 : 1;
}
