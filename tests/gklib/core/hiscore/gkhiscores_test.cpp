/*
 * Records scores through TGkHiscores and checks the tables it answers from and the score file it
 * leaves behind. The key, game handle and version are configured before a manager is built, then a
 * score type and a player are chosen as properties, and later calls act on those. A manager built
 * with true saves on each LogScore, and one built with false loads but does not write, so a second
 * manager can check what the first one stored. Files are also written by hand, intact or damaged,
 * to test loading without relying on the writer.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "core/base/encrypt.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/platform.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/scorefilebytes.h"

namespace {

// Files are built and deciphered here with the same key that the manager is configured with.
const char kKey[] = "SGlTY29yZXMx";
// Searched for in the captured log, so it has to match the manager's message word for word.
const char kChecksumLine[] = "HiScores: Checksum did not match! Ignoring saved score data.";

// One LogScore call. The name is a borrowed pointer and has to stay valid until the score is
// recorded.
struct Recorded {
    const char* player;
    int score;
    bool onePerUser;
};

class Hiscores : public testing::Test {
protected:
    // Runs before each test body, so the settings are in place when a manager is constructed. The
    // version set here reappears in the saved rows. The test for a missing key overrides the first
    // setting.
    void SetUp() override {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(kKey));
        TPlatform::SetConfig(str(TPlatform::kGKGameHandle), str("chocshop"));
        TPlatform::SetConfig(str(TPlatform::kGameVersion), str("1.0"));
    }

    // The player is a property of the manager and not an argument of LogScore, so it has to be set
    // first. It stays set afterwards, and later queries about the current player refer to the one
    // recorded last.
    static void Record(TGkHiscores& h, const Recorded& r, const char* data = "7") {
        h.SetProperty(TGkHiscores::kPlayerName, str(r.player));
        h.LogScore(r.score, r.onePerUser, data, nullptr);
    }

    // "rank:name:score" of every row of the current local table.
    static std::string Rows(TGkHiscores& h, bool local = true) {
        // Flattens the table into one line, so that order, ranks and number of rows are compared
        // together. The rank is the one the manager reports and not the row's position, which
        // makes ties visible.
        std::string out;
        for (int i = 0; i < h.GetScoreCount(local); ++i) {
            int rank = 0, score = 0;
            char name[64];
            bool flag = false;
            EXPECT_TRUE(h.GetScore(local, i, &rank, name, sizeof name, &flag, &score, nullptr, 0));
            if (local) {
                EXPECT_TRUE(flag);
            }
            if (!out.empty()) out += " ";
            out += std::to_string(rank) + ":" + name + ":" + std::to_string(score);
        }
        return out;
    }

    // Reads the file from disk and deciphers it, so the checks see what was really stored and not
    // the manager's memory.
    std::string FileText() const { return ScoreFileText(tree.Read("user/hiscore.dat"), kKey); }

    // The test framework builds a new fixture for each test, so the tree and any score file in it
    // are not carried over.
    TestDataTree tree;
};

TEST_F(Hiscores, RecordingKeepsOrderRanksAndOneRowPerPlayer) {
    struct Case {
        const char* name;
        std::vector<Recorded> scores;
        const char* expected;
    };
    // A rank is one more than the number of higher scores. With 100, 100, 100 and 90, the first
    // three share rank 1 and the last gets 4. With one row per player, a score has to beat the old
    // one to count, and an equal score leaves the row as it was.
    const Case cases[] = {
        {"first score makes a table", {{"ann", 100, true}}, "1:ann:100"},
        {"lower score of the same player is dropped", {{"ann", 500, true}, {"ann", 400, true}}, "1:ann:500"},
        {"equal score of the same player is dropped", {{"ann", 500, true}, {"ann", 500, true}}, "1:ann:500"},
        {"higher score replaces the player's row",
         {{"ann", 400, true}, {"bob", 450, true}, {"ann", 500, true}},
         "1:ann:500 2:bob:450"},
        {"a new row goes after older equal scores",
         {{"ann", 100, true}, {"bob", 100, true}, {"cid", 90, true}, {"dan", 100, true}},
         "1:ann:100 1:bob:100 1:dan:100 4:cid:90"},
        {"without one per user a player has many rows",
         {{"ann", 100, false}, {"ann", 100, false}, {"ann", 120, false}},
         "1:ann:120 2:ann:100 2:ann:100"},
        {"rows sort by descending score",
         {{"ann", 10, true}, {"bob", 30, true}, {"cid", 20, true}, {"dan", -5, true}},
         "1:bob:30 2:cid:20 3:ann:10 4:dan:-5"},
        {"names match exactly", {{"ann", 10, true}, {"Ann", 5, true}}, "1:ann:10 2:Ann:5"},
    };
    for (const Case& c : cases) {
        // Each case starts with a new manager that does not save, so no rows pass from one case to
        // the next.
        TGkHiscores h(false);
        h.SetProperty(TGkHiscores::kScoreType, str(c.name));
        for (const Recorded& r : c.scores) Record(h, r);
        EXPECT_EQ(Rows(h), c.expected) << c.name;
    }
}

TEST_F(Hiscores, HigherScoreOfAPlayerKeepsTheGuidButIsNotSubmitted) {
    // The stored row is marked as submitted, so it offers nothing to submit when loaded.
    tree.Write("user/hiscore.dat",
               ScoreFileBytes("<score name=\"story\"><row rank=\"1\" score=\"400\" submit=\"1\" name=\"ann\" "
                              "guid=\"0123456789abcdef0123456789abcdef\"/></score>",
                              kKey));
    TGkHiscores h(true);
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    EXPECT_FALSE(h.GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
    // A better score keeps the row's guid but resets submit to 0, which makes the player eligible
    // again.
    Record(h, {"ann", 500, true});
    EXPECT_EQ(Rows(h), "1:ann:500");
    EXPECT_TRUE(h.GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
    const std::string text = FileText();
    // The two attributes are matched together, including the line break and indentation between
    // them, so that both belong to the same row.
    EXPECT_NE(text.find("submit=\"0\"\n        guid=\"0123456789abcdef0123456789abcdef\""), std::string::npos)
        << text;
    // A new player's row gets a guid of its own.
    Record(h, {"bob", 450, true});
    // The lookahead rejects the stored guid, so the match needs a second, different one of 32 hex
    // digits.
    EXPECT_EQ(std::regex_search(FileText(),
                                std::regex("guid=\"(?!0123456789abcdef0123456789abcdef)[0-9a-f]{32}\"")),
              true);
}

TEST_F(Hiscores, ScoreTypesKeepTablesApart) {
    TGkHiscores h(false);
    // No score type has been chosen yet. The query must answer zero rather than fail.
    EXPECT_EQ(h.GetScoreCount(true), 0);
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    Record(h, {"ann", 10, true});
    h.SetProperty(TGkHiscores::kScoreType, str("endless"));
    EXPECT_EQ(h.GetScoreCount(true), 0);
    Record(h, {"ann", 5, true});
    Record(h, {"bob", 6, true});
    EXPECT_EQ(Rows(h), "1:bob:6 2:ann:5");
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    EXPECT_EQ(Rows(h), "1:ann:10");
}

TEST_F(Hiscores, FullTableDropsTheLowestRow) {
    TGkHiscores h(false);
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    // Scores run from 1000 down to 501, so p499 is the last row, with rank 500. Each player
    // appears once, but the one-per-user rule is switched off so that nothing is replaced.
    for (int i = 0; i < 500; ++i) {
        const std::string name = "p" + std::to_string(i);
        Record(h, {name.c_str(), 1000 - i, false});
    }
    ASSERT_EQ(h.GetScoreCount(true), 500);
    // A score below a full table's last row is dropped, and the row count stays at 500.
    Record(h, {"low", 1, false});
    EXPECT_EQ(h.GetScoreCount(true), 500);
    int score = 0, rank = 0;
    char name[16];
    ASSERT_TRUE(h.GetScore(true, 499, &rank, name, sizeof name, nullptr, &score, nullptr, 0));
    EXPECT_STREQ(name, "p499");
    EXPECT_EQ(rank, 500);

    // Equal to the last row: the new row would be the 501st.
    Record(h, {"tie", 501, false});
    ASSERT_TRUE(h.GetScore(true, 499, nullptr, name, sizeof name, nullptr, &score, nullptr, 0));
    EXPECT_STREQ(name, "p499");

    // Goes in at the front, so every other row moves down by one: p499 falls off the end and p498
    // takes rank 500.
    Record(h, {"top", 5000, false});
    EXPECT_EQ(h.GetScoreCount(true), 500);
    ASSERT_TRUE(h.GetScore(true, 0, &rank, name, sizeof name, nullptr, &score, nullptr, 0));
    EXPECT_STREQ(name, "top");
    EXPECT_EQ(rank, 1);
    ASSERT_TRUE(h.GetScore(true, 499, &rank, name, sizeof name, nullptr, &score, nullptr, 0));
    EXPECT_STREQ(name, "p498");
    EXPECT_EQ(rank, 500);
}

TEST_F(Hiscores, QueriesCutTextsAndWriteNothingWithoutData) {
    TGkHiscores h(false);
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    // Values that no real row here would give, so that the checks can tell whether a failed query
    // wrote to its outputs.
    int score = -1, rank = -1;
    char text[8];
    std::memset(text, '#', sizeof text);
    EXPECT_FALSE(h.GetScore(true, 0, &rank, text, sizeof text, nullptr, &score, nullptr, 0));
    EXPECT_FALSE(h.GetUserBestScore(TGkHiscores::kEligibleScore, &score, &rank, text, sizeof text));
    EXPECT_FALSE(h.GetUserBestScore(TGkHiscores::kGlobalScore, &score, &rank, text, sizeof text));
    EXPECT_FALSE(
        h.GetUserBestScore(static_cast<TGkHiscores::EUserScore>(7), &score, &rank, text, sizeof text));
    EXPECT_EQ(score, -1);
    EXPECT_EQ(rank, -1);
    EXPECT_EQ(text[0], '#');

    h.SetProperty(TGkHiscores::kPlayerName, str("a-long-player-name"));
    h.LogScore(42, true, "level 12 of 30", nullptr);
    // Room for four characters and the terminator, so the long name is cut to a-lo.
    char name[5];
    char data[1] = {'#'};
    // The data buffer is passed with size 0, so not even a terminator may be written to it.
    ASSERT_TRUE(h.GetScore(true, 0, &rank, name, sizeof name, nullptr, &score, data, 0));
    EXPECT_STREQ(name, "a-lo");
    EXPECT_EQ(data[0], '#');
    // Valid indexes stop at 0 here, so both 1 and -1 are refused. Output pointers may be null.
    EXPECT_FALSE(h.GetScore(true, 1, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(h.GetScore(true, -1, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0));

    ASSERT_TRUE(h.GetUserBestScore(TGkHiscores::kEligibleScore, &score, &rank, text, sizeof text));
    EXPECT_EQ(score, 42);
    EXPECT_EQ(rank, 1);
    // Eight bytes hold seven characters and the terminator, which cuts the text after level 1.
    EXPECT_STREQ(text, "level 1");
    // Another player has no eligible score here.
    h.SetProperty(TGkHiscores::kPlayerName, str("other"));
    EXPECT_FALSE(h.GetUserEligibleScore(&score, &rank, nullptr, 0));
}

TEST_F(Hiscores, ScoreFileLayoutIsTheEncipheredTextAndItsChecksum) {
    {
        // The block destroys this manager before the file is examined.
        TGkHiscores h(true);
        h.SetProperty(TGkHiscores::kScoreType, str("story"));
        Record(h, {"ann", 100, true}, "");
    }
    struct stat info;
    ASSERT_EQ(stat((tree.Root() + "/user/hiscore.dat").c_str(), &info), 0);
    // The score file may be read and written by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string bytes = tree.Read("user/hiscore.dat");
    const std::string text = FileText();
    std::smatch guid;
    ASSERT_TRUE(std::regex_search(text, guid, std::regex("guid=\"([0-9a-f]{32})\""))) << text;
    // The guid differs from run to run, so the one found in the file is spliced into the expected
    // text. The game data was empty, and no attribute is written for it.
    const std::string expected =
        "<?xml version=\"1.0\"?>\n"
        "<score\n"
        "    name=\"story\">\n"
        "    <row\n"
        "        rank=\"1\"\n"
        "        score=\"100\"\n"
        "        submit=\"0\"\n"
        "        guid=\"" +
        guid[1].str() +
        "\"\n"
        "        name=\"ann\"\n"
        "        version=\"1.0\">\n"
        "    </row>\n"
        "</score>\n";
    EXPECT_EQ(text, expected);
    // Body: the text and its NUL padded to whole blocks (at least one byte of
    // padding); then one 8-byte block.
    EXPECT_EQ(bytes.size(), (expected.size() + 1) / 8 * 8 + 8 + 8);
    // Compares every byte with an independently built file, which fixes the cipher and the
    // checksum as well as the text.
    EXPECT_EQ(ScoreFileBytes(expected, kKey), bytes);
}

TEST_F(Hiscores, ScoreFileRoundTripKeepsHostileTexts) {
    // Holds quotes, markup and a text that already looks escaped. If it were decoded twice, &amp;
    // would come back as a bare ampersand.
    const char* hostile = "q\"uo'te <b>&amp; caf\xc3\xa9 \xe2\x98\x83";
    {
        TGkHiscores h(true);
        h.SetProperty(TGkHiscores::kScoreType, str("type \"<x>\""));
        h.SetProperty(TGkHiscores::kPlayerName, str(hostile));
        h.LogScore(300, true, "data & <more>", "<medal name=\"m1\"/>");
        h.SetProperty(TGkHiscores::kPlayerName, str("bob"));
        h.LogScore(200, true, nullptr, nullptr);
    }
    // Built with false, which turns off writing but still loads the file that the first manager
    // saved.
    TGkHiscores h(false);
    h.SetProperty(TGkHiscores::kScoreType, str("type \"<x>\""));
    ASSERT_EQ(h.GetScoreCount(true), 2);
    char name[128], data[64];
    int score = 0, rank = 0;
    ASSERT_TRUE(h.GetScore(true, 0, &rank, name, sizeof name, nullptr, &score, data, sizeof data));
    EXPECT_STREQ(name, hostile);
    EXPECT_STREQ(data, "data & <more>");
    EXPECT_EQ(score, 300);
    EXPECT_EQ(Rows(h), std::string("1:") + hostile + ":300 2:bob:200");
    // The server data is markup itself, so it has to be stored escaped, or it would become child
    // elements of the file.
    EXPECT_NE(FileText().find("serverData=\"&lt;medal name=&quot;m1&quot;/&gt;\""), std::string::npos);
}

TEST_F(Hiscores, StoredRowsUsersAndMedalsLoadAsWritten) {
    // Contains repeats on purpose. The later user entry for ann and the later endless table
    // replace the earlier ones, and medals without a user name are not kept.
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<user player=\"ann\" name=\"old\" pass=\"x\"></user>\n"
        "<user player=\"ann\" name=\"annie\" pass=\"s3cret\"></user>\n"
        "<score name=\"story\"><row rank=\"3\" score=\"50\" submit=\"1\" name=\"ann\" guid=\"g1\"/>"
        "<row rank=\"7\" score=\"40\" submit=\"0\" name=\"ann\" gameData=\"12\"/></score>\n"
        "<score name=\"empty\"></score>\n"
        "<score name=\"endless\"><row rank=\"1\" score=\"1\" name=\"x\"/></score>\n"
        "<score name=\"endless\"><row rank=\"1\" score=\"9\" name=\"y\"/></score>\n"
        "<medals user=\"ann\"><medal medalname=\"gold\" type=\"type\" mode=\"story\" gameData=\"\" "
        "submit=\"0\"/>"
        "<medal medalname=\"silver\" type=\"game\" mode=\"\" gameData=\"\" submit=\"1\"/></medals>\n"
        "<medals user=\"\"><medal medalname=\"lost\" type=\"game\" submit=\"0\"/></medals>\n";
    tree.Write("user/hiscore.dat", ScoreFileBytes(text, kKey));
    TGkHiscores h(true);
    h.SetProperty(TGkHiscores::kPlayerName, str("ann"));
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    // Ranks come from the file as stored, here 3 and 7, and are not worked out again on loading.
    EXPECT_EQ(Rows(h), "3:ann:50 7:ann:40");
    int score = 0, rank = 0;
    char data[8];
    // The row with 50 is already submitted, so the lower score of 40 is the best one still
    // eligible.
    ASSERT_TRUE(h.GetUserEligibleScore(&score, &rank, data, sizeof data));
    EXPECT_EQ(score, 40);
    EXPECT_EQ(rank, 7);
    EXPECT_STREQ(data, "12");
    str account, password;
    ASSERT_TRUE(h.GetRememberedUserInfo(&account, &password));
    EXPECT_STREQ(account.c_str(), "annie");
    EXPECT_STREQ(password.c_str(), "s3cret");
    // Counts the gold medal, stored with submit 0, and leaves out the silver one, stored with 1.
    EXPECT_EQ(h.GetNumMedalsToSubmit(), 1);
    h.SetProperty(TGkHiscores::kScoreType, str("empty"));
    EXPECT_EQ(h.GetScoreCount(true), 0);
    h.SetProperty(TGkHiscores::kScoreType, str("endless"));
    EXPECT_EQ(Rows(h), "1:y:9");
    // Accounts and medals belong to a player, so switching to one without entries finds neither.
    h.SetProperty(TGkHiscores::kPlayerName, str("bob"));
    EXPECT_FALSE(h.GetRememberedUserInfo(&account, &password));
    EXPECT_EQ(h.GetNumMedalsToSubmit(), 0);

    // A save writes everything back, medals and users included.
    h.LogScore(1, true, nullptr, nullptr);
    const std::string saved = FileText();
    EXPECT_NE(saved.find("<user\n    player=\"ann\"\n    name=\"annie\"\n    pass=\"s3cret\">\n</user>\n"),
              std::string::npos)
        << saved;
    // Gold is checked with its empty game data still present: medals write that attribute even
    // when it has no text.
    EXPECT_NE(
        saved.find("<medals\n    user=\"ann\">\n    <medal\n        medalname=\"gold\"\n        "
                   "type=\"type\"\n        mode=\"story\"\n        gameData=\"\"\n        submit=\"0\">\n"),
        std::string::npos)
        << saved;
    EXPECT_EQ(saved.find("lost"), std::string::npos);
}

TEST_F(Hiscores, DamagedScoreFilesAreIgnoredAndOverwritten) {
    const std::string good = ScoreFileBytes(
        "<?xml version=\"1.0\"?>\n<score name=\"story\"><row rank=\"1\" score=\"5\" name=\"ann\"/></score>\n",
        kKey);
    TEncrypt cipher{str(kKey)};
    // The first call has no output buffer and returns the size needed, and the second fills a
    // buffer of that size. No NUL is added to the text, which one of the cases depends on.
    auto encipher = [&](const std::string& plain) {
        std::vector<char> out(
            cipher.EncryptBinary(plain.data(), static_cast<unsigned>(plain.size()), nullptr, 0, false));
        cipher.EncryptBinary(plain.data(), static_cast<unsigned>(plain.size()), out.data(),
                             static_cast<unsigned>(out.size()), false);
        return std::string(out.data(), out.size());
    };
    // The checksum XORs the body's bytes into four sums by position modulo 4, so bytes 0, 4 and 8
    // share the first. The four sums are then enciphered and appended. Bodies made here pass the
    // checksum, so they have to be rejected for another reason.
    auto withChecksum = [&](const std::string& body) {
        unsigned char sum[4] = {0, 0, 0, 0};
        for (std::size_t i = 0; i < body.size(); ++i) sum[i % 4] ^= static_cast<unsigned char>(body[i]);
        return body + encipher(std::string(reinterpret_cast<char*>(sum), 4));
    };
    std::string altered = good;
    // Falls within the last 8 bytes, which is the checksum block. The other alteration leaves that
    // block alone and changes the body.
    altered[altered.size() - 3] ^= 0x40;
    std::string bodyAltered = good;
    bodyAltered[5] ^= 1;
    struct Case {
        const char* name;
        std::string bytes;
        bool logsChecksum;
    };
    // Files of 8 bytes or fewer are ignored without a message, and a ninth byte is enough for the
    // log line. The same line also reports a body of 12 bytes, which is not a multiple of 8, and a
    // text that lacks its closing NUL.
    const Case cases[] = {
        {"empty file", "", false},
        {"8 bytes", good.substr(0, 8), false},
        {"checksum block altered", altered, true},
        {"body altered", bodyAltered, true},
        {"other key",
         ScoreFileBytes("<score name=\"story\"><row score=\"5\" name=\"ann\"/></score>", "T3RoZXJLZXkx"),
         true},
        {"body not whole blocks", withChecksum(std::string(12, 'k')), true},
        {"text without its end",
         withChecksum(encipher("<score name=\"story\"><row rank=\"1\" score=\"5\" name=\"ann\"/></score>")),
         true},
        {"9 bytes", good.substr(0, 9), true},
    };
    for (const Case& c : cases) {
        tree.Write("user/hiscore.dat", c.bytes);
        DbgCapture log;
        TGkHiscores h(true);
        h.SetProperty(TGkHiscores::kScoreType, str("story"));
        EXPECT_EQ(h.GetScoreCount(true), 0) << c.name;
        EXPECT_EQ(log.contains(kChecksumLine), c.logsChecksum) << c.name;
        h.SetProperty(TGkHiscores::kPlayerName, str("bob"));
        h.LogScore(9, true, nullptr, nullptr);
        // A damaged file must not block later saves: this second manager reads back the score that
        // the first wrote over it.
        TGkHiscores again(false);
        again.SetProperty(TGkHiscores::kScoreType, str("story"));
        EXPECT_EQ(Rows(again), "1:bob:9") << c.name;
    }
}

TEST_F(Hiscores, EverySaveRewritesTheFileUnlessSavingIsOff) {
    {
        TGkHiscores h(false);
        h.SetProperty(TGkHiscores::kScoreType, str("story"));
        Record(h, {"ann", 10, true});
    }
    EXPECT_FALSE(tree.Exists("user/hiscore.dat"));
    TGkHiscores h(true);
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    Record(h, {"ann", 500, true});
    ASSERT_TRUE(tree.Exists("user/hiscore.dat"));
    // With the file removed, its return can come only from the next save. The score that follows
    // is lower and is dropped, so the save cannot depend on a changed table.
    std::remove((tree.Root() + "/user/hiscore.dat").c_str());
    // Nothing recorded, yet the file is written again.
    Record(h, {"ann", 400, true});
    EXPECT_TRUE(tree.Exists("user/hiscore.dat"));
    EXPECT_NE(FileText().find("score=\"500\""), std::string::npos);
    // No temporary file is left behind.
    EXPECT_EQ(TestDataTree::Run("test $(ls '" + tree.Root() + "/user' | wc -l) -eq 1"), 0);
}

TEST_F(Hiscores, MissingKeyIsReportedAndTheManagerWorksOn) {
    // Replaces the key from SetUp and has to come before the construction, which is when the
    // missing key is reported.
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(""));
    DbgCapture log;
    TGkHiscores h(true);
    EXPECT_TRUE(log.contains("ERROR: No encryption key set before TGkHiscores construction!"));
    h.SetProperty(TGkHiscores::kScoreType, str("story"));
    Record(h, {"ann", 3, true});
    EXPECT_EQ(Rows(h), "1:ann:3");
    // Loads what the first manager saved under the same setting, so without a key both writing and
    // reading still work.
    TGkHiscores again(false);
    again.SetProperty(TGkHiscores::kScoreType, str("story"));
    EXPECT_EQ(Rows(again), "1:ann:3");
}

}  // namespace
