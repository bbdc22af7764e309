// TestDataTree: a resources folder made by one test, with the virtual file
// system pointed at it.
//
// The constructor makes a fresh folder below the current directory (each test
// program runs in a home folder of its own), makes it the working directory,
// creates "assets", "user", "common" and "desktop" in it, points the
// "user:", "common:" and "desktop:" roots there and empties the resource
// map, the ignore list and the pack list. The destructor restores the
// working directory, empties them again and removes the folder.
#ifndef GK_TESTS_GKLIB_SUPPORT_DATATREE_H
#define GK_TESTS_GKLIB_SUPPORT_DATATREE_H

#include <string>
#include <utility>
#include <vector>

#include "core/files/filedata.h"

// The whole content of a virtual file opened in a mode, or "<closed>" when
// it does not open.
std::string ReadVirtual(const char* name, eFileMode mode = kFileRead);

class TestDataTree {
public:
    TestDataTree();
    ~TestDataTree();

    // Absolute path of the tree.
    const std::string& Root() const { return mRoot; }

    // Writes a file below the tree (folders are created); returns its path.
    // Throws std::runtime_error when the file cannot be written whole.
    std::string Write(const std::string& relativePath, const std::string& bytes) const;
    // The bytes of a file below the tree ("" when missing).
    std::string Read(const std::string& relativePath) const;
    bool Exists(const std::string& relativePath) const;

    // Runs the gkpack tool: packs the tree's folder `folder` into the tree's
    // file `output`. True when the tool succeeded.
    bool Pack(const std::string& output, const std::string& folder,
              const std::string& prefix = std::string()) const;

    // A pack made by hand: entries as (name, data), data placed after the
    // index in order.
    static std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries);

    // The path of the gkpack tool in the build tree.
    static std::string PackTool();

    // Runs a command line through the shell; its exit status.
    static int Run(const std::string& commandLine);

    // The virtual file system's full scan.
    void Scan() const;

private:
    std::string mRoot;
    std::string mPrevious;
};

#endif  // GK_TESTS_GKLIB_SUPPORT_DATATREE_H
