/*
 * Gives a test a folder of its own on disk and a virtual file system reset to match. That file
 * system's state is static and shared by the whole program, so both constructor and destructor go
 * through ResetFileSystem, and a second tree alive at the same time would replace the first one's
 * roots. Files are put in with Write or Pack, Scan runs the resource scan, and ReadVirtual reads
 * through the virtual file system where Read goes straight to disk.
 */
#include "gklib/support/datatree.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/files/file.h"
#include "core/files/flatfile.h"

namespace {

// Makes each parent in turn: "/a/b" gives "/a", then "/a/b". Starting at 1 skips the leading
// slash. Results are ignored because most parents already exist; a real failure shows when Write
// cannot open its file.
void MakeFolders(const std::string& path) {
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at == path.size() || path[at] == '/') {
            mkdir(path.substr(0, at).c_str(), 0755);
        }
    }
}

void PutLE32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

void ResetFileSystem() {
    TFile::ShutDownFileSystem();
    TFile::InternalAddFileMask("-*", true);
    TFlatFile::mFlatFiles.clear();
    TFile::mUserDir = str();
    TFile::mCommonDir = str();
    TFile::mDesktopDir = str();
}

}  // namespace

std::string ReadVirtual(const char* name, eFileMode mode) {
    TFile file;
    if (!file.Open(name, mode)) {
        return "<closed>";
    }
    std::string bytes;
    char buffer[64];
    unsigned long got;
    while ((got = file.Read(buffer, sizeof buffer)) > 0) {
        // Appending by count keeps zero bytes in binary content.
        bytes.append(buffer, got);
    }
    return bytes;
}

TestDataTree::TestDataTree() {
    char here[4096];
    if (!getcwd(here, sizeof here)) {
        throw std::runtime_error("getcwd failed");
    }
    mPrevious = here;
    std::string pattern = mPrevious + "/datatree-XXXXXX";
    // mkdtemp replaces the X's in place, so it needs a writable, terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    mRoot = name.data();
    for (const char* folder : {"assets", "user", "common", "desktop"}) {
        MakeFolders(mRoot + "/" + folder);
    }
    if (chdir(mRoot.c_str()) != 0) {
        throw std::runtime_error("chdir failed");
    }
    // The reset blanks the three roots, so they can only be set after it.
    ResetFileSystem();
    TFile::mUserDir = (mRoot + "/user").c_str();
    TFile::mCommonDir = (mRoot + "/common").c_str();
    TFile::mDesktopDir = (mRoot + "/desktop").c_str();
}

TestDataTree::~TestDataTree() {
    ResetFileSystem();
    // Leaves the folder before it is removed.
    if (chdir(mPrevious.c_str()) != 0) {
        // Nothing better to do in a destructor; the next tree sets its own.
    }
    std::error_code ignored;
    // The error_code form reports failure without throwing out of the destructor.
    std::filesystem::remove_all(mRoot, ignored);
}

std::string TestDataTree::Write(const std::string& relativePath, const std::string& bytes) const {
    std::string path = mRoot + "/" + relativePath;
    size_t slash = path.rfind('/');
    MakeFolders(path.substr(0, slash));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so a failure there is also seen by the check below.
    out.close();
    // A short file (a full disk) would otherwise show up as a wrong result
    // of whatever test reads it.
    if (!out) throw std::runtime_error("cannot write " + path);
    return path;
}

std::string TestDataTree::Read(const std::string& relativePath) const {
    std::ifstream in(mRoot + "/" + relativePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TestDataTree::Exists(const std::string& relativePath) const {
    struct stat info;
    return stat((mRoot + "/" + relativePath).c_str(), &info) == 0;
}

std::string TestDataTree::PackTool() { return std::string(GK_BINARY_DIR) + "/tools/gkpack/gkpack"; }

int TestDataTree::Run(const std::string& commandLine) {
    int status = std::system(commandLine.c_str());
    // A command ended by a signal, or a shell that could not be started, gives -1, which no real
    // exit status equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool TestDataTree::Pack(const std::string& output, const std::string& folder,
                        const std::string& prefix) const {
    // The quotes keep a path with spaces as one argument.
    std::string command = "'" + PackTool() + "'";
    if (!prefix.empty()) {
        command += " --prefix '" + prefix + "'";
    }
    command += " '" + mRoot + "/" + output + "' '" + mRoot + "/" + folder + "'";
    return Run(command) == 0;
}

// Offsets count from the start of the pack, so the index size must be known before the first entry
// is written. One entry "a.txt" makes 8 + 1 + 5 + 8 = 22, and its data starts at 22. The name
// length is a single byte, which limits names to 255 bytes.
std::string TestDataTree::PackBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string index("GKPK");
    PutLE32(index, static_cast<uint32_t>(entries.size()));
    size_t indexSize = 8;
    for (const auto& e : entries) {
        indexSize += 1 + e.first.size() + 8;
    }
    std::string data;
    for (const auto& e : entries) {
        index.push_back(static_cast<char>(e.first.size()));
        index += e.first;
        PutLE32(index, static_cast<uint32_t>(indexSize + data.size()));
        PutLE32(index, static_cast<uint32_t>(e.second.size()));
        data += e.second;
    }
    return index + data;
}

void TestDataTree::Scan() const { TFile::ScanForResources(); }
