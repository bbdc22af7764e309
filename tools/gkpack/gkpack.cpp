// gkpack: writes a ".gkp" pack of every file below a folder.
//
//   gkpack [--prefix PREFIX] OUTPUT FOLDER
//
// Each file becomes one entry named PREFIX + its path below FOLDER ("/"
// between folder names). Entries are written in byte order of their names,
// so the same folder always gives the same pack. ".svn" folders are left
// out, as the game's resource scan leaves them out.
//
// Layout (little-endian): "GKPK", the entry count (32 bits), then per entry
// the name length (1 byte), the name, the data's offset from the start of
// the pack and its size (32 bits each); the data of the entries follows the
// index, in the same order.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Offsets travel as signed 32-bit numbers in the game's locations.
const uint64_t kMaxPackSize = 0x7fffffffu;

struct Entry {
    std::string name;
    fs::path path;
    uint64_t size = 0;
    uint64_t offset = 0;
};

int Fail(const std::string& message) {
    std::cerr << "gkpack: " << message << "\n";
    return 1;
}

void PutLE32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool Collect(const fs::path& folder, const std::string& prefix, std::vector<Entry>* entries,
             std::string* error) {
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) {
        *error = "cannot read folder " + folder.string() + ": " + ec.message();
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            *error = "cannot read folder " + folder.string() + ": " + ec.message();
            return false;
        }
        const fs::directory_entry& item = *it;
        if (item.is_directory(ec)) {
            if (item.path().filename() == ".svn") {
                it.disable_recursion_pending();
            }
            continue;
        }
        if (!item.is_regular_file(ec)) {
            continue;
        }
        Entry entry;
        entry.name = prefix + item.path().lexically_relative(folder).generic_string();
        entry.path = item.path();
        entry.size = item.file_size(ec);
        if (ec) {
            *error = "cannot read " + item.path().string() + ": " + ec.message();
            return false;
        }
        entries->push_back(entry);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string prefix;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--prefix" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: gkpack [--prefix PREFIX] OUTPUT FOLDER\n";
            return 0;
        } else {
            args.push_back(arg);
        }
    }
    if (args.size() != 2) {
        return Fail("usage: gkpack [--prefix PREFIX] OUTPUT FOLDER");
    }
    const fs::path output = args[0];
    const fs::path folder = args[1];
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        return Fail("not a folder: " + folder.string());
    }

    std::vector<Entry> entries;
    std::string error;
    if (!Collect(folder, prefix, &entries, &error)) {
        return Fail(error);
    }
    // A pack inside the folder it packs must not end up in itself.
    const fs::path outputAbsolute = fs::absolute(output, ec).lexically_normal();
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Entry& e) {
                                     return fs::absolute(e.path, ec).lexically_normal() == outputAbsolute;
                                 }),
                  entries.end());
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    // The game lower-cases names: two that differ only in case would collide.
    std::map<std::string, std::string> lowered;
    uint64_t indexSize = 8;
    for (const Entry& e : entries) {
        if (e.name.empty() || e.name.size() > 255) {
            return Fail("entry name longer than 255 bytes: " + e.name);
        }
        auto seen = lowered.emplace(Lower(e.name), e.name);
        if (!seen.second) {
            return Fail("entry names differ only in case: " + seen.first->second + " and " + e.name);
        }
        indexSize += 1 + e.name.size() + 8;
    }
    uint64_t offset = indexSize;
    for (Entry& e : entries) {
        e.offset = offset;
        offset += e.size;
    }
    if (offset > kMaxPackSize) {
        return Fail("pack would be larger than 2 GiB");
    }

    std::string index("GKPK");
    PutLE32(index, static_cast<uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        index.push_back(static_cast<char>(e.name.size()));
        index += e.name;
        PutLE32(index, static_cast<uint32_t>(e.offset));
        PutLE32(index, static_cast<uint32_t>(e.size));
    }

    // Written beside the output and renamed over it, so a failed run never
    // leaves a half pack behind.
    fs::path temp = output;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return Fail("cannot write " + temp.string());
        }
        out.write(index.data(), static_cast<std::streamsize>(index.size()));
        std::vector<char> buffer(1 << 16);
        for (const Entry& e : entries) {
            std::ifstream in(e.path, std::ios::binary);
            if (!in) {
                out.close();
                fs::remove(temp, ec);
                return Fail("cannot read " + e.path.string());
            }
            uint64_t left = e.size;
            while (left > 0) {
                std::streamsize want = static_cast<std::streamsize>(std::min<uint64_t>(left, buffer.size()));
                in.read(buffer.data(), want);
                if (in.gcount() != want) {
                    out.close();
                    fs::remove(temp, ec);
                    return Fail("file changed while packing: " + e.path.string());
                }
                out.write(buffer.data(), want);
                left -= static_cast<uint64_t>(want);
            }
        }
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return Fail("cannot write " + temp.string());
        }
    }
    fs::rename(temp, output, ec);
    if (ec) {
        fs::remove(temp, ec);
        return Fail("cannot write " + output.string());
    }
    return 0;
}
