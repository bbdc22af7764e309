/*
 * Runs TGkHiscores through whole exchanges with a scripted HTTP back end and checks both what it
 * sends and what it makes of the reply. The fixture puts the key, the game settings and the server
 * address in place. A test then scripts the fake, starts a request and usually polls it to its end
 * with Finish before it looks at tables, submit marks or error text. Sent data is read back from
 * the fake as argument names, decoded values or the raw request line, and enciphered payloads are
 * opened with the configured key. Score files on disk use that key too, so tests can plant rows
 * and medals or read the marks back.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "core/hiscore/gkhiscores.h"
#include "core/platform/platform.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fakehttpdata.h"
#include "gklib/support/scorefilebytes.h"

namespace {

const char kKey[] = "UHJvdG9jb2wx";
// The log test searches for this host as a literal of its own, so a change here must be made there
// too, or that check passes without testing anything.
const char kServer[] = "http://127.0.0.1:9/go/hiscore";
const char kNoConnection[] = "Unable to connect to server. Please try again later.";

// Managers are locals of the test bodies, so they are destroyed before the tree and the fake they
// work with.
class Protocol : public testing::Test {
protected:
    void SetUp() override {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(kKey));
        TPlatform::SetConfig(str(TPlatform::kGKGameHandle), str("chocshop"));
        TPlatform::SetConfig(str(TPlatform::kGameVersion), str("1.0"));
        // Trailing blanks and the line end are not part of the address.
        tree.Write("hiscoreserver.txt", std::string(kServer) + " \r\nsecond line\n");
    }

    // A manager with the player "ann" in "story", holding her rows.
    TGkHiscores* Make(std::vector<int> scores = {}) {
        // The caller owns the result. LogScore is given neither player nor type, so both
        // properties have to be set before the rows are logged.
        TGkHiscores* h = new TGkHiscores(true);
        h->SetProperty(TGkHiscores::kScoreType, str("story"));
        h->SetProperty(TGkHiscores::kPlayerName, str("ann"));
        for (int score : scores) h->LogScore(score, false, "12", nullptr);
        return h;
    }

    // Polls until the request ends; its status and text.
    int Finish(TGkHiscores& h, std::string* text = nullptr, bool* accepted = nullptr) {
        // Starts empty, so a request that writes no text yields "" rather than stray bytes.
        char buffer[256] = "";
        int status = 1;
        // Status 1 means still running, 0 success and 2 failure. The limit of 100 polls turns a
        // request that never ends into a returned 1 instead of a hang.
        for (int i = 0; i < 100 && status == 1; ++i)
            status = h.GetServerRequestStatus(buffer, sizeof buffer, accepted);
        if (text) *text = buffer;
        return status;
    }

    // Looks only at the latest request, so a test must call it before it starts another one.
    std::string Payload(const char* name) { return DecipherPayload(fake.lastArgument(name), kKey); }

    TestDataTree tree;
    FakeHttp fake;
};

// Builds real strings, so that EXPECT_EQ compares the text and the order of the arguments, not
// pointers.
std::vector<std::string> Names(std::initializer_list<const char*> names) {
    return std::vector<std::string>(names.begin(), names.end());
}

TEST_F(Protocol, TablesRequestAndReply) {
    std::unique_ptr<TGkHiscores> h(Make());
    EXPECT_EQ(h->GetCategoryCount(), 0);
    // The stray element between the two tables must be skipped: the count below is 2, and "This
    // week" has index 1.
    fake.reply =
        "<hiscore><tables><table table=\"all\" name=\"All time\"/><other/>"
        "<table table=\"week\" name=\"This week\"/></tables></hiscore>";
    h->RequestCategoryInformation();
    EXPECT_EQ(fake.lastRequestLine(), std::string(kServer) + "?lang=en&ver=1.0&action=tables&game=chocshop");
    EXPECT_FALSE(fake.requests().back().post);
    EXPECT_EQ(Finish(*h), 0);
    ASSERT_EQ(h->GetCategoryCount(), 2);
    // Six bytes hold five characters and the terminator, so "This week" is cut to "This ".
    char name[6];
    ASSERT_TRUE(h->GetCategoryName(1, name, sizeof name));
    EXPECT_STREQ(name, "This ");
    EXPECT_FALSE(h->GetCategoryName(2, name, sizeof name));
    EXPECT_FALSE(h->GetCategoryName(-1, name, sizeof name));
    EXPECT_FALSE(h->GetCategoryName(0, nullptr, 4));

    // An empty list is a valid reply and replaces the two categories received before; they are not
    // kept.
    fake.reply = "<hiscore><tables></tables></hiscore>";
    h->RequestCategoryInformation();
    EXPECT_EQ(Finish(*h), 0);
    EXPECT_EQ(h->GetCategoryCount(), 0);
}

TEST_F(Protocol, GetRequestArgumentsFollowWhatIsKnown) {
    std::unique_ptr<TGkHiscores> h(Make());
    h->SetProperty(TGkHiscores::kLanguage, str("de"));
    // No categories have arrived yet, so index 0 names no table and the request goes out without
    // that argument.
    h->RequestScores(0);
    EXPECT_EQ(fake.lastRequestLine(),
              std::string(kServer) + "?lang=de&ver=1.0&action=get&game=chocshop&type=story&numScores=500");

    fake.reply =
        "<hiscore><tables><table table=\"all\" name=\"All\"/><table table=\"w k\" "
        "name=\"W\"/></tables></hiscore>";
    h->RequestCategoryInformation();
    ASSERT_EQ(Finish(*h), 0);
    // Index 1 is the table "w k". The fake hands the value back decoded, so the escaped form %20
    // is checked on the raw request line.
    h->RequestScores(1);
    EXPECT_EQ(fake.lastArgumentNames(),
              Names({"lang", "ver", "action", "game", "type", "table", "numScores"}));
    EXPECT_EQ(fake.lastArgument("table"), "w k");
    EXPECT_NE(fake.lastRequestLine().find("&table=w%20k&"), std::string::npos);
    // With two categories, index 2 is one past the end. The request is still sent, but without a
    // table argument.
    h->RequestScores(2);
    EXPECT_EQ(fake.lastArgument("table"), "<none>");
}

TEST_F(Protocol, ScoresReplyFillsTheOnlineTable) {
    std::unique_ptr<TGkHiscores> h(Make({70}));
    // The rows differ in what they leave out: zed has no account mark, and bob has neither data
    // nor guid nor anonymous.
    fake.reply =
        "<hiscore><scores>"
        "<score name=\"zed\" data=\"30\" serverData=\"s\" ver=\"1.0\" guid=\"g0\" anonymous=\"true\" "
        "score=\"90\" "
        "rank=\"1\"/>"
        "<score name=\"ann\" data=\"12\" guid=\"g1\" anonymous=\"false\" score=\"70\" rank=\"5\" "
        "account=\"true\"/>"
        "<score name=\"bob\" score=\"60\" rank=\"6\" account=\"true\"/>"
        "</scores></hiscore>";
    h->RequestScores(0);
    ASSERT_EQ(Finish(*h), 0);
    // One row was logged locally, so a count of 3 shows that false selects the online table.
    ASSERT_EQ(h->GetScoreCount(false), 3);
    int rank = 0, score = 0;
    bool anonymous = false;
    char name[8], data[8];
    ASSERT_TRUE(h->GetScore(false, 0, &rank, name, sizeof name, &anonymous, &score, data, sizeof data));
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(score, 90);
    EXPECT_STREQ(name, "zed");
    EXPECT_STREQ(data, "30");
    EXPECT_TRUE(anonymous);
    // Outputs that are not wanted may be null. The flag is still true from the first row, so
    // reading false proves that it was written.
    ASSERT_TRUE(h->GetScore(false, 1, nullptr, nullptr, 0, &anonymous, nullptr, nullptr, 0));
    EXPECT_FALSE(anonymous);
    // The first row marked as the account's answers.
    ASSERT_TRUE(h->GetUserGlobalScore(&score, &rank, data, sizeof data));
    EXPECT_EQ(rank, 5);
    EXPECT_EQ(score, 70);
}

TEST_F(Protocol, PlayersOnlineRowIsFoundByGuidWithoutAnAccountMark) {
    std::unique_ptr<TGkHiscores> h(Make({70}));
    // The local row's guid, as the score document carries it.
    fake.reply = "<hiscore><score/></hiscore>";
    // This submission serves only to learn the guid that the manager gave the local row.
    ASSERT_TRUE(h->SubmitScore(str("ann"), str(""), false));
    // The match results point into this string, so it must be a named object that lives as long as
    // guid is used.
    const std::string document = Payload("score");
    std::smatch guid;
    ASSERT_TRUE(std::regex_search(document, guid, std::regex("guid=\"([0-9a-f]{32})\"")));
    ASSERT_EQ(Finish(*h), 0);
    // Both rows bear the player's name, but only the second has the local row's guid. Rank 2
    // therefore shows that the name alone does not decide.
    fake.reply =
        "<hiscore><scores><score name=\"ann\" guid=\"other\" score=\"80\" rank=\"1\"/>"
        "<score name=\"ann\" guid=\"" +
        guid[1].str() + "\" score=\"70\" rank=\"2\"/></scores></hiscore>";
    h->RequestScores(0);
    ASSERT_EQ(Finish(*h), 0);
    int rank = 0;
    ASSERT_TRUE(h->GetUserGlobalScore(nullptr, &rank, nullptr, 0));
    EXPECT_EQ(rank, 2);
    // Nothing was logged for bob, so there is no local guid to look for and the same online table
    // gives no answer.
    h->SetProperty(TGkHiscores::kPlayerName, str("bob"));
    EXPECT_FALSE(h->GetUserGlobalScore(nullptr, &rank, nullptr, 0));
}

TEST_F(Protocol, FailedGetsExplainThemselves) {
    std::unique_ptr<TGkHiscores> h(Make());
    struct Case {
        const char* reply;
        bool withCategories;
        const char* text;
    };
    // The order matters, since one manager serves all cases and keeps its categories once it has
    // them: the cases without categories must come first. In those, the server's own message gives
    // way to a text about the missing categories, while a protocol error naming the type is blamed
    // on the game mode. With categories present, the server's message is passed on, and a reply
    // without one, or one that is no XML, gives the default text.
    const Case cases[] = {
        {"<hiscore><message>Server busy</message></hiscore>", false,
         "Score request failed because no category information has been received yet"},
        {"<hiscore><protocolError>Missing required parameter: type</protocolError></hiscore>", false,
         "Score request failed because game mode is not valid"},
        {"<hiscore><message>Server busy</message></hiscore>", true, "Server busy"},
        {"<hiscore></hiscore>", true, kNoConnection},
        {"not xml at all", true, kNoConnection},
    };
    for (const Case& c : cases) {
        // Runs once, at the first case that wants categories; later cases find them already there.
        if (c.withCategories && h->GetCategoryCount() == 0) {
            fake.reply = "<hiscore><tables><table table=\"all\" name=\"All\"/></tables></hiscore>";
            h->RequestCategoryInformation();
            ASSERT_EQ(Finish(*h), 0);
        }
        fake.reply = c.reply;
        h->RequestScores(0);
        std::string text;
        EXPECT_EQ(Finish(*h, &text), 2) << c.reply;
        EXPECT_EQ(text, c.text) << c.reply;
        EXPECT_EQ(h->GetScoreCount(false), 0);
    }
}

TEST_F(Protocol, SubmissionSendsTheEncipheredScoreDocument) {
    std::unique_ptr<TGkHiscores> h(new TGkHiscores(true));
    h->SetProperty(TGkHiscores::kScoreType, str("story"));
    h->SetProperty(TGkHiscores::kPlayerName, str("ann"));
    h->LogScore(70, true, "12", "<medal name=\"m1\"/>");
    fake.reply = "<hiscore><score rank=\"4\"/></hiscore>";
    // The name and password hold characters that need escaping in an attribute. The typed name
    // also differs from the player name "ann", which shows that the document takes the typed one.
    ASSERT_TRUE(h->SubmitScore(str("annie\n"), str("p&ss"), true));
    EXPECT_EQ(fake.lastArgumentNames(), Names({"lang", "ver", "game", "action", "score"}));
    EXPECT_EQ(fake.lastArgument("action"), "submit");
    const std::string document = Payload("score");
    std::smatch guid;
    ASSERT_TRUE(std::regex_search(document, guid, std::regex("guid=\"([0-9a-f]{32})\"")));
    // The guid is not known in advance, so it is cut out of the document and put into the expected
    // text. Everything else is compared exactly, including line breaks and attribute order. The
    // logged medal markup goes in as a child element, unescaped.
    EXPECT_EQ(document, "<?xml version=\"1.0\"?>\n<score\n    guid=\"" + guid[1].str() +
                            "\"\n    name=\"annie&#10;\"\n    password=\"p&amp;ss\"\n    type=\"story\"\n"
                            "    game=\"chocshop\"\n    score=\"70\"\n    data=\"12\"\n    ver=\"1.0\">\n"
                            "<medal name=\"m1\"/></score>");
    str account, password;
    // The remembered values are the raw ones, not the escaped forms used in the document.
    ASSERT_TRUE(h->GetRememberedUserInfo(&account, &password));
    EXPECT_STREQ(account.c_str(), "annie\n");
    EXPECT_STREQ(password.c_str(), "p&ss");
    bool accepted = false;
    EXPECT_EQ(Finish(*h, nullptr, &accepted), 0);
    EXPECT_TRUE(accepted);
    // The account name now goes with every get.
    h->RequestScores(0);
    EXPECT_EQ(fake.lastArgument("username"), "annie\n");
    EXPECT_NE(fake.lastRequestLine().find("&username=annie%0A"), std::string::npos);
}

TEST_F(Protocol, AcceptedSubmissionMarksEveryRowOfThePlayer) {
    // Ann has 50 and 70, and bob gets 60 below. Only the 70 is sent, yet success must mark the 50
    // too and leave bob's row alone.
    std::unique_ptr<TGkHiscores> h(Make({50, 70}));
    h->SetProperty(TGkHiscores::kPlayerName, str("bob"));
    h->LogScore(60, false, nullptr, nullptr);
    h->SetProperty(TGkHiscores::kPlayerName, str("ann"));
    // A bare root element still counts as success with status 0, but accepted becomes false. It
    // starts as true below, so the test sees it being written.
    fake.reply = "<hiscore/>";
    ASSERT_TRUE(h->SubmitScore(str("ann"), str(""), false));
    EXPECT_NE(Payload("score").find("score=\"70\""), std::string::npos);
    bool accepted = true;
    EXPECT_EQ(Finish(*h, nullptr, &accepted), 0);
    EXPECT_FALSE(accepted);
    // With both of ann's rows marked, none is eligible, and the second submission is refused.
    EXPECT_FALSE(h->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
    EXPECT_FALSE(h->SubmitScore(str("ann"), str(""), false));
    const std::string text = ScoreFileText(tree.Read("user/hiscore.dat"), kKey);
    EXPECT_EQ(std::regex_search(text, std::regex("submit=\"0\"")), true);  // bob's row
    h->SetProperty(TGkHiscores::kPlayerName, str("bob"));
    EXPECT_TRUE(h->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
    // A new manager has only the score file to go by, so finding no eligible row for ann shows
    // that the marks were saved.
    std::unique_ptr<TGkHiscores> again(new TGkHiscores(false));
    again->SetProperty(TGkHiscores::kScoreType, str("story"));
    again->SetProperty(TGkHiscores::kPlayerName, str("ann"));
    EXPECT_FALSE(again->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
}

TEST_F(Protocol, AnonymousSubmissionCarriesNoPasswordAndForgetsTheAccountName) {
    std::unique_ptr<TGkHiscores> h(Make({70, 80}));
    fake.reply = "<hiscore><score/></hiscore>";
    // Sent with a password first, so that there is an account name to forget later.
    ASSERT_TRUE(h->SubmitScore(str("annie"), str("pw"), false));
    ASSERT_EQ(Finish(*h), 0);
    // The first success marked both 70 and 80, so a new row is needed to have anything to submit.
    h->LogScore(90, false, nullptr, nullptr);
    // The empty password is what makes this submission anonymous; the typed name is still sent.
    ASSERT_TRUE(h->SubmitScore(str("Typed Name"), str(""), true));
    const std::string document = Payload("score");
    EXPECT_NE(document.find("name=\"Typed Name\""), std::string::npos);
    EXPECT_EQ(document.find("password"), std::string::npos);
    h->RequestScores(0);
    EXPECT_EQ(fake.lastArgument("username"), "<none>");
}

TEST_F(Protocol, RejectedPasswordForgetsTheRememberedAccount) {
    std::unique_ptr<TGkHiscores> h(Make({70}));
    fake.reply =
        "<hiscore><message id=\"hiscore.error.invalidUsernameOrPassword\">Wrong name or password</message>"
        "</hiscore>";
    ASSERT_TRUE(h->SubmitScore(str("annie"), str("bad"), true));
    // The account is remembered as soon as the submission starts, before the server has judged it.
    // Null outputs merely ask whether there is one.
    EXPECT_TRUE(h->GetRememberedUserInfo(nullptr, nullptr));
    std::string text;
    bool accepted = true;
    EXPECT_EQ(Finish(*h, &text, &accepted), 2);
    EXPECT_EQ(text, "Wrong name or password");
    EXPECT_TRUE(accepted);  // not written on failure
    // The reply with this message id takes the account back, while the row below stays eligible
    // and can be sent again.
    EXPECT_FALSE(h->GetRememberedUserInfo(nullptr, nullptr));
    EXPECT_TRUE(h->GetUserEligibleScore(nullptr, nullptr, nullptr, 0));
}

TEST_F(Protocol, MedalsGoAloneOrWithTheScore) {
    // Two of the three medals are unsubmitted, hence the count of 2. The file is written before
    // the manager is made.
    tree.Write(
        "user/hiscore.dat",
        ScoreFileBytes("<?xml version=\"1.0\"?>\n<medals user=\"ann\">"
                       "<medal medalname=\"gold &quot;&lt;x&gt;\" type=\"type\" mode=\"story\" submit=\"0\"/>"
                       "<medal medalname=\"old\" type=\"game\" submit=\"1\"/>"
                       "<medal medalname=\"silver\" type=\"game\" mode=\"m\" submit=\"0\"/></medals>\n",
                       kKey));
    std::unique_ptr<TGkHiscores> h(Make());
    EXPECT_EQ(h->GetNumMedalsToSubmit(), 2);
    // Without a score row this call sends nothing, even though medals are waiting.
    EXPECT_FALSE(h->SubmitScore(str("annie"), str("pw"), false));
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_FALSE(h->SubmitMedalsToServer(nullptr, "a", "p", false));
    EXPECT_FALSE(h->SubmitMedalsToServer("", nullptr, "p", false));
    EXPECT_FALSE(h->SubmitMedalsToServer("", "a", nullptr, false));

    // No score to send: the medals alone, with their types.
    fake.reply = "<hiscore><medals/></hiscore>";
    ASSERT_TRUE(h->SubmitDataToServer("annie", "pw", false, true));
    EXPECT_EQ(fake.lastArgumentNames(), Names({"lang", "ver", "game", "action", "medals"}));
    EXPECT_EQ(fake.lastArgument("action"), "medals");
    // The file's type becomes per, and its mode becomes type only for a medal counted per type.
    // That is why silver loses its mode "m". In names, quotes and < are escaped while > stays as
    // it is.
    EXPECT_EQ(
        Payload("medals"),
        "<?xml version=\"1.0\"?>\n<medals\n    name=\"annie\"\n    password=\"pw\"\n    game=\"chocshop\">\n"
        "<medal name=\"gold &quot;&lt;x&gt;\" per=\"type\" type=\"story\"/>"
        "<medal name=\"silver\" per=\"game\"/></medals>");
    bool accepted = true;
    EXPECT_EQ(Finish(*h, nullptr, &accepted), 0);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(h->GetNumMedalsToSubmit(), 0);
    // Both medals are now marked and there is no score, so nothing is left to send.
    EXPECT_FALSE(h->SubmitDataToServer("annie", "pw", false, true));
}

TEST_F(Protocol, MedalsThatWereNotSentStayUnsubmitted) {
    tree.Write("user/hiscore.dat",
               ScoreFileBytes("<medals user=\"ann\"><medal medalname=\"gold\" type=\"game\" "
                              "submit=\"0\"/></medals>",
                              kKey));
    std::unique_ptr<TGkHiscores> h(Make({10}));
    fake.reply = "<hiscore><score/></hiscore>";
    // SubmitScore sends the score without the waiting medal, so this success must not mark the
    // medal.
    ASSERT_TRUE(h->SubmitScore(str("ann"), str(""), false));
    ASSERT_EQ(Finish(*h), 0);
    // Nothing left to send but medals, and no password to send them with.
    EXPECT_FALSE(h->SubmitDataToServer("annie", nullptr, false, true));
    EXPECT_EQ(fake.requests().size(), 1u);
    // The finished request's reply, read again, marks nothing.
    EXPECT_EQ(Finish(*h), 0);
    EXPECT_EQ(h->GetNumMedalsToSubmit(), 1);
}

TEST_F(Protocol, MedalsRideWithANamedScoreWithoutTypes) {
    tree.Write("user/hiscore.dat",
               ScoreFileBytes("<medals user=\"ann\"><medal medalname=\"gold\" type=\"type\" mode=\"story\" "
                              "submit=\"0\"/></medals>",
                              kKey));
    std::unique_ptr<TGkHiscores> h(Make({10}));
    fake.reply = "<hiscore><score/></hiscore>";
    // Anonymous: no medals.
    ASSERT_TRUE(h->SubmitDataToServer("ann", "", false, true));
    EXPECT_EQ(Payload("score").find("<medal"), std::string::npos);
    ASSERT_TRUE(h->SubmitDataToServer("ann", "pw", false, true));
    const std::string document = Payload("score");
    // The medal follows the opening tag and has no type attribute, unlike in a document of medals
    // alone.
    EXPECT_NE(document.find("    ver=\"1.0\">\n<medal name=\"gold\" per=\"type\"/></score>"),
              std::string::npos)
        << document;
    EXPECT_EQ(Finish(*h), 0);
    EXPECT_EQ(h->GetNumMedalsToSubmit(), 0);
}

TEST_F(Protocol, TransferFailureGivesTheDefaultText) {
    std::unique_ptr<TGkHiscores> h(Make({10}));
    fake.fail = true;
    h->RequestCategoryInformation();
    std::string text;
    EXPECT_EQ(Finish(*h, &text), 2);
    EXPECT_EQ(text, kNoConnection);
    // A buffer of length 0 gets nothing; a short one a cut text.
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(h->GetServerRequestStatus(buffer, 0, nullptr), 2);
    EXPECT_EQ(buffer[0], '#');
    // Seven bytes hold "Unable" and its terminator. The failed request can be asked repeatedly and
    // gives the same status and text.
    EXPECT_EQ(h->GetServerRequestStatus(buffer, 7, nullptr), 2);
    EXPECT_STREQ(buffer, "Unable");
    // No request at all fails the same way.
    std::unique_ptr<TGkHiscores> idle(Make());
    EXPECT_EQ(Finish(*idle, &text), 2);
    EXPECT_EQ(text, kNoConnection);
}

TEST_F(Protocol, SettingsFileFixesTheLanguageAndTheDefaultError) {
    tree.Write("hiscore.xml",
               "<hiscore><language>fr</language><defaulterror>Pas de serveur</defaulterror></hiscore>");
    std::unique_ptr<TGkHiscores> h(Make());
    // The language from the settings file wins over the property, so the request must still carry
    // "fr".
    h->SetProperty(TGkHiscores::kLanguage, str("de"));
    fake.fail = true;
    h->RequestCategoryInformation();
    EXPECT_EQ(fake.lastArgument("lang"), "fr");
    std::string text;
    EXPECT_EQ(Finish(*h, &text), 2);
    EXPECT_EQ(text, "Pas de serveur");
    fake.fail = false;
    // The configured text replaces the built-in default for a protocol error as well as for a
    // failed transfer; the server's "bad" is not shown.
    fake.reply = "<hiscore><protocolError>bad</protocolError></hiscore>";
    h->RequestCategoryInformation();
    EXPECT_EQ(Finish(*h, &text), 2);
    EXPECT_EQ(text, "Pas de serveur");
}

TEST_F(Protocol, StartingARequestAbandonsTheRunningOne) {
    std::unique_ptr<TGkHiscores> h(Make());
    // Far more polls than the test makes, so the first request is certain to be still running when
    // the second starts.
    fake.pollsToAnswer = 1000;
    h->RequestCategoryInformation();
    EXPECT_EQ(h->GetServerRequestStatus(nullptr, 0, nullptr), 1);
    fake.pollsToAnswer = 1;
    fake.reply = "<hiscore><scores/></hiscore>";
    h->RequestScores(0);
    EXPECT_EQ(fake.alive(), 1);
    EXPECT_EQ(Finish(*h), 0);
    h.reset();
    EXPECT_EQ(fake.alive(), 0);
}

TEST_F(Protocol, NothingSecretReachesTheLog) {
    // Declared before the manager, so that lines logged during its construction are captured too.
    DbgCapture log;
    std::unique_ptr<TGkHiscores> h(Make({10}));
    fake.reply = "<hiscore><message>nope</message></hiscore>";
    ASSERT_TRUE(h->SubmitScore(str("annie"), str("hunter2"), true));
    EXPECT_EQ(Finish(*h), 2);
    // Also proves that the capture works; with an empty log the loop below would check nothing.
    EXPECT_TRUE(log.contains("HiScore User Message: nope"));
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
    }
}

}  // namespace
