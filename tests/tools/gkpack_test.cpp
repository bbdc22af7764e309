// The pack tool: the bytes it writes, its refusals, and that the game reads
// what it writes.
#include <gtest/gtest.h>

#include <string>

#include "gklib/support/datatree.h"

namespace {

// Reads four bytes, lowest first: 03 00 00 00 gives 3. Each goes through unsigned char because a
// plain char of 0x80 or more could be negative and would set all the higher bits. The caller makes
// sure that at + 3 is inside the string.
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

    // Order is by the bytes of the whole path, so a.txt comes before a/z.txt: '.' is 0x2E and '/'
    // is 0x2F. The empty file keeps its entry, and .svn folders are skipped at any depth.
    const std::string expected = TestDataTree::PackBytes({{"a.txt", ""}, {"a/z.txt", "Z"}, {"b.txt", "BB"}});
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
    // The prefix is put directly before each path, so it has to bring its own slash.
    ASSERT_TRUE(tree.Pack("assets/images.gkp", "src", "images/"));
    tree.Scan();
    EXPECT_EQ(ReadVirtual("images/logo.png"), "png");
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
    // Each part is short enough for the file system, but the entry's name is 130 + 1 + 130 = 261
    // characters, too long for the pack.
    tree.Write("long/" + std::string(130, 'd') + "/" + std::string(130, 'f'), "x");
    const std::string tool = "'" + TestDataTree::PackTool() + "' ";
    const std::string root = tree.Root() + "/";
    // Two names that differ only in case are refused together, rather than one silently winning.
    EXPECT_NE(TestDataTree::Run(tool + root + "c.gkp " + root + "case 2>/dev/null"), 0);
    EXPECT_NE(TestDataTree::Run(tool + root + "l.gkp " + root + "long 2>/dev/null"), 0);
    EXPECT_NE(TestDataTree::Run(tool + root + "m.gkp " + root + "missing 2>/dev/null"), 0);
    EXPECT_NE(TestDataTree::Run(tool + root + "only-one-argument 2>/dev/null"), 0);
    EXPECT_FALSE(tree.Exists("c.gkp"));
    EXPECT_FALSE(tree.Exists("l.gkp"));
}

}  // namespace
