// The pack tool: the bytes it writes, its refusals, and that the game reads
// what it writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/file.h"
#include "core/flatfile.h"

namespace {

// A fresh folder below the test's home, made the working directory, with
// the virtual file system emptied.
class TestDataTree {
public:
  TestDataTree() {
    char here[4096];
    EXPECT_NE(getcwd(here, sizeof here), nullptr);
    mPrevious = here;
    std::string pattern = mPrevious + "/pack-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    EXPECT_NE(mkdtemp(name.data()), nullptr);
    mRoot = name.data();
    mkdir((mRoot + "/assets").c_str(), 0755);
    EXPECT_EQ(chdir(mRoot.c_str()), 0);
    Reset();
  }
  ~TestDataTree() {
    Reset();
    EXPECT_EQ(chdir(mPrevious.c_str()), 0);
  }
  const std::string& Root() const { return mRoot; }
  void Write(const std::string& relative, const std::string& bytes) const {
    std::string path = mRoot + "/" + relative;
    for (size_t at = mRoot.size() + 1; at < path.size(); ++at) {
      if (path[at] == '/') {
        mkdir(path.substr(0, at).c_str(), 0755);
      }
    }
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(mRoot + "/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(const std::string& relative) const {
    struct stat info;
    return stat((mRoot + "/" + relative).c_str(), &info) == 0;
  }
  static std::string PackTool() { return std::string(GK_BINARY_DIR) + "/tools/gkpack/gkpack"; }
  static int Run(const std::string& command) {
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  bool Pack(const std::string& output, const std::string& folder,
            const std::string& prefix = std::string()) const {
    std::string command = "'" + PackTool() + "'";
    if (!prefix.empty()) {
      command += " --prefix '" + prefix + "'";
    }
    return Run(command + " '" + mRoot + "/" + output + "' '" + mRoot + "/" + folder + "'") == 0;
  }
  void Scan() const { TFile::ScanForResources(); }

  // The pack the tool must write for these entries.
  static std::string PackBytes(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string index("GKPK");
    PutLE32(index, static_cast<uint32_t>(entries.size()));
    size_t at = 8;
    for (const auto& e : entries) {
      at += 1 + e.first.size() + 8;
    }
    std::string data;
    for (const auto& e : entries) {
      index += static_cast<char>(e.first.size());
      index += e.first;
      PutLE32(index, static_cast<uint32_t>(at + data.size()));
      PutLE32(index, static_cast<uint32_t>(e.second.size()));
      data += e.second;
    }
    return index + data;
  }

private:
  static void PutLE32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
      out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
  }
  static void Reset() {
    TFile::ShutDownFileSystem();
    TFile::mIgnoredFiles.clear();
    TFlatFile::mFlatFiles.clear();
  }
  std::string mRoot;
  std::string mPrevious;
};

uint32_t LE32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

TEST(GkPackTest, WritesSortedIndexThenData) {
  TestDataTree tree;
  tree.Write("src/b.txt", "BB");
  tree.Write("src/a/z.txt", "Z");
  tree.Write("src/a.txt", "");
  tree.Write("src/.svn/entries", "skip me");
  tree.Write("src/sub/.svn/entries", "skip me");
  ASSERT_TRUE(tree.Pack("out.gkp", "src"));

  const std::string expected = TestDataTree::PackBytes({{"a.txt", ""}, {"a/z.txt", "Z"},
                                                        {"b.txt", "BB"}});
  const std::string pack = tree.Read("out.gkp");
  EXPECT_EQ(pack, expected);
  EXPECT_EQ(LE32(pack, 4), 3u);
  EXPECT_FALSE(tree.Exists("out.gkp.tmp"));

  // The same folder always gives the same bytes.
  ASSERT_TRUE(tree.Pack("again.gkp", "src"));
  EXPECT_EQ(tree.Read("again.gkp"), pack);
}

TEST(GkPackTest, PrefixNamesTheEntries) {
  TestDataTree tree;
  tree.Write("src/logo.png", "png");
  ASSERT_TRUE(tree.Pack("assets/images.gkp", "src", "images/"));
  tree.Scan();
  TFile file;
  ASSERT_TRUE(file.Open("images/logo.png", kFileRead));
  char bytes[8];
  ASSERT_EQ(file.Read(bytes, sizeof bytes), 3u);
  EXPECT_EQ(std::string(bytes, 3), "png");
}

TEST(GkPackTest, PackingTheFolderItWritesIntoLeavesItselfOut) {
  TestDataTree tree;
  tree.Write("assets/one.txt", "1");
  ASSERT_TRUE(tree.Pack("assets/all.gkp", "assets"));
  ASSERT_TRUE(tree.Pack("assets/all.gkp", "assets"));  // the old pack is in the folder now
  EXPECT_EQ(tree.Read("assets/all.gkp"), TestDataTree::PackBytes({{"one.txt", "1"}}));
}

TEST(GkPackTest, RefusesWhatTheGameCouldNotRead) {
  TestDataTree tree;
  tree.Write("case/Logo.png", "a");
  tree.Write("case/logo.png", "b");
  tree.Write("long/" + std::string(130, 'd') + "/" + std::string(130, 'f'), "x");
  const std::string tool = "'" + TestDataTree::PackTool() + "' ";
  const std::string root = tree.Root() + "/";
  EXPECT_NE(TestDataTree::Run(tool + root + "c.gkp " + root + "case 2>/dev/null"), 0);
  EXPECT_NE(TestDataTree::Run(tool + root + "l.gkp " + root + "long 2>/dev/null"), 0);
  EXPECT_NE(TestDataTree::Run(tool + root + "m.gkp " + root + "missing 2>/dev/null"), 0);
  EXPECT_NE(TestDataTree::Run(tool + root + "only-one-argument 2>/dev/null"), 0);
  EXPECT_FALSE(tree.Exists("c.gkp"));
  EXPECT_FALSE(tree.Exists("l.gkp"));
}

}  // namespace
