// anmgen <input.xml> <output.anm>
//
// Reads an animation description in XML (plain or ZXML) from a path on disk
// and writes the same description in the ".anm" form (version 2). The
// output is written to a temporary file beside it and renamed into place,
// so a failed run never leaves half a file. Exit status 0 on success, 1
// when the input cannot be read or is not a usable description, 2 on a
// usage error.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/files/xmlnode.h"
#include "core/sprite/animationdata.h"

namespace {

bool ReadAll(const char* path, std::vector<char>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: anmgen <input.xml> <output.anm>\n");
        return 2;
    }
    std::vector<char> bytes;
    if (!ReadAll(argv[1], &bytes)) {
        std::fprintf(stderr, "anmgen: cannot read %s\n", argv[1]);
        return 1;
    }
    TXmlNode document;
    document.ParseString(bytes.data(), bytes.size());
    TAnimationData animation;
    animation.mFileName = argv[1];
    // The reader logs what is missing.
    if (!animation.ReadXml(document)) {
        std::fprintf(stderr, "anmgen: %s is not a complete animation\n", argv[1]);
        return 1;
    }
    if (!WriteAll(argv[2], animation.WriteAnm())) {
        std::fprintf(stderr, "anmgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
