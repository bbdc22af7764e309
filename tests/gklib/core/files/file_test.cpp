// Virtual file names: translation, the resource scan, writes below the
// player's folder, enumeration and the gk_ handle functions.
#include "core/files/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core/platform/platform.h"
#include "gklib/support/datatree.h"
#include "gklib/support/unprivileged.h"

namespace {

// Collects what gk_gets returns until it gives null. The returned pointer marks the terminator, so
// each string is built from the start and end of the text and would keep a zero byte inside a
// line. The size counts the terminator: with 3, a piece holds at most two characters.
std::vector<std::string> Lines(TFile* file, int size = 256) {
    std::vector<std::string> lines;
    std::vector<char> buffer(static_cast<size_t>(size));
    char* end;
    while ((end = gk_gets(file, buffer.data(), size)) != nullptr) {
        EXPECT_EQ(*end, '\0');
        lines.push_back(std::string(buffer.data(), end));
    }
    return lines;
}

// gtest builds a new fixture object for each test, so every test starts with its own tree.
class FileTest : public ::testing::Test {
protected:
    TestDataTree tree;
};

TEST_F(FileTest, NamesTranslateToTheirFiles) {
    tree.Write("assets/Images/Logo.png", "logo");
    tree.Write("assets/top.txt", "top");
    tree.Write("assets/settings.xml", "<settings/>");
    tree.Write("outside.txt", "outside");
    // A real file whose name has the form of a pack location. Opened through "::" it must give its
    // own bytes, "at", and not four bytes of pack 0.
    tree.Write("assets/@0:0,4", "at");
    // Plain data names resolve through the map that the scan builds, so the files have to be on
    // disk before this call.
    tree.Scan();

    // The expected text is the file's content, or "<closed>", which ReadVirtual gives when the
    // name does not open.
    struct Case {
        const char* name;
        const char* expected;
    };
    // The first five rows reach a file whatever the letter case and with or without the "assets"
    // prefix. The "::" rows start at the folder above "assets", which is why "::outside.txt" opens
    // while "missing.txt" has nothing to find.
    const Case cases[] = {
        {"Images/Logo.PNG", "logo"},
        {"images/logo.png", "logo"},
        {"assets/images/logo.png", "logo"},
        {"ASSETS/images/logo.png", "logo"},
        {"assets\\top.txt", "top"},
        // A backslash is a separator only right after "assets".
        {"images\\logo.png", "<closed>"},
        {"assets\\images\\logo.png", "<closed>"},
        {"::assets/settings.xml", "<settings/>"},
        {"::outside.txt", "outside"},
        {"::missing.txt", "<closed>"},
        {"missing.txt", "<closed>"},
        // Names that would leave their folder.
        {"::../outside.txt", "<closed>"},
        {"::assets/../outside.txt", "<closed>"},
        {"user:../outside.txt", "<closed>"},
        {"user:/etc/passwd", "<closed>"},
        {"assets/../outside.txt", "<closed>"},
        // A host path never reads as a pack or memory location.
        {"::assets/@0:0,4", "at"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadVirtual(c.name), c.expected) << c.name;
    }
    // The stored path keeps the spelling found on disk; the key is lower case.
    EXPECT_EQ(TFile::TranslateResource("images/logo.png", true), str("assets/Images/Logo.png"));
    // Exists ignores letter case in the same way as opening does.
    EXPECT_TRUE(TFile::Exists("IMAGES/LOGO.PNG"));
    EXPECT_FALSE(TFile::Exists("images/other.png"));
}

TEST_F(FileTest, DoubleColonNamesNeverCreateFiles) {
    TFile file;
    // Asking for write access must fail and also leave no empty file behind, hence the second
    // check on disk.
    EXPECT_FALSE(file.Open("::missing.txt", kFileWrite));
    EXPECT_FALSE(tree.Exists("missing.txt"));
}

TEST_F(FileTest, LooseFilesReplacePackEntries) {
    tree.Write("packsrc/foo.txt", "from pack");
    tree.Write("packsrc/only.txt", "only in pack");
    // Packs the files below packsrc into a pack inside "assets". The sources lie outside "assets",
    // so the scan can find them only through the pack.
    ASSERT_TRUE(tree.Pack("assets/data.gkp", "packsrc"));
    tree.Write("assets/foo.txt", "loose");
    tree.Scan();
    // Both the pack and the folder hold foo.txt; the loose file wins, and the pack's other entry
    // stays reachable.
    EXPECT_EQ(ReadVirtual("foo.txt"), "loose");
    EXPECT_EQ(ReadVirtual("only.txt"), "only in pack");
    EXPECT_EQ(ReadVirtual("assets/only.txt"), "only in pack");
}

TEST_F(FileTest, IgnoreListHidesLooseFilesButNotPackEntries) {
    // The names in final.txt are separated by a tab, a CR LF pair and a line feed, and
    // "Secret.txt" has to hide "secret.txt", so separators and letter case are both covered.
    tree.Write("final.txt", "Secret.txt\tpacked.txt\r\nhidden\n");
    tree.Write("assets/secret.txt", "secret");
    tree.Write("assets/visible.txt", "visible");
    tree.Write("assets/hidden/inside.txt", "inside");
    tree.Write("packsrc/packed.txt", "packed");
    ASSERT_TRUE(tree.Pack("assets/p.gkp", "packsrc"));
    tree.Scan();
    EXPECT_EQ(ReadVirtual("secret.txt"), "<closed>");
    EXPECT_EQ(ReadVirtual("::assets/secret.txt"), "secret");  // "::" names are not filtered
    EXPECT_EQ(ReadVirtual("visible.txt"), "visible");
    EXPECT_EQ(ReadVirtual("hidden/inside.txt"), "<closed>");  // an ignored folder goes whole
    // packed.txt is on the list too, but it comes from a pack, and the list applies to loose files
    // only.
    EXPECT_EQ(ReadVirtual("packed.txt"), "packed");
}

TEST_F(FileTest, IgnoreListMaskRules) {
    // The second argument chooses between adding the names and taking them out. The return value
    // tells whether the text held "-*", so it is false here. Names are stored in lower case:
    // "A.txt" is found as "a.txt".
    EXPECT_FALSE(TFile::InternalAddFileMask("A.txt b.txt", true));
    EXPECT_EQ(TFile::mIgnoredFiles.count(str("a.txt")), 1u);
    EXPECT_FALSE(TFile::InternalAddFileMask("a.txt", false));
    EXPECT_EQ(TFile::mIgnoredFiles.count(str("a.txt")), 0u);
    // "-*" empties what was built so far; later names are added again.
    EXPECT_TRUE(TFile::InternalAddFileMask("c.txt -* d.txt", true));
    // b.txt is left from the first call and c.txt is added before "-*". Both go when the set is
    // emptied, and only d.txt follows, which gives a size of 1.
    EXPECT_EQ(TFile::mIgnoredFiles.size(), 1u);
    EXPECT_EQ(TFile::mIgnoredFiles.count(str("d.txt")), 1u);
}

TEST_F(FileTest, OversizedIgnoreListIsSkipped) {
    // The list is 100007 bytes long: the seven characters of the name and 100000 spaces. A list of
    // this size is passed over whole, so the name at its front hides nothing.
    tree.Write("final.txt", "big.txt" + std::string(100000, ' '));
    tree.Write("assets/big.txt", "big");
    tree.Scan();
    EXPECT_EQ(ReadVirtual("big.txt"), "big");
}

TEST_F(FileTest, ScanSkipsSvnFoldersAndKeepsReservedNamesOut) {
    tree.Write("assets/.svn/entries", "svn");
    tree.Write("assets/sub/.SVN/x.txt", "svn");
    tree.Write("assets/sub/kept.txt", "kept");
    // A loose file with this name would get the same key as the player's own prefs.dat and answer
    // in its place, so the scan must not enter it in the map.
    tree.Write("assets/user:prefs.dat", "hijack");
    tree.Scan();
    EXPECT_FALSE(TFile::Exists(".svn/entries"));
    // The folder on disk is spelled ".SVN", so the check for skipped folders has to ignore letter
    // case, and it applies below the top level too.
    EXPECT_FALSE(TFile::Exists("sub/.svn/x.txt"));
    EXPECT_EQ(ReadVirtual("sub/kept.txt"), "kept");
    EXPECT_EQ(TFile::mResourceMap.count(str("user:prefs.dat")), 0u);
    EXPECT_EQ(ReadVirtual("user:prefs.dat"), "<closed>");
}

TEST_F(FileTest, LinkedFoldersAreScannedOnce) {
    tree.Write("assets/loop/a.txt", "a");
    tree.Write("elsewhere/shared.txt", "shared");
    tree.Write("user/sub/mine.txt", "mine");
    // Relative link targets start from the folder that holds the link: "." is assets/loop itself,
    // and "../.." leads from assets/loop to the root of the tree.
    ASSERT_EQ(symlink(".", (tree.Root() + "/assets/loop/self").c_str()), 0);
    ASSERT_EQ(symlink("../..", (tree.Root() + "/assets/loop/top").c_str()), 0);  // the data folder's parent
    ASSERT_EQ(symlink((tree.Root() + "/elsewhere").c_str(), (tree.Root() + "/assets/linked").c_str()), 0);
    // The player's folder gets a loop of its own, from user/sub back to user, because it is
    // scanned as well.
    ASSERT_EQ(symlink("..", (tree.Root() + "/user/sub/back").c_str()), 0);
    tree.Scan();
    // A link to a folder found nowhere else is followed.
    EXPECT_EQ(ReadVirtual("linked/shared.txt"), "shared");
    EXPECT_EQ(ReadVirtual("loop/a.txt"), "a");
    EXPECT_EQ(TFile::mResourceMap.count(str("user:sub/mine.txt")), 1u);
    // A way back to a folder already scanned adds nothing under a new name.
    EXPECT_FALSE(TFile::Exists("loop/self/a.txt"));
    // (A "user:" name is looked up on disk too: the scan's result is the map.)
    EXPECT_EQ(TFile::mResourceMap.count(str("user:sub/back/sub/mine.txt")), 0u);
    // The link above "assets" reaches the folder itself once more.
    EXPECT_FALSE(TFile::Exists("loop/top/assets/loop/a.txt"));
    // The elsewhere folder can be reached by two links, but a folder is scanned once. Its files
    // are therefore known under the "linked" name alone.
    EXPECT_EQ(ReadVirtual("loop/top/elsewhere/shared.txt"), "<closed>");  // scanned through "linked"
}

// Two links back to their own folder make every level twice as wide: a scan
// bounded by depth alone makes 2^32 visits and never ends.
TEST_F(FileTest, FoldersLinkingBackTwiceEndTheScan) {
    // The same double loop is built below both scanned roots, the data folder and the player's
    // folder.
    for (const char* root : {"assets/twice", "user/twice"}) {
        tree.Write(std::string(root) + "/x.txt", "x");
        ASSERT_EQ(symlink(".", (tree.Root() + "/" + root + "/a").c_str()), 0);
        ASSERT_EQ(symlink(".", (tree.Root() + "/" + root + "/b").c_str()), 0);
    }
    tree.Scan();
    EXPECT_EQ(ReadVirtual("twice/x.txt"), "x");
    EXPECT_EQ(TFile::mResourceMap.count(str("user:twice/x.txt")), 1u);
    EXPECT_FALSE(TFile::Exists("twice/a/x.txt"));
    // The player's side is checked in the map, since Exists would follow the link on disk and find
    // the file.
    EXPECT_EQ(TFile::mResourceMap.count(str("user:twice/b/x.txt")), 0u);
}

TEST_F(FileTest, UserNamesWriteBelowThePlayersFolder) {
    // Before anything is written, the name neither opens nor exists.
    EXPECT_EQ(ReadVirtual("user:prefs.dat"), "<closed>");
    EXPECT_FALSE(TFile::Exists("user:prefs.dat"));

    TFile out;
    // Opening for writing creates the missing folders Saves and Slot1. The path on disk is in
    // lower case, as the next read from the tree shows.
    ASSERT_TRUE(out.Open("user:Saves/Slot1/prefs.dat", kFileWrite));
    EXPECT_EQ(out.Write("saved", 5), 5u);
    EXPECT_TRUE(out.Flush());
    out.Close();
    EXPECT_EQ(tree.Read("user/saves/slot1/prefs.dat"), "saved");
    // Writing also enters the new file in the map with its full path, so it can be found without
    // another scan.
    EXPECT_EQ(TFile::mResourceMap[str("user:saves/slot1/prefs.dat")],
              str((tree.Root() + "/user/saves/slot1/prefs.dat").c_str()));
    EXPECT_EQ(ReadVirtual("user:saves/slot1/prefs.dat"), "saved");

    ASSERT_TRUE(out.Open("common:shared.dat", kFileWrite));
    out.Write("c", 1);
    out.Close();
    // The first append has to create the file and the second must continue it: "d" followed by "e"
    // gives "de".
    ASSERT_TRUE(out.Open("desktop:shot.txt", kFileAppend));
    out.Write("d", 1);
    out.Close();
    ASSERT_TRUE(out.Open("desktop:shot.txt", kFileAppend));
    out.Write("e", 1);
    out.Close();
    EXPECT_EQ(tree.Read("common/shared.dat"), "c");
    EXPECT_EQ(tree.Read("desktop/shot.txt"), "de");
}

TEST_F(FileTest, PlayerFilesOpenForReadingWithReadAccessAlone) {
    tree.Write("user/prefs.dat", "profiles");
    tree.Write("user/locked.dat", "secret");
    // The relative paths work because the working directory is the root of the tree. Mode 0444
    // allows reading only, and 0200 allows the owner to write but nobody to read.
    ASSERT_EQ(chmod("user/prefs.dat", 0444), 0);
    ASSERT_EQ(chmod("user/locked.dat", 0200), 0);
    GiveToUnprivileged(tree.Root());
    GiveToUnprivileged(tree.Root() + "/user");
    // Permission bits do not hold back root, so the checks run without its rights. The function
    // returns a text that names the first failure, and an empty text means success.
    EXPECT_EQ(RunUnprivileged([]() -> std::string {
                  TFile::mUserDir = "user";     // below the working directory
                  // Clears the state taken over from the parent, so that the names are looked up
                  // again with the reduced rights.
                  TFile::ShutDownFileSystem();  // nothing the parent looked up
                  if (ReadVirtual("user:prefs.dat") != "profiles") {
                      return "a read-only player file does not open for reading";
                  }
                  if (TFile::Exists("user:locked.dat") || ReadVirtual("user:locked.dat") != "<closed>") {
                      return "a player file without read access opens";
                  }
                  TFile out;
                  if (out.Open("user:prefs.dat", kFileWrite)) {
                      return "a read-only player file opens for writing";
                  }
                  return "";
              }),
              "");
}

TEST_F(FileTest, UserNamesNeedTheFolderToBeKnown) {
    // Without a player's folder there is no place for a "user:" name to point to. Opening must
    // fail rather than create the file somewhere else.
    TFile::mUserDir = str();
    TFile out;
    EXPECT_FALSE(out.Open("user:prefs.dat", kFileWrite));
    EXPECT_FALSE(TFile::Exists("user:prefs.dat"));
}

TEST_F(FileTest, ReplaceRenamesOverTheOldFile) {
    tree.Write("user/prefs.dat", "old");
    TFile out;
    ASSERT_TRUE(out.Open("user:prefs.tmp", kFileWrite));
    out.Write("new", 3);
    // The data is flushed and the file closed before the rename, so the new name never stands for
    // a half-written file.
    ASSERT_TRUE(out.Flush());
    out.Close();
    EXPECT_TRUE(TFile::Replace("user:prefs.tmp", "user:prefs.dat"));
    EXPECT_EQ(tree.Read("user/prefs.dat"), "new");
    EXPECT_FALSE(tree.Exists("user/prefs.tmp"));
    // With a source that does not exist, Replace reports failure.
    EXPECT_FALSE(TFile::Replace("user:gone.tmp", "user:prefs.dat"));
}

TEST_F(FileTest, ScanAddsThePlayersAndTheSharedFiles) {
    tree.Write("user/strings_fr.xml", "fr");
    tree.Write("user/Sub/Deep.txt", "deep");
    tree.Write("common/shared.txt", "shared");
    tree.Scan();
    // The key is in lower case while the stored path keeps the spelling on disk, which matters
    // where file names are case-sensitive.
    EXPECT_EQ(TFile::mResourceMap[str("user:sub/deep.txt")],
              str((tree.Root() + "/user/Sub/Deep.txt").c_str()));
    EXPECT_EQ(ReadVirtual("user:sub/deep.txt"), "deep");
    EXPECT_TRUE(TFile::Exists("common:shared.txt"));

    std::vector<std::string> names;
    str name;
    // The walk starts from an empty name, and each call replaces it with the next one. With false
    // as the last argument, files in subfolders are left out, so sub/deep.txt does not appear.
    while (TFile::GetNextFile("user:", &name, false)) {
        names.push_back(name.c_str());
    }
    EXPECT_EQ(names, std::vector<std::string>({"user:strings_fr.xml"}));
}

TEST_F(FileTest, ActiveXModeScansOnlyTheDataFolder) {
    tree.Write("user/mine.txt", "mine");
    tree.Write("assets/data.txt", "data");
    // With this setting the scan leaves out the player's folder and still reads the data folder.
    TPlatform::SetConfig("activex", "1");
    tree.Scan();
    EXPECT_EQ(TFile::mResourceMap.count(str("user:mine.txt")), 0u);
    EXPECT_EQ(TFile::mResourceMap.count(str("data.txt")), 1u);
    TPlatform::SetConfig("activex", "");
    // The setting takes effect at the next scan: once it is cleared, the player's file is found
    // again.
    tree.Scan();
    EXPECT_EQ(TFile::mResourceMap.count(str("user:mine.txt")), 1u);
}

TEST_F(FileTest, GetNextFileWalksAFolderInKeyOrder) {
    // "levels.xml" and "levels2/level01.xml" begin with the same letters as the folder "levels"
    // but lie outside it, so a plain prefix comparison would wrongly list them.
    for (const char* f : {"levels/level02.xml", "levels/level01.xml", "levels/old/level01.xml", "levels.xml",
                          "levels2/level01.xml", "other/level01.xml"}) {
        tree.Write(std::string("assets/") + f, "x");
    }
    tree.Scan();
    // Passes the same string back in on every call, because the previous name is the only record
    // of how far the walk has come.
    auto list = [](const char* folder, bool deep) {
        std::vector<std::string> names;
        str name;
        while (TFile::GetNextFile(folder, &name, deep)) {
            names.push_back(name.c_str());
        }
        return names;
    };
    EXPECT_EQ(list("levels", false), std::vector<std::string>({"levels/level01.xml", "levels/level02.xml"}));
    EXPECT_EQ(list("Levels", true), std::vector<std::string>({"levels/level01.xml", "levels/level02.xml",
                                                              "levels/old/level01.xml"}));
    // A trailing slash on the folder name makes no difference.
    EXPECT_EQ(list("levels/", false), std::vector<std::string>({"levels/level01.xml", "levels/level02.xml"}));
    EXPECT_TRUE(list("missing", true).empty());

    // Continuing from a name picks up after it.
    str name("levels/level01.xml");
    // The starting name need not come from an earlier call; level01.xml leads to level02.xml.
    ASSERT_TRUE(TFile::GetNextFile("levels", &name, false));
    EXPECT_EQ(name, str("levels/level02.xml"));
}

TEST_F(FileTest, MemoryFilesRegisterAndRemove) {
    static char block[] = "a\r\nb";
    // The size of 4 counts a, CR, LF and b and leaves out the terminator of the literal.
    TFile::AddMemoryFile("Cursor.PNG", block, 4);
    EXPECT_EQ(ReadVirtual("cursor.png"), std::string("a\r\nb"));
    // Text mode drops the carriage return from memory files too, so three characters arrive.
    EXPECT_EQ(ReadVirtual("CURSOR.png", kFileReadText), "a\nb");
    TFile out;
    // Memory files are read-only: opening one for writing fails and leaves the object closed.
    EXPECT_FALSE(out.Open("cursor.png", kFileWrite));
    EXPECT_FALSE(out.IsOpen());
    // Removal finds the entry whatever the spelling, so a freed block is
    // never reachable.
    TFile::AddMemoryFile("Cursor.PNG", nullptr, 0);
    EXPECT_FALSE(TFile::Exists("cursor.png"));
}

// Each back end holding the same text: gk_gets returns every line, the last
// one also without its line break, and null only once nothing was read.
TEST_F(FileTest, GetsReturnsEveryLineFromEveryBackEnd) {
    struct Text {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // In the third text a CR LF pair gives two pieces, "one\r" and "\n": read without text mode, a
    // line ends after a carriage return as well as after a line feed. The last text is empty and
    // must give no lines at all.
    const Text texts[] = {
        {"a\nb", {"a\n", "b"}},
        {"a\n", {"a\n"}},
        {"one\r\ntwo\n", {"one\r", "\n", "two\n"}},
        {"", {}},
    };
    static std::string memory[4];
    for (size_t i = 0; i < 4; ++i) {
        const std::string file = "t" + std::to_string(i) + ".txt";
        tree.Write("assets/" + file, texts[i].bytes);
        tree.Write("packsrc/p" + file, texts[i].bytes);
        // The string is filled before its address is registered, since assigning to it later could
        // move its bytes.
        memory[i] = texts[i].bytes;
        // The empty text is registered with a size of 0 but a non-null pointer, so it is an empty
        // file that opens. A null pointer would remove the entry instead.
        TFile::AddMemoryFile(("m" + file).c_str(), &memory[i][0],
                             static_cast<unsigned int>(memory[i].size()));
    }
    ASSERT_TRUE(tree.Pack("assets/lines.gkp", "packsrc"));
    // The memory files were registered before this scan and must still open after it.
    tree.Scan();
    for (size_t i = 0; i < 4; ++i) {
        // The prefix selects the back end: none for disk, "p" for the pack and "m" for memory.
        for (const char* kind : {"", "p", "m"}) {
            std::string name = std::string(kind) + "t" + std::to_string(i) + ".txt";
            TFile* file = gk_open(name.c_str(), kFileRead);
            ASSERT_NE(file, nullptr) << name;
            EXPECT_EQ(Lines(file), texts[i].lines) << name;
            gk_close(file);
        }
    }
}

TEST_F(FileTest, GetsSplitsLongLinesAndDropsReturnsInTextMode) {
    // The pack holds CR LF and the disk file a bare line feed. Text mode drops the return, so both
    // give the same pieces.
    tree.Write("packsrc/long.txt", "abcd\r\ne");
    ASSERT_TRUE(tree.Pack("assets/long.gkp", "packsrc"));
    tree.Write("assets/disk.txt", "abcd\ne");
    tree.Scan();
    TFile* file = gk_open("long.txt", kFileReadText);
    ASSERT_NE(file, nullptr);
    // Three bytes leave room for two characters and the terminator, so "abcd\n" is split into
    // "ab", "cd" and "\n".
    EXPECT_EQ(Lines(file, 3), std::vector<std::string>({"ab", "cd", "\n", "e"}));
    gk_close(file);
    file = gk_open("disk.txt", kFileReadText);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(Lines(file, 3), std::vector<std::string>({"ab", "cd", "\n", "e"}));
    char buffer[1];
    EXPECT_EQ(gk_gets(file, buffer, 1), nullptr);
    gk_close(file);
}

TEST_F(FileTest, HandleFunctionsOnDiskFiles) {
    tree.Write("assets/empty.txt", "");
    tree.Write("assets/ab.txt", "ab");
    tree.Scan();

    TFile* empty = gk_open("empty.txt", kFileRead);
    ASSERT_NE(empty, nullptr);
    // Running into the end gives -1 and sets the end-of-file state, but it does not count as an
    // error.
    EXPECT_EQ(gk_getc(empty), -1);
    EXPECT_TRUE(gk_eof(empty));
    EXPECT_EQ(gk_error(empty), 0);
    gk_close(empty);

    TFile* file = gk_open("ab.txt", kFileRead);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 2);
    EXPECT_EQ(gk_getc(file), 'a');
    gk_ungetc(file);
    gk_ungetc(file);  // a second push-back without a read has no effect
    EXPECT_EQ(gk_getc(file), 'a');
    // Both push-backs together moved the position from 1 to 0 only, so reading 'a' again brings it
    // to 1.
    EXPECT_EQ(gk_tell(file), 1);
    EXPECT_EQ(gk_getc(file), 'b');
    EXPECT_FALSE(gk_eof(file));  // set only by a read past the end
    EXPECT_EQ(gk_getc(file), -1);
    EXPECT_TRUE(gk_eof(file));
    // Seeking clears the end-of-file state, and reading goes on from the new position.
    EXPECT_EQ(gk_seek(file, 0, kSeekStart), 0);
    EXPECT_EQ(gk_getc(file), 'a');
    gk_seek(file, -1, kSeekEnd);
    gk_ungetc(file);  // nothing read since the seek: nothing to push back
    EXPECT_EQ(gk_getc(file), 'b');
    gk_close(file);

    EXPECT_EQ(gk_open("missing.txt", kFileRead), nullptr);
    // Closing a null handle is allowed, so callers need no check after a failed open.
    gk_close(nullptr);
    // On an object that was never opened, each call gives a harmless result: -1, zero or end of
    // file. gk_read gets a null buffer here and must return before touching it.
    TFile closed;
    EXPECT_EQ(gk_tell(&closed), -1);
    EXPECT_EQ(gk_getc(&closed), -1);
    EXPECT_TRUE(gk_eof(&closed));
    EXPECT_EQ(gk_error(&closed), 1);
    EXPECT_EQ(closed.Size(), 0);
    EXPECT_EQ(gk_read(&closed, nullptr, 4), 0u);
    EXPECT_EQ(gk_write(&closed, "x", 1), 0u);
    EXPECT_FALSE(closed.Flush());
}

TEST_F(FileTest, WritingToADataFileCreatesItsFoldersInPlace) {
    tree.Write("assets/levels/level01.xml", "old");
    tree.Scan();
    TFile out;
    // The name resolves to the file that the scan found, and that file is overwritten where it
    // lies in the data folder.
    ASSERT_TRUE(out.Open("levels/level01.xml", kFileWrite));
    out.Write("new", 3);
    out.Close();
    EXPECT_EQ(tree.Read("assets/levels/level01.xml"), "new");
}

}  // namespace
