// The console's commands and the cheats on a real gameplay screen: parsing
// (case of the command word, runs of spaces, argument minimums), each
// command's effect on the scene, the tuning values and the clock, and the
// cheat table with its answers; a level ended by a cheat is judged once.
#include "game/shop/shopconsole.h"

#include "core/base/event.h"
#include "game/machines/vchocolatelayer.h"
#include "game/progress/vupgrademanager.h"
#include "game/scene/vsprite.h"
#include "game/shop/shoplevelend.h"
#include "gklib/support/luaeval.h"
#include "tests/game/shop/shopfixture.h"

namespace {

class ConsoleTest : public ShopFixture {
protected:
    void SetUp() override {
        ShopFixture::SetUp();
        ASSERT_EQ(LuaRun(g.L(), "gCommandQueue = {}"), "");
    }
    void TearDown() override {
        ShopLevelEnd::Rearm();
        VChocolateLayer::mChocTint.clear();
        VUpgradeManager::DestroyInstance();
        ShopFixture::TearDown();
    }
    ShopWindow* Start() {
        ShopWindow* shop = Build();
        shop->LevelSetup();
        ShopLevelEnd::Rearm();
        return shop;
    }
    int Queued() { return atoi(LuaEval(g.L(), "#gCommandQueue").c_str()); }
    int Level() { return VLevelManager::GetInstance()->GetCurrentLevel(); }
};

TEST_F(ConsoleTest, LinesSplitOnRunsOfSpacesAndNeedTheirArguments) {
    Start();
    const struct {
        const char* line;
        float expected;
    } cases[] = {
        {"SetValue  chocolate_decay_rate   3", 3.0f},  // the word lower-cased, runs of spaces as one
        {"setvalue chocolate_decay_rate 4  ", 4.0f},   // trailing spaces
        {"setvalue chocolate_decay_rate", 4.0f},       // one argument short
        {" setvalue chocolate_decay_rate 5", 4.0f},    // the command word is the empty text
        {"setvalues chocolate_decay_rate 6", 4.0f},    // no such command
        {"", 4.0f},
        {"setvalue chocolate_decay_rate many", 0.0f},  // no number reads as 0
    };
    for (const auto& c : cases) {
        ShopConsole::DoCommand(str(c.line));
        EXPECT_EQ(Value("chocolate_decay_rate"), c.expected) << "'" << c.line << "'";
    }
    // Arguments keep their case.
    ShopConsole::DoCommand(str("SETVALUE Mixed_Case 2"));
    EXPECT_EQ(Value("Mixed_Case"), 2.0f);
}

TEST_F(ConsoleTest, SpriteCommandsReachTheSceneByName) {
    ShopWindow* shop = Start();
    boost::shared_ptr<VSprite> root = VSprite::Create(str("crate"), 0);
    boost::shared_ptr<VSprite> child = VSprite::Create(str("lid"), 0);
    root->AddChild(child);
    shop->AddObject(root);

    ShopConsole::DoCommand(str("setpos crate 40 50"));
    EXPECT_FLOAT_EQ(root->GetPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(root->GetPosition().y, 50.0f);
    ShopConsole::DoCommand(str("setpos crate 70"));  // two arguments: nothing
    EXPECT_FLOAT_EQ(root->GetPosition().x, 40.0f);

    ShopConsole::DoCommand(str("setvisible lid 0"));
    EXPECT_FALSE(child->IsVisible());
    ShopConsole::DoCommand(str("setvisible lid 1"));
    EXPECT_TRUE(child->IsVisible());

    ShopConsole::DoCommand(str("setscale crate 2 0.5"));
    EXPECT_FLOAT_EQ(root->GetScale().x, 2.0f);
    EXPECT_FLOAT_EQ(root->GetScale().y, 0.5f);

    ShopConsole::DoCommand(str("setdelay lid 120"));
    EXPECT_EQ(child->GetDelay(), 120u);

    // A root gets its scene layer, a child its layer in its parent.
    ShopConsole::DoCommand(str("setlayer crate 7"));
    ShopConsole::DoCommand(str("setlayer lid 3"));
    EXPECT_EQ(root->GetSpriteLayer(), 7);
    EXPECT_EQ(child->mLayer, 3);
    EXPECT_EQ(child->GetSpriteLayer(), 0);

    // A name the scene lacks does nothing.
    ShopConsole::DoCommand(str("setpos nothing 1 2"));
    EXPECT_FLOAT_EQ(root->GetPosition().x, 40.0f);
}

TEST_F(ConsoleTest, ChocolateTintsFillMissingComponentsWithOne) {
    Start();
    ShopConsole::DoCommand(str("choctint topping 0.5"));
    const TColor topping = VChocolateLayer::mChocTint[VChocolateLayer::GetTypeFromString(str("topping"))];
    EXPECT_EQ(topping, TColor(0.5f, 1.0f, 1.0f, 1.0f));
    ShopConsole::DoCommand(str("choctint kInfusionLayer 0.1 0.2 0.3"));
    const TColor infusion = VChocolateLayer::mChocTint[VChocolateLayer::GetTypeFromString(str("infusion"))];
    EXPECT_EQ(infusion, TColor(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(ConsoleTest, AddMinutesMovesTheClockAndStopsAtTheStart) {
    Start();
    timer->mElapsed = 30000;
    ShopConsole::DoCommand(str("addminutes 2"));
    EXPECT_EQ(timer->mElapsed, 150000u);
    ShopConsole::DoCommand(str("addminutes -0.5"));
    EXPECT_EQ(timer->mElapsed, 120000u);
    // Winding back past the start of the level stops the clock at 0 rather
    // than wrapping round to a clock that has all but run out.
    ShopConsole::DoCommand(str("addminutes -10"));
    EXPECT_EQ(timer->mElapsed, 0u);
}

TEST_F(ConsoleTest, CloseConsoleTakesTheConsoleOutOfTheModalWindow) {
    Start();
    TWindow* console = Add<TWindow>(modal, "console_window", "{ w = 10, h = 10 }");
    ASSERT_EQ(modal->GetChildWindow(str("console_window"), 1), console);
    ShopConsole::DoCommand(str("CloseConsole"));
    EXPECT_EQ(modal->GetChildWindow(str("console_window"), 1), nullptr);
}

TEST_F(ConsoleTest, CheatsAnswerAndChangeWhatTheySay) {
    Start();
    const struct {
        int code;
        const char* argument;
        const char* answer;
        int level;
        int highest;
        float total;
        int queued;
    } cases[] = {
        {3, "-5", "Added -5 to current and lifetime total", 1, 0, 0, 0},
        {3, "40", "Added 40 to current and lifetime total", 1, 0, 40, 0},
        {4, "61", "Invalid Level", 1, 0, 40, 0},
        {4, "0", "Invalid Level", 1, 0, 40, 0},
        {5, "61", "Invalid Level", 1, 0, 40, 0},
        {5, "12", "Set highest level complete to 12", 1, 12, 40, 0},
        {5, "3", "Set highest level complete to 3", 1, 3, 40, 0},  // forced lower
        {9, "", "Invalid Cheat", 1, 3, 40, 0},
        {4, "7", "", 7, 3, 40, 1},
    };
    for (const auto& c : cases) {
        const std::string answer = ShopConsole::DoCheat(c.code, str(c.argument)).c_str();
        const std::string what = std::to_string(c.code) + " '" + c.argument + "'";
        EXPECT_EQ(answer, c.answer) << what;
        EXPECT_EQ(Level(), c.level) << what;
        EXPECT_EQ(VLevelManager::GetInstance()->GetHighestComplete(), c.highest) << what;
        EXPECT_EQ(Value("current_level_total"), c.total) << what;
        EXPECT_EQ(Queued(), c.queued) << what;
    }
    // The money went into the story purse and the lifetime total too.
    EXPECT_EQ(Value("current_worth"), 40.0f);
    EXPECT_EQ(Value("total_worth"), 40.0f);
    EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentScore(), 40u);
}

TEST_F(ConsoleTest, EndingCheatsSetTheTotalAndEndTheLevelOnce) {
    // Level 1: goal 100, mastery 250.
    const struct {
        int code;
        float before, after;
        const char* key;
    } cases[] = {
        {0, 150, 99, "endlevel_fail"},  {0, 20, 20, "endlevel_fail"},     {1, 0, 100, "endlevel_pass"},
        {1, 300, 249, "endlevel_pass"}, {2, 120, 250, "endlevel_master"}, {2, 400, 400, "endlevel_master"},
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.code) + " from " + std::to_string(c.before);
        gSettings->CreateNewUser(str(what.c_str()));
        Start();
        VValueManager::GetInstance()->SetValue(str("current_level_total"), c.before, false);
        EXPECT_EQ(std::string(ShopConsole::DoCheat(c.code, str()).c_str()), "") << what;
        EXPECT_EQ(Value("current_level_total"), c.after) << what;
        EXPECT_TRUE(ShopLevelEnd::HasEnded()) << what;
        const int level = Level();
        EXPECT_EQ(level, c.code == 0 ? 1 : 2) << what;
        // Again after the end: the level is not judged a second time.
        ShopConsole::DoCheat(1, str());
        EXPECT_EQ(Level(), level) << what;
        EXPECT_EQ(Queued(), 1) << what;
        EXPECT_EQ(LuaRun(g.L(), "gCommandQueue = {}"), "");
        modal->DestroyAllChildren();
        g.env.Manager()->ClearDestroyedWindows();
    }
}

TEST_F(ConsoleTest, ACheatFromTheScriptEndsTheRunningLevelForGood) {
    ShopWindow* shop = Start();
    Run(1200);  // past the count-down
    for (const char* name : {"DoCommand", "DoCheatGame", "GetEndlevelText", "DoMetrics"}) {
        EXPECT_EQ(LuaEval(g.L(), std::string("type(") + name + ")"), "function") << name;
    }
    EXPECT_EQ(LuaEval(g.L(), "DoCheatGame(1, '')"), "");
    Run(3000);
    EXPECT_FALSE(shop->OnTaskAnimate()) << "the level animation stops";
    EXPECT_EQ(Level(), 2);
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(Value("total_worth"), 100.0f);
    // Replaying starts a level that runs and can end again.
    VLevelManager::GetInstance()->SetCurrentLevel(1);
    shop->LevelSetup();
    EXPECT_TRUE(shop->OnTaskAnimate());
    EXPECT_EQ(LuaEval(g.L(), "DoCheatGame(9, '')"), "Invalid Cheat");
    EXPECT_EQ(LuaRun(g.L(), "DoCommand('setvalue lua_line 6')"), "");
    EXPECT_EQ(Value("lua_line"), 6.0f);
}

TEST_F(ConsoleTest, ControlCOpensTheConsoleInTheShopsModalWindow) {
    ShopWindow* shop = Start();
    // Without the script (builds without cheats) the key opens nothing.
    EXPECT_TRUE(shop->OnKeyDown('c', TEvent::kControl));
    EXPECT_EQ(modal->GetChildWindow(str("console_window"), 1), nullptr);

    g.WriteAsset("scripts/console.lua",
                 "Window{ name = 'console_window', x = 0, y = 540, w = 800, h = 60 }()");
    EXPECT_FALSE(shop->OnKeyDown('c', 0));
    EXPECT_FALSE(shop->OnKeyDown('x', TEvent::kControl));
    EXPECT_EQ(modal->GetChildWindow(str("console_window"), 1), nullptr);
    EXPECT_TRUE(shop->OnKeyDown('C', TEvent::kControl | TEvent::kShift));
    TWindow* console = modal->GetChildWindow(str("console_window"), 1);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(console->GetParent(), modal);
    ShopConsole::DoCommand(str("closeconsole"));
    EXPECT_EQ(modal->GetChildWindow(str("console_window"), 1), nullptr);
}

TEST_F(ConsoleTest, AnEndlessFailCountsAngryCustomers) {
    gSettings->SetCurrentGameMode(1);
    Start();
    VValueManager::GetInstance()->SetValue(str("angry_this_level"), 2.0f, false);
    ShopConsole::DoCheat(0, str());
    EXPECT_EQ(Value("angry_this_level"), 12.0f);
    EXPECT_EQ(Value("served_this_level"), 5.0f);
    EXPECT_TRUE(ShopLevelEnd::HasEnded());
    // Money in endless mode stays out of the story purse.
    ShopConsole::DoCheat(3, str("30"));
    EXPECT_EQ(VLevelManager::GetInstance()->GetCurrentScore(), 0u);
}

}  // namespace
