// Memory blocks read as files.
#include "core/files/memoryfile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registers one six-byte block before each test and keeps its location text, which a TMemoryFile
// opens in place of a path.
class MemoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        TMemoryFile::AddFile(map, "Block.BIN", block, 6);
        location = map[str("block.bin")];
    }
    // The size passed is 6, so the terminating NUL, the seventh byte, is not part of the file.
    char block[7] = "ab\rcd\n";
    TResourceMap map;
    str location;
};

TEST_F(MemoryFileTest, RegistersUnderTheLowerCasedName) {
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(location[0], '&');
    TMemoryFile file;
    ASSERT_TRUE(file.Open(location, kFileRead));
    char bytes[16];
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 6u);
    EXPECT_EQ(std::string(bytes, 6), "ab\rcd\n");
    EXPECT_TRUE(file.AtEOF());
    EXPECT_EQ(file.Read(bytes, 1), 0u);
    EXPECT_EQ(file.Write("x", 1), 0u);

    // A null block of size 0 takes the entry out again, and the name matches whatever its case.
    TMemoryFile::AddFile(map, "BLOCK.bin", nullptr, 0);
    EXPECT_TRUE(map.empty());
}

TEST_F(MemoryFileTest, TextModeDropsCarriageReturns) {
    TMemoryFile file;
    ASSERT_TRUE(file.Open(location, kFileReadText));
    char bytes[16];
    EXPECT_EQ(file.Read(bytes, 3), 3u);  // three bytes stored: the 13 is passed over
    EXPECT_EQ(file.Tell(), 4);
    // Reading goes on from offset 4, past the skipped 13. Only d and the newline are left, so 2
    // comes back although 16 were asked for.
    EXPECT_EQ(file.Read(bytes + 3, 16), 2u);
    EXPECT_EQ(std::string(bytes, 5), "abcd\n");
}

TEST_F(MemoryFileTest, SeeksClampAndUngetStepsBack) {
    TMemoryFile file;
    ASSERT_TRUE(file.Open(location, kFileRead));
    file.Seek(2, kSeekStart);
    // 2 - 5 falls before the start, and such a target lands at the end, 6, not at 0.
    file.Seek(-5, kSeekCurrent);
    EXPECT_EQ(file.Tell(), 6);
    file.Seek(-2, kSeekEnd);
    EXPECT_EQ(file.Tell(), 4);
    file.Unget();
    EXPECT_EQ(file.Tell(), 3);
    file.Seek(0, kSeekStart);
    file.Unget();  // at the start this moves to the end
    EXPECT_EQ(file.Tell(), 6);
    EXPECT_EQ(file.Size(), 6);
}

TEST_F(MemoryFileTest, OnlyValidReadingLocationsOpen) {
    TMemoryFile file;
    EXPECT_FALSE(file.Open(location, kFileWrite));
    EXPECT_FALSE(file.Open(location, kFileAppend));
    EXPECT_FALSE(file.Open("&0,6", kFileRead));
    EXPECT_FALSE(file.Open("&12345", kFileRead));
    EXPECT_FALSE(file.Open("@0:0,1", kFileRead));
    // After refused opens the object reports size 0 and can still open a good location.
    EXPECT_EQ(file.Size(), 0);
    EXPECT_TRUE(file.Open(location, kFileRead));
    file.Close();
    EXPECT_EQ(file.Tell(), 0);
    EXPECT_TRUE(file.AtEOF());
}

}  // namespace
