// The hiscore manager against the test score server on 127.0.0.1, over the
// libcurl transfer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/hiscore/gkhiscores.h"
#include "core/hiscore/httpdata.h"
#include "core/platform/platform.h"
#include "gklib/support/datatree.h"
#include "gklib/support/scoreserverprocess.h"
#include "sdl/curl/curlhttpdata.h"

namespace {

// Given both to the platform settings and to the server process. The two sides have to use the
// same key.
const char kKey[] = "T25saW5lS2V5";
// The text the manager gives when no usable reply came. A message sent by the server is shown in
// its place, as the error500 case below checks.
const char kNoConnection[] = "Unable to connect to server. Please try again later.";
const long kTotalMs = 2000;
const long long kBoundMs = 8000;

// Runs the manager, the transfer and a real server process together. Each test gets its own server
// and data folder, so scores do not carry over between tests.
class Online : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("http_proxy");
        unsetenv("HTTP_PROXY");
        unsetenv("all_proxy");
        unsetenv("ALL_PROXY");
        TCurlHttpData::Install();
        TCurlHttpData::SetTimeouts(1000, kTotalMs);
        // The settings and the server address file are in place before a test calls Make, so the
        // managers find them from the start.
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(kKey));
        TPlatform::SetConfig(str(TPlatform::kGKGameHandle), str("chocshop"));
        TPlatform::SetConfig(str(TPlatform::kGameVersion), str("1.0"));
        ASSERT_TRUE(server.running());
        tree.Write("hiscoreserver.txt", server.url() + "\n");
    }
    void TearDown() override {
        TCurlHttpData::SetTimeouts(0, 0);
        THttpData::SetFactory(nullptr);
    }

    // The score type and player name are set before the manager is handed over, so scores logged
    // afterwards belong to that player and table.
    std::unique_ptr<TGkHiscores> Make(const char* player, const char* type = "story") {
        std::unique_ptr<TGkHiscores> h(new TGkHiscores(true));
        h->SetProperty(TGkHiscores::kScoreType, str(type));
        h->SetProperty(TGkHiscores::kPlayerName, str(player));
        return h;
    }

    // Polls as a window animation does (every few ms) until the request
    // ends, at most kBoundMs.
    static int Finish(TGkHiscores& h, std::string* text = nullptr, bool* accepted = nullptr,
                      long long* elapsed = nullptr) {
        // The codes differ from those of TSimpleHttp: here 1 means still running, 0 success and 2
        // failure. A request that outlasts the bound returns 1. The buffer starts as an empty
        // string so the text is valid even if no message is written.
        char buffer[256] = "";
        const long long start = MonotonicMs();
        int status;
        while ((status = h.GetServerRequestStatus(buffer, sizeof buffer, accepted)) == 1 &&
               MonotonicMs() - start < kBoundMs)
            usleep(2000);
        if (text) *text = buffer;
        if (elapsed) *elapsed = MonotonicMs() - start;
        return status;
    }

    // Turns the server's rows into one line that a test can compare, such as "1:Bob B.:900(anon)
    // 2:annie:700". Passing false selects the online table.
    static std::string OnlineRows(TGkHiscores& h) {
        std::string out;
        for (int i = 0; i < h.GetScoreCount(false); ++i) {
            int rank = 0, score = 0;
            bool anonymous = false;
            char name[64];
            h.GetScore(false, i, &rank, name, sizeof name, &anonymous, &score, nullptr, 0);
            if (!out.empty()) out += " ";
            out +=
                std::to_string(rank) + ":" + name + ":" + std::to_string(score) + (anonymous ? "(anon)" : "");
        }
        return out;
    }

    TestDataTree tree;
    ScoreServerProcess server{kKey};
};

TEST_F(Online, TablesSubmissionsAndScoresRoundTrip) {
    std::unique_ptr<TGkHiscores> ann = Make("ann");
    // The category list is fetched first because RequestScores needs it: without categories the
    // request explains that instead of fetching.
    ann->RequestCategoryInformation();
    ASSERT_EQ(Finish(*ann), 0);
    ASSERT_EQ(ann->GetCategoryCount(), 2);
    char name[32];
    ASSERT_TRUE(ann->GetCategoryName(1, name, sizeof name));
    EXPECT_STREQ(name, "This week");

    ann->LogScore(700, true, "12", "<medal name=\"m\"/>");
    ASSERT_TRUE(ann->SubmitScore(str("annie"), str("pw1"), true));
    bool accepted = false;
    ASSERT_EQ(Finish(*ann, nullptr, &accepted), 0);
    EXPECT_TRUE(accepted);
    // An accepted score is used up, so it is no longer offered for submission.
    EXPECT_FALSE(ann->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));

    std::unique_ptr<TGkHiscores> bob = Make("bob");
    bob->LogScore(900, true, "30", nullptr);
    // With no password and false as the last argument, the score is entered without an account and
    // is later marked anonymous.
    ASSERT_TRUE(bob->SubmitScore(str("Bob B."), str(""), false));
    ASSERT_EQ(Finish(*bob, nullptr, &accepted), 0);
    EXPECT_TRUE(accepted);

    ann->RequestScores(0);
    ASSERT_EQ(Finish(*ann), 0);
    // Bob's 900 beats Annie's 700 although it was sent later, so the order comes from the score.
    // It also puts Annie at rank 2 in the check below.
    EXPECT_EQ(OnlineRows(*ann), "1:Bob B.:900(anon) 2:annie:700");
    int rank = 0, score = 0;
    char data[8];
    ASSERT_TRUE(ann->GetUserGlobalScore(&score, &rank, data, sizeof data));
    EXPECT_EQ(rank, 2);
    EXPECT_EQ(score, 700);
    // The "12" logged with the score comes back unchanged from the server.
    EXPECT_STREQ(data, "12");

    // Another score type is another table on the server.
    ann->SetProperty(TGkHiscores::kScoreType, str("endless"));
    ann->RequestScores(1);
    ASSERT_EQ(Finish(*ann), 0);
    // The request succeeds with no rows: both scores were logged under "story", so an empty table
    // is a valid answer and not a failure.
    EXPECT_EQ(ann->GetScoreCount(false), 0);
}

TEST_F(Online, WrongPasswordIsRefusedAndForgetsTheAccount) {
    std::unique_ptr<TGkHiscores> ann = Make("ann");
    // Ann's submission creates the account on the server, which gives the wrong password something
    // to be checked against.
    ann->LogScore(100, true, nullptr, nullptr);
    ASSERT_TRUE(ann->SubmitScore(str("annie"), str("right"), true));
    ASSERT_EQ(Finish(*ann), 0);

    std::unique_ptr<TGkHiscores> eve = Make("eve");
    eve->LogScore(5000, true, nullptr, nullptr);
    ASSERT_TRUE(eve->SubmitScore(str("annie"), str("wrong"), true));
    // The account is remembered as soon as the score is submitted, before the server has answered.
    // Only the refusal clears it again, so the order of these checks matters.
    EXPECT_TRUE(eve->GetRememberedUserInfo(nullptr, nullptr));
    std::string text;
    EXPECT_EQ(Finish(*eve, &text), 2);
    EXPECT_EQ(text, "Wrong account name or password");
    EXPECT_FALSE(eve->GetRememberedUserInfo(nullptr, nullptr));
    // The score stays eligible for another try.
    EXPECT_TRUE(eve->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
}

TEST_F(Online, MedalsAreDecipheredAndAccepted) {
    // Medal lists come only from the score file.
    {
        // The inner block destroys this manager before the next one is made. The second one logs
        // nothing itself, so its SubmitScore can succeed only with the score read back from the
        // file.
        std::unique_ptr<TGkHiscores> writer = Make("ann");
        writer->LogScore(1, true, nullptr, nullptr);
    }
    std::unique_ptr<TGkHiscores> ann = Make("ann");
    ASSERT_TRUE(ann->SubmitScore(str("annie"), str("pw"), true));
    ASSERT_EQ(Finish(*ann), 0);
    EXPECT_FALSE(ann->SubmitDataToServer("annie", "pw", true, true));
    ASSERT_TRUE(ann->SubmitMedalsToServer("<medal name=\"gold\" per=\"game\"/>", "annie", "pw", true));
    // Starts as true so that the false checked below must have been written by Finish. The request
    // itself succeeds while the medal is reported as not accepted.
    bool accepted = true;
    EXPECT_EQ(Finish(*ann, nullptr, &accepted), 0);
    EXPECT_FALSE(accepted);
    ASSERT_TRUE(ann->SubmitMedalsToServer("<medal/>", "annie", "pw", true));
    std::string text;
    EXPECT_EQ(Finish(*ann, &text), 2);
    EXPECT_EQ(text, kNoConnection);
}

// Runs three kinds of request against six faulty modes, 18 failures in all, on one manager. State
// damaged by an early failure would therefore show up in a later round.
TEST_F(Online, MisbehavingServerFailsEveryKindOfRequestAndTheManagerRecovers) {
    struct Case {
        const char* mode;
        const char* text;
    };
    // The garbage mode counts as a reply for the transfer, but the manager cannot read it and
    // reports it like a lost connection. The error500 reply is readable, so its own message is
    // passed on.
    const Case cases[] = {
        {"mode silent", kNoConnection}, {"mode slow 400", kNoConnection}, {"mode huge", kNoConnection},
        {"mode cut", kNoConnection},    {"mode garbage", kNoConnection},  {"mode error500", "Server trouble"},
    };
    std::unique_ptr<TGkHiscores> ann = Make("ann");
    ann->RequestCategoryInformation();
    ASSERT_EQ(Finish(*ann), 0);
    ann->LogScore(10, true, nullptr, nullptr);
    for (const Case& c : cases) {
        // The get first: a failed tables reply forgets the categories, and a
        // get without them explains that instead.
        for (int kind = 0; kind < 3; ++kind) {
            ASSERT_EQ(server.command(c.mode), "ok");
            if (kind == 0) {
                ann->RequestScores(0);
            } else if (kind == 1) {
                ann->RequestCategoryInformation();
            } else {
                // The score was logged only once, before the loop. The ASSERT holds in each round
                // only because a failed submission leaves it eligible.
                ASSERT_TRUE(ann->SubmitScore(str("annie"), str("pw"), true));
            }
            std::string text;
            long long elapsed = 0;
            EXPECT_EQ(Finish(*ann, &text, nullptr, &elapsed), 2) << c.mode << " " << kind;
            EXPECT_EQ(text, c.text) << c.mode << " " << kind;
            EXPECT_LT(elapsed, kTotalMs + 1500) << c.mode << " " << kind;
            ASSERT_EQ(server.command("mode normal"), "ok");
        }
        // Nothing else was lost, and the next requests work.
        ann->RequestCategoryInformation();
        ASSERT_EQ(Finish(*ann), 0) << c.mode;
        EXPECT_EQ(ann->GetCategoryCount(), 2);
        EXPECT_TRUE(ann->GetUserEligibleScore(nullptr, nullptr, nullptr, 0)) << c.mode;
    }
    ASSERT_TRUE(ann->SubmitScore(str("annie"), str("pw"), true));
    EXPECT_EQ(Finish(*ann), 0);
}

TEST_F(Online, HostileNamesArriveWhole) {
    std::unique_ptr<TGkHiscores> ann = Make("ann");
    ASSERT_EQ(server.command("mode hostile"), "ok");
    ann->RequestScores(0);
    ASSERT_EQ(Finish(*ann), 0);
    ASSERT_EQ(ann->GetScoreCount(false), 5);
    struct Row {
        int rank;
        int score;
        std::string name;
    };
    // Covers the largest int as a score, a negative rank, non-ASCII letters, line breaks and an
    // empty name. The 63 letters plus the terminator fill the 64-byte buffer exactly.
    const Row expected[] = {{1, 2147483647, "\"q'<b>&amp;"},
                            {-3, 99, "caf\xc3\xa9 \xe2\x98\x83"},
                            {3, 98, "line\nbreak\r"},
                            {4, 97, std::string(63, 'L')},
                            {5, 96, ""}};
    for (int i = 0; i < 5; ++i) {
        int rank = 0, score = 0;
        char name[64];
        // Filling the buffer with a visible character exposes a missing terminator. It matters
        // most for the empty name, where a buffer left untouched would otherwise go unnoticed.
        std::memset(name, '#', sizeof name);
        ASSERT_TRUE(ann->GetScore(false, i, &rank, name, sizeof name, nullptr, &score, nullptr, 0));
        EXPECT_EQ(rank, expected[i].rank) << i;
        EXPECT_EQ(score, expected[i].score) << i;
        EXPECT_EQ(std::string(name), expected[i].name) << i;
    }
    // The row the server marked is the player's.
    int rank = 0;
    // The outputs a caller does not need may be null. Rank 3 belongs to the third row, so the
    // player's row is found by the server's mark and not by its position at the top.
    ASSERT_TRUE(ann->GetUserGlobalScore(nullptr, &rank, nullptr, 0));
    EXPECT_EQ(rank, 3);
}

}  // namespace
