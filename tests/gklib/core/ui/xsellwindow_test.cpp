// The cross-promotion window built from a Lua definition as the game's
// screen is, filled from "xsell/xsell.xml", with its links opened by a fake
// xdg-open that writes down what it was given.
#include "core/ui/xsellwindow.h"

#include <gtest/gtest.h>

#include "core/ui/text.h"
#include "gklib/core/ui/scriptenv.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/fakeopener.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

// The link address is always written. Passing false leaves out only the link text, which separates
// a game without a visible link from one without an address.
std::string GameInfo(int n, bool withLink = true) {
    return "<gameinfo description=\"Game " + std::to_string(n) + "\" " +
           (withLink ? "linktext=\"Get it\" " : "") + "link=\"https://example.com/game" + std::to_string(n) +
           "\"/>";
}

class XSellWindowTest : public ::testing::Test {
protected:
    // Builds the eight slots the window looks for by name, numbered from 1, plus the centre texts
    // and the site windows. Slot n sits at y = 50 * n, so the expected rectangles below can be
    // worked out from n. A failed ASSERT here keeps the test body from running with a null window.
    void SetUp() override {
        std::string definition = "PushModal('promo')\nXSellWindow{ name = 'xsell', w = 800, h = 600,\n";
        for (int n = 1; n <= 8; ++n) {
            const std::string i = std::to_string(n);
            definition += "  Text{ name = 'descrip" + i + "', x = 10, y = " + std::to_string(n * 50) +
                          ", w = 300, h = 40 },\n";
            definition += "  Window{ name = 'xsellbutton" + i + "', x = 400, y = " + std::to_string(n * 50) +
                          ", w = 40, h = 20 },\n";
        }
        definition +=
            "  Text{ name = 'centertext1', x = 10, y = 500, w = 300, h = 20 },\n"
            "  Text{ name = 'centertext2', x = 10, y = 520, w = 300, h = 20 },\n"
            "  Window{ name = 'gamesite', x = 600, y = 500, w = 60, h = 30 },\n"
            "  Window{ name = 'sitelogo', x = 600, y = 550, w = 11, h = 11 },\n"
            "}()";
        ASSERT_EQ(env.Run(definition), "");
        // PushModal put the window under the top modal window, so the search starts there. The
        // pointer is not owned by the fixture and dies with the window.
        xsell = env.Manager()->GetTopModalWindow()->GetChildWindow("xsell", 1)->GetCast<TXSellWindow>();
        ASSERT_NE(xsell, nullptr);
    }
    // Has to run before SetupXSell, which is what reads the file. A test that skips this call
    // exercises the missing file.
    void WriteFile(const std::string& body) {
        env.WriteAsset("xsell/xsell.xml", "<?xml version=\"1.0\"?><xsell>" + body + "</xsell>");
    }
    TWindow* Child(const std::string& name) { return xsell->GetChildWindow(name.c_str(), -1); }
    bool Shown(const std::string& name) { return (Child(name)->GetFlags() & TWindow::kWindowVisible) != 0; }
    // Only for text windows: the cast result is used without a null check.
    std::string TextOf(const std::string& name) { return Child(name)->GetCast<TText>()->GetText().c_str(); }

    TScriptEnv env;
    TXSellWindow* xsell = nullptr;
};

TEST_F(XSellWindowTest, ThreeGamesFillThreeSlotsAndHideTheRest) {
    // The unknown element between games 2 and 3 must not use up a slot, so game 3 still lands in
    // slot 3. The second site link is there to show that it does not replace the first.
    WriteFile(GameInfo(1) + GameInfo(2, false) + "<other/>" + GameInfo(3) +
              "<sitelink link=\"https://example.com/\"/><sitelink link=\"https://second.example.com/\"/>"
              "<centertext text1=\"More games\" text2=\"from us\"/>");
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    // The anchor's id is the name of the slot's button, which ties the link in the text to that
    // button.
    EXPECT_EQ(TextOf("descrip1"),
              "Game 1 <u><font color=\"003cff\"><a id='xsellbutton1'>Get it</a></font></u>");
    EXPECT_EQ(TextOf("descrip2"), "Game 2") << "no link text: the description alone";
    EXPECT_EQ(TextOf("descrip3"),
              "Game 3 <u><font color=\"003cff\"><a id='xsellbutton3'>Get it</a></font></u>");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_EQ(Shown("descrip" + std::to_string(n)), n <= 3) << n;
        EXPECT_EQ(Shown("xsellbutton" + std::to_string(n)), n <= 3) << n;
    }
    // Game 2 shows no link text, yet its address is kept. Slot 5 has no game and gives an empty
    // string. Index 0 is the site link, so games count from 1.
    EXPECT_STREQ(xsell->GetLink(2).c_str(), "https://example.com/game2");
    EXPECT_STREQ(xsell->GetLink(5).c_str(), "");
    EXPECT_STREQ(xsell->GetLink(0).c_str(), "https://example.com/") << "the first site link counts";
    EXPECT_TRUE(Shown("gamesite"));
    EXPECT_EQ(TextOf("centertext1") + "|" + TextOf("centertext2"), "More games|from us");
}

TEST_F(XSellWindowTest, EightGamesHideNothingAndKeepSevenLinks) {
    std::string games;
    for (int n = 1; n <= 8; ++n) {
        games += GameInfo(n);
    }
    WriteFile(games);
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(Shown("descrip" + std::to_string(n))) << n;
    }
    // Link numbers end at 7. The eighth game has its description shown, but asking for its address
    // gives an empty string.
    EXPECT_STREQ(xsell->GetLink(7).c_str(), "https://example.com/game7");
    EXPECT_STREQ(xsell->GetLink(8).c_str(), "");
    EXPECT_FALSE(Shown("gamesite")) << "no site link in the file";
}

// Setup shifts a window by half its size, so the place in the definition becomes its centre.
// Button 1 starts at (400, 50) with size 40 by 20 and moves by 20 and 10 to (380, 40).
TEST_F(XSellWindowTest, ButtonsAndLogosAreCentredOnTheirPlaceEachTime) {
    WriteFile(GameInfo(1));
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    EXPECT_EQ(Child("xsellbutton1")->GetRect(), TRect(380, 40, 420, 60));
    EXPECT_EQ(Child("xsellbutton5")->GetRect(), TRect(380, 240, 420, 260)) << "hidden ones are moved too";
    EXPECT_EQ(Child("xsellbutton8")->GetRect(), TRect(400, 400, 440, 420)) << "slot 8 is never moved";
    // Half of 11 is truncated to 5, so 600 becomes 595 and 550 becomes 545.
    EXPECT_EQ(Child("sitelogo")->GetRect(), TRect(595, 545, 606, 556)) << "halves truncated";
    EXPECT_EQ(Child("descrip1")->GetRect(), TRect(10, 50, 310, 90));
    // The shift starts from the current place, not from the defined one, so a second setup moves
    // the button by another 20 and 10.
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    EXPECT_EQ(Child("xsellbutton1")->GetRect(), TRect(360, 30, 400, 50));
}

TEST_F(XSellWindowTest, AMissingFileHidesEverySlotAndStillCentres) {
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    for (int n = 1; n <= 8; ++n) {
        EXPECT_FALSE(Shown("descrip" + std::to_string(n))) << n;
    }
    // Without a file the site button stays visible, unlike the case of a file that has no site
    // link. It is still centred: 600 - 30 = 570 and 500 - 15 = 485.
    EXPECT_TRUE(Shown("gamesite"));
    EXPECT_EQ(Child("gamesite")->GetRect(), TRect(570, 485, 630, 515));
}

TEST_F(XSellWindowTest, LinksOpenInTheBrowser) {
    TFakeOpener opener(env.Data());
    WriteFile(GameInfo(1) + GameInfo(2) + "<sitelink link=\"https://example.com/site\"/>");
    ASSERT_EQ(env.Run("SetupXSell()"), "");
    // Setup must come first, as it fills the link list that LaunchGameLink indexes. Number 2 opens
    // the second game and 0 the site link.
    ASSERT_EQ(env.Run("LaunchGameLink(2)"), "");
    EXPECT_EQ(opener.Recorded(), "1\n[https://example.com/game2]\n");
    ASSERT_EQ(env.Run("LaunchGameLink(0)"), "");
    EXPECT_EQ(opener.Recorded(), "1\n[https://example.com/site]\n");
    {
        DbgCapture capture;
        // Numbers 8 and -1 lie outside the list and are dropped without a log line. Number 5 is
        // inside it but has no address, which accounts for the one line.
        ASSERT_EQ(env.Run("LaunchGameLink(5); LaunchGameLink(8); LaunchGameLink(-1)"), "");
        EXPECT_EQ(capture.lines().size(), 1u) << "only game 5 is a link number, and its address is empty";
    }
}

TEST_F(XSellWindowTest, AWindowThatGoesKeepsANewerWindowsFunctions) {
    // Creating a second window points the two script globals at it. The first window's destruction
    // must then leave them alone, or scripts would lose functions that still have a live window.
    ASSERT_EQ(env.Run("XSellWindow{ name = 'newer' }()"), "");
    TWindow* newer = env.Manager()->GetTopModalWindow()->GetChildWindow("newer", 1);
    ASSERT_NE(newer, nullptr);
    // The first window is destroyed the way scripts do it: at the next event.
    ASSERT_EQ(env.Run("DestroyWindow('xsell')"), "");
    env.Pass();
    ASSERT_EQ(env.Manager()->GetTopModalWindow()->GetChildWindow("xsell", 1), nullptr);
    EXPECT_EQ(env.Eval("type(SetupXSell) .. type(LaunchGameLink)"), "functionfunction");
    // Checking the type is not enough, because a function tied to the destroyed window would also
    // be a function. Calling it shows that it still works.
    EXPECT_EQ(env.Eval("pcall(SetupXSell)"), "true") << "the newer window's, alive";
    // Once the newer window goes as well, both globals are nil.
    newer->GetParent()->OrphanChild(newer);
    delete newer;
    EXPECT_EQ(env.Eval("type(SetupXSell) .. type(LaunchGameLink)"), "nilnil");
}

}  // namespace
