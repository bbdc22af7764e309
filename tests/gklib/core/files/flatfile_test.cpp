// Packs: reading the index (also damaged ones) and reading entries.
#include "core/files/flatfile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "core/base/debug.h"
#include "core/files/file.h"
#include "gklib/support/datatree.h"

namespace {

// Overwrites four bytes that must already exist, lowest byte first; it does not extend the string.
// For example, 1000 is 0x3e8 and is stored as e8 03 00 00.
void PutLE32At(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
    }
}

class FlatFileTest : public ::testing::Test {
protected:
    TestDataTree tree;
};

TEST_F(FlatFileTest, EntryLocationPointsIntoThePack) {
    // Images/Logo.png at offset 100, size 20.
    std::string pack("GKPK");
    // The entry count, 1, in little-endian order. The explicit length is needed because a string
    // built from the literal alone would stop at the first zero byte.
    pack += std::string("\x01\x00\x00\x00", 4);
    // The length of the name in one byte: 0x0f is 15, the number of characters in
    // "Images/Logo.png".
    pack += '\x0f';
    pack += "Images/Logo.png";
    // Offset 0x64 is 100 and size 0x14 is 20, each in four bytes.
    pack += std::string("\x64\x00\x00\x00\x14\x00\x00\x00", 8);
    // The index ends at byte 32 (4 + 4 + 1 + 15 + 8). The dots fill the gap up to offset 100, so a
    // reader that ignored the offset would return dots.
    pack.resize(100, '.');
    pack += "0123456789abcdefghij";
    // These bytes follow the entry and must not show up when it is read, which proves that the
    // size is respected.
    pack += "trailing";
    tree.Write("assets/first.gkp", pack);
    tree.Scan();
    // A location names the pack's index, the offset and the size: pack 0, 100, 20. The key is the
    // name in lower case.
    EXPECT_EQ(TFile::mResourceMap[str("images/logo.png")], str("@0:100,20"));
    ASSERT_EQ(TFlatFile::mFlatFiles.size(), 1u);
    EXPECT_EQ(TFlatFile::mFlatFiles[0], str("::assets/first.gkp"));
    EXPECT_EQ(ReadVirtual("Images/Logo.png"), "0123456789abcdefghij");
}

TEST_F(FlatFileTest, LaterPackInNameOrderWins) {
    // Written in the opposite order to their names: the listing order of the
    // folder must not decide.
    tree.Write("assets/b.gkp", TestDataTree::PackBytes({{"x.txt", "from b"}, {"b.txt", "b"}}));
    tree.Write("assets/a.gkp", TestDataTree::PackBytes({{"x.txt", "from a"}, {"a.txt", "a"}}));
    tree.Scan();
    // Packs are read in name order and a later one replaces equal names, so b.gkp wins for x.txt
    // while a.txt, found only in a.gkp, stays.
    EXPECT_EQ(ReadVirtual("x.txt"), "from b");
    EXPECT_EQ(ReadVirtual("a.txt"), "a");
    ASSERT_EQ(TFlatFile::mFlatFiles.size(), 2u);
    EXPECT_EQ(TFlatFile::mFlatFiles[0], str("::assets/a.gkp"));

    // Scanning again reads the packs again under new indices; all still open.
    tree.Scan();
    // The list of packs only grows here: two scans of two packs make four. Locations refer to
    // packs by index, so the map must point to valid places in the longer list.
    EXPECT_EQ(TFlatFile::mFlatFiles.size(), 4u);
    EXPECT_EQ(ReadVirtual("x.txt"), "from b");
    EXPECT_EQ(ReadVirtual("a.txt"), "a");
}

TEST_F(FlatFileTest, OnlyPacksWithTheMagicCount) {
    // Replaces the four magic bytes and leaves the rest of the pack intact, so the magic alone
    // decides.
    tree.Write("assets/bad.gkp", "GKPX" + TestDataTree::PackBytes({{"bad.txt", "x"}}).substr(4));
    tree.Write("assets/good.gkp", TestDataTree::PackBytes({{"good.txt", "good"}}));
    // The content is a complete pack, but the file's name does not end in .gkp, so it is not read
    // as one.
    tree.Write("assets/notes.txt", TestDataTree::PackBytes({{"notes-entry.txt", "x"}}));
    tree.Write("assets/sub/inner.gkp", TestDataTree::PackBytes({{"inner.txt", "x"}}));
    tree.Scan();
    EXPECT_FALSE(TFile::Exists("bad.txt"));
    EXPECT_FALSE(TFile::Exists("notes-entry.txt"));
    EXPECT_EQ(ReadVirtual("good.txt"), "good");
    // Packs are opened from "assets" itself, whichever folder listed them.
    EXPECT_FALSE(TFile::Exists("inner.txt"));
    // Rejected files take no place in the list: good.gkp is pack 0, which is the digit after "@"
    // in its location.
    ASSERT_EQ(TFlatFile::mFlatFiles.size(), 1u);
    EXPECT_EQ(TFile::mResourceMap[str("good.txt")].c_str()[1], '0');
}

// An index with explicit offsets and sizes, followed by `tail`.
std::string Index(const std::vector<std::tuple<std::string, uint32_t, uint32_t>>& entries,
                  const std::string& tail) {
    std::string bytes("GKPK");
    bytes += std::string(4, '\0');
    PutLE32At(bytes, 4, static_cast<uint32_t>(entries.size()));
    for (const auto& e : entries) {
        // The length takes one byte, so names passed in here can have at most 255 characters.
        bytes += static_cast<char>(std::get<0>(e).size());
        bytes += std::get<0>(e);
        bytes += std::string(8, '\0');
        // Eight zero bytes were just added. The offset goes into the first four and the size into
        // the last four.
        PutLE32At(bytes, bytes.size() - 8, std::get<1>(e));
        PutLE32At(bytes, bytes.size() - 4, std::get<2>(e));
    }
    return bytes + tail;
}

// Damaged indices: reading stops at the damage and keeps what came before;
// an entry whose data lies past the end of the pack is left out. The entries
// point at the pack's own first bytes ("GKPK"), so that a pack cut short
// inside its index still holds their data.
TEST(FlatFileDamageTest, DamagedIndicesKeepTheEntriesBeforeTheDamage) {
    // The header takes 8 bytes and the entries 16, 16 and 18, so this pack is 58 bytes long and
    // two.txt's entry starts at 24.
    const std::string good = Index({{"one.txt", 0, 4}, {"two.txt", 0, 2}, {"three.txt", 2, 2}}, "");
    const size_t second = 8 + 1 + 7 + 8;  // where two.txt's entry starts
    std::string tooMany = good;
    PutLE32At(tooMany, 4, 1000);
    std::string negative = good;
    // Read as a signed number, this count is -1.
    PutLE32At(negative, 4, 0xffffffffu);

    struct Case {
        const char* what;
        std::string bytes;
        bool one, two, three;
    };
    // The name cut keeps three of seven letters, and the size cut keeps two of four bytes. Offset
    // 60 lies beyond the 58 bytes. In the wrapping case, offset and size as signed 32-bit numbers
    // are -1 each and add up to -2, which would look smaller than the pack. The last two packs
    // have 40 bytes of index and 3 of data: 40 + 3 ends exactly at 43, while 40 + 4 is one too
    // many.
    const Case cases[] = {
        {"intact", good, true, true, true},
        {"count larger than the entries", tooMany, true, true, true},
        {"negative count", negative, false, false, false},
        {"cut inside the second name", good.substr(0, second + 4), true, false, false},
        {"cut inside the second size", good.substr(0, second + 1 + 7 + 6), true, false, false},
        {"cut inside the count", good.substr(0, 6), false, false, false},
        {"second data past the end", Index({{"one.txt", 0, 4}, {"two.txt", 60, 1}, {"three.txt", 2, 2}}, ""),
         true, false, true},
        {"offset plus size wrapping around",
         Index({{"one.txt", 0, 4}, {"two.txt", 0xffffffffu, 0xffffffffu}, {"three.txt", 2, 2}}, ""), true,
         false, true},
        {"data ending exactly at the end", Index({{"one.txt", 0, 4}, {"two.txt", 40, 3}}, "end"), true, true,
         false},
        {"data one byte past the end", Index({{"one.txt", 0, 4}, {"two.txt", 40, 4}}, "end"), true, false,
         false},
    };
    std::vector<std::string> log;
    // The sink is a plain function pointer, so the lambda cannot capture the log and gets it
    // through the context argument.
    SetDbgSink([](void* context,
                  const char* line) { static_cast<std::vector<std::string>*>(context)->push_back(line); },
               &log);
    for (const Case& c : cases) {
        // Each case has its own tree, so no file of an earlier case is left in the folder.
        TestDataTree tree;
        tree.Write("assets/d.gkp", c.bytes);
        tree.Scan();
        EXPECT_EQ(TFile::Exists("one.txt"), c.one) << c.what;
        EXPECT_EQ(TFile::Exists("two.txt"), c.two) << c.what;
        EXPECT_EQ(TFile::Exists("three.txt"), c.three) << c.what;
        if (c.one) {
            EXPECT_EQ(ReadVirtual("one.txt"), "GKPK") << c.what;
        }
    }
    // The sink holds the address of a local vector and has to be removed before the test returns.
    SetDbgSink(nullptr, nullptr);
    // The ten cases leave eight lines, because the intact pack and the one whose data ends exactly
    // at the end report nothing. Entries are counted from 0, so entry 1 is two.txt.
    EXPECT_EQ(log, std::vector<std::string>({
                       "TFlatFile: pack ::assets/d.gkp ends inside its index after 3 of 1000 entries",
                       "TFlatFile: pack ::assets/d.gkp claims -1 entries; none are read",
                       "TFlatFile: pack ::assets/d.gkp ends inside its index after 1 of 3 entries",
                       "TFlatFile: pack ::assets/d.gkp ends inside its index after 1 of 3 entries",
                       "TFlatFile: pack ::assets/d.gkp ends inside its entry count",
                       "TFlatFile: entry 1 of pack ::assets/d.gkp lies past the end of the pack",
                       "TFlatFile: entry 1 of pack ::assets/d.gkp lies past the end of the pack",
                       "TFlatFile: entry 1 of pack ::assets/d.gkp lies past the end of the pack",
                   }));
}

TEST_F(FlatFileTest, EntriesThatCouldTakeOverOtherNamesAreLeftOut) {
    // Left out are the "user:", "common:" and "::" prefixes in any letter case, names with a zero
    // byte and empty names. The good entry comes last to show that reading goes on after a
    // rejected one.
    tree.Write("assets/p.gkp", TestDataTree::PackBytes({{"user:prefs.dat", "x"},
                                                        {"::assets/p.gkp", "x"},
                                                        {"Common:a", "x"},
                                                        {std::string("nul\0name", 8), "x"},
                                                        {"", "x"},
                                                        {"fine.txt", "fine"}}));
    tree.Scan();
    // "nul" is what the name with the zero byte would become if it were cut there, so this short
    // form must be missing too.
    for (const char* name : {"user:prefs.dat", "::assets/p.gkp", "common:a", "nul", ""}) {
        EXPECT_EQ(TFile::mResourceMap.count(str(name)), 0u) << name;
    }
    EXPECT_EQ(ReadVirtual("fine.txt"), "fine");
}

// Adds one scanned pack to the base fixture, so these tests can open its entries at once.
class FlatFileEntryTest : public FlatFileTest {
protected:
    void SetUp() override {
        tree.Write("assets/e.gkp", TestDataTree::PackBytes({{"twenty.bin", "ABCDEFGHIJKLMNOPQRST"},
                                                            {"crlf.txt", std::string("a\r\nb", 4)}}));
        tree.Scan();
    }
};

TEST_F(FlatFileEntryTest, ReadsStopAtTheEntryEnd) {
    TFile file;
    ASSERT_TRUE(file.Open("twenty.bin", kFileRead));
    EXPECT_EQ(file.Size(), 20);
    char buffer[32];
    file.Seek(15, kSeekStart);
    // Only five bytes are left after position 15, so asking for ten gives five and sets the
    // end-of-file state.
    EXPECT_EQ(file.Read(buffer, 10), 5u);
    EXPECT_EQ(std::string(buffer, 5), "PQRST");
    EXPECT_TRUE(file.AtEOF());

    file.Seek(15, kSeekStart);
    EXPECT_FALSE(file.AtEOF());
    // Reading exactly up to the end does not set the state. Only the next read, which finds
    // nothing, does.
    EXPECT_EQ(file.Read(buffer, 5), 5u);
    EXPECT_FALSE(file.AtEOF());
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    EXPECT_TRUE(file.AtEOF());
    // Entries of a pack cannot be written; the call reports 0 bytes.
    EXPECT_EQ(file.Write("x", 1), 0u);
}

TEST_F(FlatFileEntryTest, SeeksClampToTheEntry) {
    TFile file;
    ASSERT_TRUE(file.Open("twenty.bin", kFileRead));
    char c;
    file.Seek(2, kSeekStart);
    // 2 - 5 gives -3, which is moved to the end at 20 and not to 0.
    file.Seek(-5, kSeekCurrent);  // before the start counts as past the end
    EXPECT_EQ(file.Tell(), 20);
    file.Seek(-3, kSeekEnd);
    EXPECT_EQ(file.Tell(), 17);
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'R');
    file.Seek(100, kSeekStart);
    EXPECT_EQ(file.Tell(), 20);
    // Unget steps back one byte, also right after a seek.
    file.Seek(4, kSeekStart);
    file.Unget();
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'D');
    file.Seek(0, kSeekStart);
    file.Unget();  // nothing before the start
    EXPECT_EQ(file.Tell(), 0);
    ASSERT_EQ(file.Read(&c, 1), 1u);
    EXPECT_EQ(c, 'A');
}

TEST_F(FlatFileEntryTest, TextModeDropsCarriageReturns) {
    // The entry stores four bytes, but text mode delivers three because the carriage return is
    // dropped.
    EXPECT_EQ(ReadVirtual("crlf.txt", kFileReadText), "a\nb");
    EXPECT_EQ(ReadVirtual("crlf.txt", kFileRead), std::string("a\r\nb", 4));
}

TEST_F(FlatFileEntryTest, BadLocationsDoNotOpen) {
    TFlatFile entry;
    // Only one pack was read, so there is no index 5. The following lines try a negative index, a
    // location without a range and one without the leading "@".
    EXPECT_FALSE(entry.Open("@5:0,1", kFileRead));
    EXPECT_FALSE(entry.Open("@-1:0,1", kFileRead));
    EXPECT_FALSE(entry.Open("@0", kFileRead));
    EXPECT_FALSE(entry.Open("0:0,1", kFileRead));
    // A location is enough to open a range of the pack; no name is looked up.
    EXPECT_TRUE(entry.Open("@0:8,4", kFileRead));
    EXPECT_TRUE(entry.AtEOF() == false);
    entry.Close();
    EXPECT_TRUE(entry.AtEOF());
    EXPECT_EQ(entry.Size(), 0);
}

TEST_F(FlatFileEntryTest, PackRemovedAfterTheScanFailsTheOpen) {
    // The map still holds the entry's location, but opening it needs the pack on disk. An open
    // handle kept since the scan would have survived the removal.
    ASSERT_EQ(std::remove((tree.Root() + "/assets/e.gkp").c_str()), 0);
    TFile file;
    EXPECT_FALSE(file.Open("twenty.bin", kFileRead));
    EXPECT_FALSE(file.IsOpen());
}

}  // namespace
