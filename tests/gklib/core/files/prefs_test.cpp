/*
 * Checks the preferences store through its public calls and through the bytes it leaves in
 * user/prefs.dat. Helpers build such files chunk by chunk, or in the older XML form, and take
 * saved ones apart again, using the key the store gets from the config. A store reads the file
 * while it is constructed, so a test writes settings and file first and constructs afterwards.
 * Saves go through user/prefs.dat.tmp, and several tests make that step fail to see that the old
 * file survives. Section -1 holds the global values and players count from 0.
 */
#include "core/files/prefs.h"

#include "core/base/encrypt.h"
#include "core/files/file.h"
#include "core/files/xmlnode.h"
#include "core/platform/platform.h"

#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/unprivileged.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The config and the helper ciphers share this key. If they differed, the store could not decipher
// the chunks built here, nor the helpers the chunks it saves.
const char kKey[] = "Zm9yVGVzdHM1";

struct Chunk {
    std::string id;
    std::string payload;  // as stored (enciphered unless USER)
};

// Low byte first, as in a chunk's length field: 0x400001 becomes 01 00 40 00.
std::string LE32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// Also low byte first: 1025 is 0x0401 and becomes 01 04. Serves the USER index and the name length
// inside a KVPR.
std::string LE16(unsigned int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Works in two passes: with no buffer EncryptBinary returns the size it needs, and with a buffer
// of that size it fills it and returns 0. The result can be longer than the input, so the size has
// to be asked for first.
std::string Encipher(const std::string& plain) {
    TEncrypt cipher{str(kKey)};
    const unsigned int size =
        cipher.EncryptBinary(plain.data(), static_cast<unsigned int>(plain.size()), nullptr, 0, false);
    std::string out(size, '\0');
    EXPECT_EQ(
        cipher.EncryptBinary(plain.data(), static_cast<unsigned int>(plain.size()), &out[0], size, false),
        0u);
    return out;
}

// The output buffer starts as large as the input and is then cut to GetLastSize, which drops the
// cipher's padding. A failure returns a marker text, so the caller's comparison fails visibly.
std::string Decipher(const std::string& bytes) {
    TEncrypt cipher{str(kKey)};
    std::string out(bytes.size(), '\0');
    if (cipher.DecryptBinary(bytes.data(), static_cast<unsigned int>(bytes.size()), &out[0],
                             static_cast<unsigned int>(out.size()), false) != 0)
        return "<failed>";
    out.resize(cipher.GetLastSize());
    return out;
}

// The length counts only the stored bytes, not the eight bytes of id and length in front of them.
// The damage cases rely on the length field being bytes 4 to 7.
std::string RawChunk(const std::string& id, const std::string& stored) {
    return id + LE32(static_cast<std::uint32_t>(stored.size())) + stored;
}

// The key's closing NUL is enciphered with it, as in the files the store writes.
std::string Ikey(const std::string& key) { return RawChunk("IKEY", Encipher(key + std::string(1, '\0'))); }

// Index 0 is the global section and n + 1 is player n, so User(1) opens player 0. The two bytes
// stay unenciphered.
std::string User(unsigned int index) { return RawChunk("USER", LE16(index)); }

// For "b" and "2" the plain bytes are 02 00, b, NUL, 2. The name length counts the NUL, and the
// value is simply the rest of the payload. No NUL follows the value here, while the store writes
// one after a string; both forms load.
std::string Kvpr(const std::string& name, const std::string& value) {
    return RawChunk("KVPR", Encipher(LE16(static_cast<unsigned int>(name.size() + 1)) + name +
                                     std::string(1, '\0') + value));
}

// Steps from header to header by 8 plus the stored length. Ending anywhere but exactly at the end
// of the file means a cut-off chunk or stray bytes, and the check after the loop reports it.
std::vector<Chunk> Chunks(const std::string& file) {
    std::vector<Chunk> chunks;
    std::size_t at = 0;
    while (at + 8 <= file.size()) {
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i)
            length = length << 8 | static_cast<unsigned char>(file[at + 4 + static_cast<std::size_t>(i)]);
        chunks.push_back({file.substr(at, 4), file.substr(at + 8, length)});
        at += 8 + length;
    }
    EXPECT_EQ(at, file.size());
    return chunks;
}

std::string Str(const str& s) { return s.c_str(); }

class PrefsTest : public testing::Test {
protected:
    // Config is set through static calls and other tests change both values, so they are written
    // afresh here. The encryption key has to be in place before a TPrefs is constructed.
    void SetUp() override {
        TPlatform::SetConfig(str("encryptionkey"), str(kKey));
        TPlatform::SetConfig(str("installkey"), str(""));
    }
    std::string PrefsFile() const { return tree.Read("user/prefs.dat"); }

    TestDataTree tree;
};

TEST_F(PrefsTest, EmptyStoreGivesDefaults) {
    TPrefs prefs(false);
    EXPECT_EQ(Str(prefs.GetStr(str("name"), str("Nobody"), 0)), "Nobody");
    EXPECT_EQ(prefs.GetInt(str("fullscreen"), 1, -1), 1);
    EXPECT_EQ(prefs.GetNumUsers(), 0);
    EXPECT_EQ(Str(prefs.GetInstallKey()), "unknown");
}

TEST_F(PrefsTest, SectionsValuesAndSizes) {
    TPrefs prefs(false);
    // Writing to player 2 brings players 0 and 1 into being as well, so the count is 3. They hold
    // no values, and player 1 still answers with the caller's default.
    prefs.SetStr(str("name"), str("Ann"), 2, false);
    EXPECT_EQ(prefs.GetNumUsers(), 3);
    EXPECT_EQ(Str(prefs.GetStr(str("name"), str("x"), 2)), "Ann");
    EXPECT_EQ(Str(prefs.GetStr(str("name"), str("x"), 1)), "x");
    // The last argument asks for an immediate save; with false the change stays in memory and no
    // file appears.
    EXPECT_FALSE(tree.Exists("user/prefs.dat"));

    prefs.SetInt(str("score"), -15, 0, false);
    EXPECT_EQ(prefs.GetInt(str("score"), 0, 0), -15);
    // Integers are kept as text: "-15" and its NUL make 4 bytes. GetInt parses that text, which is
    // why "7 dwarves" below reads as 7.
    EXPECT_EQ(prefs.GetBinary(str("score"), nullptr, 0, 0), 4);
    prefs.SetStr(str("score"), str("7 dwarves"), 0, false);
    EXPECT_EQ(prefs.GetInt(str("score"), 0, 0), 7);

    unsigned char blob[60];
    // Byte 1 becomes 7, so finding 0 in small[1] later shows that a buffer too short for the value
    // was left alone.
    for (unsigned i = 0; i < sizeof blob; ++i) blob[i] = static_cast<unsigned char>(i * 7);
    prefs.SetBinary(str("blob"), blob, sizeof blob, -1, false);
    unsigned char small[50] = {};
    unsigned char exact[60] = {};
    // GetBinary answers with the size needed, 60, when the buffer is too short or null, with 0
    // once the value is copied, and with -1 when the section lacks the name.
    EXPECT_EQ(prefs.GetBinary(str("blob"), small, sizeof small, -1), 60);
    EXPECT_EQ(small[1], 0);
    EXPECT_EQ(prefs.GetBinary(str("blob"), nullptr, 100, -1), 60);
    EXPECT_EQ(prefs.GetBinary(str("blob"), exact, sizeof exact, -1), 0);
    EXPECT_EQ(std::memcmp(exact, blob, sizeof blob), 0);
    EXPECT_EQ(prefs.GetBinary(str("none"), exact, sizeof exact, -1), -1);
    // Player 7 does not exist, and that gives 0 rather than -1. A return of 0 therefore does not
    // prove that anything was copied.
    EXPECT_EQ(prefs.GetBinary(str("blob"), exact, sizeof exact, 7), 0);

    prefs.SetStr(str("name"), str("Bob"), 1, false);
    // Deleting a player moves the later ones down: Bob goes from 1 to 0 and Ann from 2 to 1. An
    // index with no player, such as 9, changes nothing.
    prefs.DeleteUser(0);
    EXPECT_EQ(prefs.GetNumUsers(), 2);
    EXPECT_EQ(Str(prefs.GetStr(str("name"), str("x"), 0)), "Bob");
    EXPECT_EQ(Str(prefs.GetStr(str("name"), str("x"), 1)), "Ann");
    prefs.DeleteUser(9);
    EXPECT_EQ(prefs.GetNumUsers(), 2);

    DbgCapture capture;
    // Three section numbers outside the range, each refused with one log line and without adding
    // players. The last is the largest int, where adding one to get a stored index would overflow.
    prefs.SetStr(str("far"), str("v"), static_cast<int>(TPrefs::kMaxSectionIndex), false);
    prefs.SetStr(str("bad"), str("v"), -2, false);
    prefs.SetStr(str("huge"), str("v"), 2147483647, false);
    EXPECT_EQ(prefs.GetNumUsers(), 2);
    EXPECT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(Str(prefs.GetStr(str("huge"), str("d"), 2147483647)), "d");
    EXPECT_EQ(prefs.GetBinary(str("name"), nullptr, 0, -7), 0);
}

TEST_F(PrefsTest, SavedFileLayoutAndRestart) {
    {
        TPrefs prefs(true);
        // Saved at once, so the file can be examined while the store is still alive.
        prefs.SetInt(str("score"), -15, -1, true);
        const std::vector<Chunk> chunks = Chunks(PrefsFile());
        ASSERT_EQ(chunks.size(), 4u);
        // The first IKEY names the install key in use, and the second opens the data kept under
        // that key. USER 0 then selects the global section for the KVPR after it.
        const char* ids[] = {"IKEY", "IKEY", "USER", "KVPR"};
        for (std::size_t i = 0; i < chunks.size(); ++i) EXPECT_EQ(chunks[i].id, ids[i]);
        EXPECT_EQ(Decipher(chunks[0].payload), std::string("unknown", 8));
        EXPECT_EQ(Decipher(chunks[1].payload), std::string("unknown", 8));
        EXPECT_EQ(chunks[2].payload, LE16(0));
        // The name length is 6 for "score" and its NUL. The ten bytes that follow are that name
        // and "-15", each with its NUL.
        EXPECT_EQ(Decipher(chunks[3].payload), LE16(6) + std::string("score\0-15\0", 10));
        // The cipher's output comes in multiples of eight bytes. Chunk 2 is left out because a
        // USER payload is two plain bytes.
        for (const Chunk& c : {chunks[0], chunks[1], chunks[3]}) EXPECT_EQ(c.payload.size() % 8, 0u);
        prefs.SetStr(str("name"), str("Ann"), 1, false);  // reaches the file when the store goes
    }
    EXPECT_FALSE(tree.Exists("user/prefs.dat.tmp"));
    TPrefs again(false);
    EXPECT_EQ(again.GetInt(str("score"), 0, -1), -15);
    EXPECT_EQ(Str(again.GetStr(str("name"), str(""), 1)), "Ann");
    EXPECT_EQ(again.GetNumUsers(), 2);
}

TEST_F(PrefsTest, InstallKeyPrecedence) {
    // The first IKEY only names a key; each later one opens that key's own data. The value of v
    // differs in all four, so reading it shows which set was chosen.
    tree.Write("user/prefs.dat", Ikey("FirstKey") + Ikey("firstkey") + User(0) + Kvpr("v", "first") +
                                     Ikey("other") + User(0) + Kvpr("v", "other") + Ikey("conf") + User(0) +
                                     Kvpr("v", "conf") + Ikey("from file\n") + User(0) + Kvpr("v", "text"));
    // Keys are lower-cased before they are compared, so CONF finds the data under conf. It also
    // outranks the key named first in the file.
    TPlatform::SetConfig(str("installkey"), str("CONF"));
    {
        TPrefs prefs(false);
        EXPECT_EQ(Str(prefs.GetInstallKey()), "conf");
        EXPECT_EQ(Str(prefs.GetStr(str("v"), str(""), -1)), "conf");
    }
    // Once install.txt is there, the configured key no longer counts. This one supplies no key, so
    // the choice falls to the first IKEY in the file, "FirstKey" in lower case.
    tree.Write("assets/install.txt", "");
    tree.Scan();
    {
        TPrefs prefs(false);
        EXPECT_EQ(Str(prefs.GetInstallKey()), "firstkey");
        EXPECT_EQ(Str(prefs.GetStr(str("v"), str(""), -1)), "first");
    }
    tree.Write("assets/install.txt", "From File\n");
    {
        TPrefs prefs(true);
        // Text from install.txt is lower-cased but not trimmed: the newline is part of the key and
        // has to match the stored one.
        EXPECT_EQ(Str(prefs.GetInstallKey()), "from file\n");
        EXPECT_EQ(Str(prefs.GetStr(str("v"), str(""), -1)), "text");
        prefs.SetStr(str("v"), str("changed"), -1, true);
    }
    // Every install key's data is written back with each save.
    const std::vector<Chunk> chunks = Chunks(PrefsFile());
    std::vector<std::string> keys;
    for (const Chunk& c : chunks)
        if (c.id == "IKEY") keys.push_back(Decipher(c.payload));
    const std::string nul(1, '\0');
    // The key in use comes first, then the four data sets in alphabetical order, so "from file\n"
    // appears twice.
    EXPECT_EQ(keys, (std::vector<std::string>{"from file\n" + nul, "conf" + nul, "firstkey" + nul,
                                              "from file\n" + nul, "other" + nul}));
}

TEST_F(PrefsTest, DamagedFilesKeepWhatCameBefore) {
    // The intact part every case starts with: the global value a = 1, which has to load whatever
    // follows it.
    const std::string good = Ikey("unknown") + Ikey("unknown") + User(0) + Kvpr("a", "1");
    std::string badLength = RawChunk("KVPR", Encipher(LE16(3) + std::string("bb\0", 3)));
    // Overwrites only the length field, bytes 4 to 7 of the header, and leaves the payload as it
    // was.
    badLength.replace(4, 4, LE32(0));
    std::string longLength = RawChunk("KVPR", Encipher(LE16(3) + std::string("bb\0", 3)));
    // 4 MiB is 0x400000, so this length is the smallest one above the limit.
    longLength.replace(4, 4, LE32(0x400001));
    const struct {
        const char* what;
        std::string tail;
        std::string expectB;
    } cases[] = {
        {"whole file", User(1) + Kvpr("b", "2"), "2"},
        {"name length 0",
         RawChunk("KVPR", Encipher(LE16(0) + std::string("b\0"
                                                         "2",
                                                         3))) +
             Kvpr("b", "x"),
         ""},
        {"name past the payload",
         RawChunk("KVPR", Encipher(LE16(9) + std::string("b\0", 2))) + Kvpr("b", "x"), ""},
        {"short USER", RawChunk("USER", "\x01") + Kvpr("b", "x"), ""},
        {"USER 1025", User(1025) + Kvpr("b", "x"), ""},
        {"USER 1024", User(1024) + Kvpr("b", "2"), "2"},
        {"length 0", badLength, ""},
        {"length above 4 MiB", longLength, ""},
        {"length past the end", Kvpr("b", "2").substr(0, 20), ""},
        {"unknown chunk", RawChunk("ZZZZ", Encipher("x")) + Kvpr("b", "x"), ""},
        {"header cut short", std::string("KVP"), ""},
    };
    for (const auto& c : cases) {
        tree.Write("user/prefs.dat", good + c.tail);
        TPrefs prefs(false);
        EXPECT_EQ(Str(prefs.GetStr(str("a"), str(""), -1)), "1") << c.what;
        // A stored index is the player number plus one: USER 1024 is player 1023, the highest
        // accepted, while USER 1 in the first case is player 0.
        const int player = std::string(c.what) == "USER 1024" ? 1023 : 0;
        EXPECT_EQ(Str(prefs.GetStr(str("b"), str(""), player)), c.expectB) << c.what;
    }

    // Order matters as much as content. A file that opens with USER instead of IKEY gives no
    // values, nor does a KVPR with no USER before it.
    for (const std::string& file : {User(0) + Ikey("unknown") + User(0) + Kvpr("a", "1"),
                                    Ikey("unknown") + Ikey("unknown") + Kvpr("a", "1")}) {
        tree.Write("user/prefs.dat", file);
        TPrefs prefs(false);
        EXPECT_EQ(Str(prefs.GetStr(str("a"), str("none"), -1)), "none");
    }
}

TEST_F(PrefsTest, LargestChunkIsAccepted) {
    // A value whose enciphered chunk is exactly 4 MiB loads; the store
    // refuses a value one byte larger rather than write an unreadable file.
    const std::size_t valueSize = TPrefs::kMaxChunkLength - 1 - (3 + 3);  // 2 + "big" + NUL
    std::vector<unsigned char> big(valueSize, 0x5A);
    {
        TPrefs prefs(true);
        prefs.SetBinary(str("big"), big.data(), static_cast<unsigned int>(big.size()), -1, false);
        DbgCapture capture;
        // The longer name counts as well: 2 + 7 + 4194298 makes 4194307 plain bytes, over the
        // limit even before enciphering.
        std::vector<unsigned char> tooBig(valueSize + 1, 1);
        prefs.SetBinary(str("toobig"), tooBig.data(), static_cast<unsigned int>(tooBig.size()), -1, false);
        EXPECT_EQ(prefs.GetBinary(str("toobig"), nullptr, 0, -1), -1);
        EXPECT_EQ(capture.lines().size(), 1u);
        // This save also writes "big", which was set without saving. The refused value must not
        // keep later changes from reaching the file.
        prefs.SetInt(str("after"), 5, -1, true);
    }
    const std::vector<Chunk> chunks = Chunks(PrefsFile());
    bool sawFull = false;
    for (const Chunk& c : chunks) sawFull = sawFull || c.payload.size() == TPrefs::kMaxChunkLength;
    EXPECT_TRUE(sawFull);
    TPrefs prefs(false);
    EXPECT_EQ(prefs.GetBinary(str("big"), nullptr, 0, -1), static_cast<int>(valueSize));
    EXPECT_EQ(prefs.GetInt(str("after"), 0, -1), 5);
}

// Fails every write after the first `budget` bytes, as a full disk does.
class FullDiskPrefs : public TPrefs {
public:
    // The base constructor runs before this override is in force and before the budget is set, so
    // loading and anything else done there is not limited.
    FullDiskPrefs(unsigned long budget) : TPrefs(true), mBudget(budget) {}
    unsigned long WriteBytes(TFile& file, const void* data, unsigned long count) override {
        // Writes as much as still fits and returns that shorter count, which is how the store
        // learns of the failure. The budget is not refilled between saves, so after one short
        // write the next save gets nothing through.
        const unsigned long n = count < mBudget ? count : mBudget;
        mBudget -= n;
        return n ? TPrefs::WriteBytes(file, data, n) : 0;
    }
    unsigned long mBudget;
};

TEST_F(PrefsTest, AnInterruptedSaveKeepsTheOldFile) {
    {
        TPrefs prefs(true);
        prefs.SetStr(str("name"), str("Ann"), 0, true);
    }
    const std::string before = PrefsFile();
    ASSERT_FALSE(before.empty());
    // What a crash halfway through an earlier save left behind.
    tree.Write("user/prefs.dat.tmp", before.substr(0, before.size() / 2));
    {
        // Half the old file's size, so the save breaks off partway, after some bytes have already
        // been written.
        FullDiskPrefs prefs(static_cast<unsigned long>(before.size() / 2));
        EXPECT_EQ(Str(prefs.GetStr(str("name"), str(""), 0)), "Ann");
        DbgCapture capture;
        prefs.SetStr(str("name"), str("Bob"), 0, true);
        EXPECT_FALSE(prefs.SavePrefs());
        EXPECT_EQ(PrefsFile(), before);
        // The failed save removes its own partial file, and with it the leftover from before, so
        // no half-written copy remains.
        EXPECT_FALSE(tree.Exists("user/prefs.dat.tmp"));
        EXPECT_FALSE(capture.lines().empty());

        TPrefs reader(false);
        EXPECT_EQ(Str(reader.GetStr(str("name"), str(""), 0)), "Ann");
        // The failed saves left the new name in memory. With the limit lifted it is written when
        // the store goes, and the reader below finds Bob.
        prefs.mBudget = ~0ul;
    }
    TPrefs reader(false);
    EXPECT_EQ(Str(reader.GetStr(str("name"), str(""), 0)), "Bob");
}

// The player's folder is theirs, the file in it one they made read-only or
// took read access from: the store (running as the player, with permissions
// binding) must load what it can read and never replace what it cannot.
class LockedPrefsTest : public PrefsTest {
protected:
    void SetUp() override {
        // The base set-up has to come first because it sets the encryption key for the store made
        // next.
        PrefsTest::SetUp();
        {
            TPrefs prefs(true);
            prefs.SetStr(str("name"), str("Ann"), 0, true);
        }
        before = PrefsFile();
        ASSERT_FALSE(before.empty());
        // The folders change owner because replacing a file takes write permission on its folder,
        // not on the file itself.
        GiveToUnprivileged(tree.Root());
        GiveToUnprivileged(tree.Root() + "/user");
    }
    std::string before;
};

TEST_F(LockedPrefsTest, AReadOnlyFileLoadsAndSavesWithEverything) {
    ASSERT_EQ(chmod("user/prefs.dat", 0444), 0);
    // The function returns a text naming the step that failed, or an empty one, so the outer
    // comparison shows what went wrong.
    EXPECT_EQ(RunUnprivileged([]() -> std::string {
                  TFile::mUserDir = "user";
                  TFile::ShutDownFileSystem();
                  TPrefs prefs(true);
                  if (Str(prefs.GetStr(str("name"), str("none"), 0)) != "Ann") {
                      return "the read-only file did not load";
                  }
                  prefs.SetStr(str("level"), str("3"), 0, true);
                  return "";
              }),
              "");
    TPrefs reader(false);
    EXPECT_EQ(Str(reader.GetStr(str("name"), str("lost"), 0)), "Ann");
    EXPECT_EQ(Str(reader.GetStr(str("level"), str("lost"), 0)), "3");
}

TEST_F(LockedPrefsTest, AFileThatCannotBeReadIsNeverSavedOver) {
    // Write permission alone: the file exists and could be overwritten, but its contents cannot be
    // loaded. Saving would then replace Ann's data with only what was set since.
    ASSERT_EQ(chmod("user/prefs.dat", 0200), 0);
    EXPECT_EQ(RunUnprivileged([]() -> std::string {
                  TFile::mUserDir = "user";
                  TFile::ShutDownFileSystem();
                  DbgCapture capture;
                  TPrefs prefs(true);
                  if (!capture.contains("user:prefs.dat cannot be read")) {
                      return "no log line for the unreadable file";
                  }
                  prefs.SetStr(str("level"), str("3"), 0, true);
                  if (prefs.SavePrefs()) {
                      return "a save reported success";
                  }
                  return "";
              }),
              "");
    EXPECT_EQ(PrefsFile(), before);
    EXPECT_FALSE(tree.Exists("user/prefs.dat.tmp"));
}

TEST_F(PrefsTest, ASaveThatCannotMakeItsFileSaysSo) {
    {
        TPrefs prefs(true);
        prefs.SetStr(str("name"), str("Ann"), 0, true);
    }
    const std::string before = PrefsFile();
    // The temporary file cannot be made, as on a disk without free inodes.
    ASSERT_EQ(mkdir("user/prefs.dat.tmp", 0755), 0);
    TPrefs prefs(true);
    DbgCapture capture;
    prefs.SetStr(str("name"), str("Bob"), 0, true);
    EXPECT_FALSE(prefs.SavePrefs());
    EXPECT_TRUE(capture.contains("Could not save the preferences")) << capture.lines().size();
    EXPECT_EQ(PrefsFile(), before);
    // Cleared before the store goes out of scope at the end of the test. That it can be removed
    // also shows that the failed saves left it in place.
    ASSERT_EQ(rmdir("user/prefs.dat.tmp"), 0);
}

// The older form as its writer made it: a root element with an empty name.
std::string LegacyDocument() {
    // Two installs, so tests can choose either by key. Attributes of global and player elements
    // become the stored values, and only the first install has a player.
    TXmlNode root("");
    TXmlNode* install = root.CreateChild("install");
    install->SetAttribute("gkinstallkey", "Legacy");
    install->CreateChild("global")->SetAttribute("fullscreen", "0");
    TXmlNode* player = install->CreateChild("player");
    // Two bytes above 127 and an ampersand, so the name has to pass through XML escaping and the
    // signed check word unchanged.
    player->SetAttribute("name", "Zo\xC3\xAB & co");
    player->SetAttribute("level", "12");
    TXmlNode* other = root.CreateChild("install");
    other->SetAttribute("gkinstallkey", "elsewhere");
    other->CreateChild("global")->SetAttribute("x", "y");
    return root.AsString().c_str();
}

// Wraps the inner document as the older form did when a key was set: data1 holds it enciphered as
// text, data2 its check word in decimal. The size returned for text is one larger than the text
// itself, hence the cut by one byte.
std::string LegacyFile(const std::string& inner, std::int64_t check) {
    TEncrypt cipher{str(kKey)};
    const unsigned int size =
        cipher.EncryptBinary(inner.data(), static_cast<unsigned int>(inner.size()), nullptr, 0, true);
    std::string text(size, '\0');
    cipher.EncryptBinary(inner.data(), static_cast<unsigned int>(inner.size()), &text[0], size, true);
    text.resize(size - 1);
    TXmlNode root("");
    root.CreateChild("data1")->SetAttribute("data", text.c_str());
    root.CreateChild("data2")->SetAttribute("data",
                                            str::getFormatted("%lld", static_cast<long long>(check)).c_str());
    return root.AsString().c_str();
}

// XORs the bytes into four lanes by position: "ab" gives 0x61 ^ 0x6200 = 0x6261. Each byte is
// widened with its sign, so 0xC3 in the second lane contributes 0xFFFFC300 and also flips the
// lanes above it. The cast to signed char makes this the same on platforms where plain char is
// unsigned.
std::uint32_t CheckWord(const std::string& text) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        word ^= static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(text[i])))
                << (8 * (i % 4));
    return word;
}

TEST_F(PrefsTest, LegacyXmlIsConvertedOnLoad) {
    const std::string inner = LegacyDocument();
    const std::uint32_t check = CheckWord(inner);
    // The same 32 bits can be written as an unsigned or a signed number: 0x80000000 is 2147483648
    // or -2147483648. Both spellings have to be accepted.
    for (std::int64_t written :
         {static_cast<std::int64_t>(check), static_cast<std::int64_t>(static_cast<std::int32_t>(check))}) {
        tree.Write("user/prefs.dat", LegacyFile(inner, written));
        tree.Write("assets/install.txt", "");
        tree.Scan();
        {
            TPrefs prefs(true);
            // No key comes from install.txt, so the first install in the document decides, in
            // lower case.
            EXPECT_EQ(Str(prefs.GetInstallKey()), "legacy");
            EXPECT_EQ(prefs.GetInt(str("fullscreen"), 1, -1), 0);
            EXPECT_EQ(Str(prefs.GetStr(str("name"), str(""), 0)), "Zo\xC3\xAB & co");
            EXPECT_EQ(prefs.GetInt(str("level"), 0, 0), 12);
            EXPECT_EQ(prefs.GetNumUsers(), 1);
        }
        // The store rewrites the file in chunk form although the test changed no value. The second
        // store then reads the converted copy.
        EXPECT_EQ(PrefsFile().substr(0, 4), "IKEY");
        TPrefs reread(false);
        EXPECT_EQ(Str(reread.GetStr(str("name"), str(""), 0)), "Zo\xC3\xAB & co");
    }

    // A check word off by one makes the store drop the whole document: no players load, yet the
    // file is still rewritten in chunk form.
    tree.Write("user/prefs.dat", LegacyFile(inner, static_cast<std::int64_t>(check) + 1));
    {
        TPrefs prefs(true);
        EXPECT_EQ(prefs.GetNumUsers(), 0);
    }
    EXPECT_EQ(PrefsFile().substr(0, 4), "IKEY");
}

TEST_F(PrefsTest, LegacyXmlWithoutAKey) {
    TPlatform::SetConfig(str("encryptionkey"), str(""));
    // The inner document is written bare, without the data1 and data2 wrapping. The store logs the
    // missing key but still reads it, and install.txt selects the second install, which has no
    // player.
    tree.Write("user/prefs.dat", LegacyDocument());
    tree.Write("assets/install.txt", "elsewhere");
    tree.Scan();
    DbgCapture capture;
    TPrefs prefs(false);
    EXPECT_TRUE(capture.contains("ERROR: No encryption key set before TPrefs construction!"));
    EXPECT_EQ(Str(prefs.GetStr(str("x"), str(""), -1)), "y");
    EXPECT_EQ(prefs.GetNumUsers(), 0);
}

}  // namespace
