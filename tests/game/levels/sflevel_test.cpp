// Level files: every setting of the level element, repeats, names matched
// exactly, defaults for missing and foreign files, the score texts, the
// lock-down window and the Lua functions bound to the newest level.
#include "game/levels/sflevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/files/stringtable.h"
#include "core/platform/platform.h"
#include "game/shop/vcustomerdata.h"
#include "gklib/core/ui/scriptenv.h"

namespace {

// The test texts quote attributes with ' for readability; the parser reads ".
std::string Quoted(std::string xml) {
    // Replaces every apostrophe, also in element text, so a test text cannot contain a literal
    // one.
    std::replace(xml.begin(), xml.end(), '\'', '"');
    return xml;
}

// Level texts take the game's own route: Load writes them as files into the environment's data
// folder and SFLevel::Create reads them back. The environment also holds the Lua state in which
// levels bind their functions. As a fixture member it outlives the levels, which are locals of the
// test bodies.
class SFLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Supplies one level title and the two money formats the score texts need. Their doubled
        // percent signs end up as plain %d and %03d: 1500 is split into 1 and 500 and becomes
        // $1,500. The 03 keeps the zeros of a small remainder, so 5 is written as 005.
        const std::string sheet =
            "<Workbook><Worksheet><Table>"
            "<Row><Cell><Data>level_07_name</Data></Cell><Cell><Data>Seven Seas</Data></Cell></Row>"
            "<Row><Cell><Data>localizer_currency_tens_format</Data></Cell><Cell><Data>$%%d</Data></Cell></"
            "Row>"
            "<Row><Cell><Data>localizer_currency_thousands_format</Data></Cell>"
            "<Cell><Data>$%%d,%%03d</Data></Cell></Row>"
            "</Table></Worksheet></Workbook>";
        TPlatform::GetInstance()->GetStringTable()->MergeStringBuffer(sheet.data(), sheet.size());
    }

    // The file is written before the scan so that the scan can find it. The level number is passed
    // to Create separately, as the texts hold none. Loading the same number twice in a test
    // overwrites the earlier file.
    boost::shared_ptr<SFLevel> Load(int number, const std::string& xml) {
        const std::string name = "levels/level" + std::to_string(number) + ".xml";
        env.Data().Write("assets/" + name, Quoted(xml));
        env.Data().Scan();
        return SFLevel::Create(number, str(name.c_str()));
    }

    TScriptEnv env;
};

typedef std::vector<std::pair<std::string, std::string>> Pairs;

// Turns the upgrades into plain strings, name first and category second, so that a whole list can
// be compared, order included, in one check.
Pairs UpgradesOf(const VLevel& level) {
    Pairs pairs;
    for (const auto& u : level.mUpgrades) pairs.push_back({u.first.c_str(), u.second.c_str()});
    return pairs;
}

std::vector<std::string> PlotsOf(const VLevel& level) {
    std::vector<std::string> plots;
    for (const str& p : level.mPlots) plots.push_back(p.c_str());
    return plots;
}

// What a level holds when nothing was read into it. Most fields are zero or empty, but the layer
// limit is 3 and both ends of the lock-down window are -1, which keeps the window away from 0 to
// 100 percent.
void ExpectDefaults(const SFLevel& level, const std::string& what) {
    EXPECT_EQ(level.mMinutes, 0) << what;
    EXPECT_EQ(level.mSeconds, 0) << what;
    EXPECT_EQ(level.mName.length(), 0u) << what;
    EXPECT_EQ(level.mLocation.length(), 0u) << what;
    EXPECT_EQ(level.mGoal, 0.0f) << what;
    EXPECT_EQ(level.mMastery, 0.0f) << what;
    EXPECT_TRUE(level.mPlots.empty() && level.mUpgrades.empty() && level.mCustomers.empty()) << what;
    EXPECT_TRUE(level.mZeppelinOrders.empty()) << what;
    EXPECT_EQ(level.mMaxLayers, 3) << what;
    EXPECT_EQ(level.mLockdownMin, -1.0f) << what;
    EXPECT_EQ(level.mLockdownMax, -1.0f) << what;
    EXPECT_EQ(level.mCustomerDecay, 0.0f) << what;
    EXPECT_EQ(level.mChocolateDecay, 0) << what;
}

TEST_F(SFLevelTest, ReadsEverySetting) {
    // One text with each setting plus awkward cases: an empty plot, an upgrade without attributes,
    // a foreign element between the zeppelin's orders and an unknown setting.
    boost::shared_ptr<SFLevel> level =
        Load(7,
             "<level>"
             "<name>level_07_name</name><location>namche</location>"
             "<minutes>3</minutes><seconds>30</seconds>"
             "<goal>1500.9</goal><mastery>2400</mastery>"
             "<plot>plot_a</plot><plot></plot>"
             "<upgrade name='kMixer1' category='station'/><upgrade/>"
             "<maxlayers>2</maxlayers><chocolatedecay>40</chocolatedecay>"
             "<customerdecay>0.25</customerdecay><lockdown min='10' max='20.5'/>"
             "<customer><type>granny</type><start>5</start>"
             "<order type='sauce'/></customer>"
             "<customer><type>kid</type></customer>"
             "<zeppelin><order type='chocolate' shape='truffle' layers='2'/>"
             "<note/><order type='drink'/></zeppelin>"
             "<weather>rain</weather>"
             "</level>");
    EXPECT_EQ(level->mLevel, 7);
    EXPECT_STREQ(level->mName.c_str(), "Seven Seas") << "the title is looked up";
    EXPECT_STREQ(level->mLocation.c_str(), "namche");
    EXPECT_EQ(level->mMinutes, 3);
    EXPECT_EQ(level->mSeconds, 30);
    // The fraction stays in the field and is dropped only when GetGoalScore writes the text.
    EXPECT_FLOAT_EQ(level->mGoal, 1500.9f);
    EXPECT_FLOAT_EQ(level->mMastery, 2400.0f);
    // Empty elements are not filtered out: the empty plot and the bare upgrade each add an entry
    // of empty strings.
    EXPECT_EQ(PlotsOf(*level), (std::vector<std::string>{"plot_a", ""}));
    EXPECT_EQ(UpgradesOf(*level), (Pairs{{"kMixer1", "station"}, {"", ""}}));
    EXPECT_EQ(level->mMaxLayers, 2);
    EXPECT_EQ(level->mChocolateDecay, 40);
    EXPECT_FLOAT_EQ(level->mCustomerDecay, 0.25f);
    EXPECT_FLOAT_EQ(level->mLockdownMin, 10.0f);
    EXPECT_FLOAT_EQ(level->mLockdownMax, 20.5f);
    ASSERT_EQ(level->mCustomers.size(), 2u);
    EXPECT_STREQ(level->mCustomers.front()->mType.c_str(), "granny");
    EXPECT_EQ(level->mCustomers.front()->mOrders.size(), 1u);
    EXPECT_STREQ(level->mCustomers.back()->mType.c_str(), "kid");
    // The note between the two orders is skipped without ending the list.
    ASSERT_EQ(level->mZeppelinOrders.size(), 2u);
    EXPECT_EQ(level->mZeppelinOrders.front().mShape, kTruffle);
    EXPECT_EQ(level->mZeppelinOrders.front().mLayerCount, 2);
    EXPECT_EQ(level->mZeppelinOrders.back().mType, kDrinkOrder);
    EXPECT_TRUE(level->NeedPrelevel());
    EXPECT_TRUE(level->NeedPlot());
    EXPECT_STREQ(level->GetGoalScore().c_str(), "$1,500") << "truncated, as money";
    EXPECT_STREQ(level->GetMasteryScore().c_str(), "$2,400");
    EXPECT_EQ(level->GetCast<SFLevel>(), level);
}

TEST_F(SFLevelTest, RepeatsNamesAndOtherRoots) {
    // Three elements stand side by side at the top. Both lower-case level elements fill the same
    // object, so minutes goes from 1 to 2, while the location from the first stays because the
    // second does not set it. Level, Minutes and MaxLayers are ignored for their capitals.
    boost::shared_ptr<SFLevel> level = Load(2,
                                            "<?xml version='1.0'?>"
                                            "<level><minutes>1</minutes><location>grytviken</location>"
                                            "<plot>one</plot><lockdown min='30'/></level>"
                                            "<Level><minutes>8</minutes></Level>"
                                            "<level><minutes>2</minutes><Minutes>9</Minutes><plot>two</plot>"
                                            "<MaxLayers>1</MaxLayers><maxlayers>x</maxlayers>"
                                            "<name>no_such_key</name></level>");
    EXPECT_EQ(level->mMinutes, 2) << "the last value wins; names are case-sensitive";
    EXPECT_STREQ(level->mLocation.c_str(), "grytviken");
    EXPECT_EQ(PlotsOf(*level), (std::vector<std::string>{"one", "two"})) << "lists append across elements";
    // The unreadable x replaces the default of 3; it does not leave it in place.
    EXPECT_EQ(level->mMaxLayers, 0) << "a number that does not parse reads as 0";
    EXPECT_FLOAT_EQ(level->mLockdownMin, 30.0f);
    // Once a lockdown element is present both ends are written, so the missing max becomes 0 and
    // does not keep its default of -1.
    EXPECT_FLOAT_EQ(level->mLockdownMax, 0.0f) << "an absent attribute reads as 0";
    EXPECT_STREQ(level->mName.c_str(), "#####") << "a missing key gives the string table's mark";
    EXPECT_FALSE(level->NeedPrelevel());

    // Only level elements at the top count, so one nested in a shop is not found. In all three
    // cases Create still returns an object, which is dereferenced here without a check.
    ExpectDefaults(*Load(5, "<shop><level><minutes>4</minutes></level></shop>"), "another root");
    ExpectDefaults(*SFLevel::Create(5, str("levels/missing.xml")), "missing file");
    ExpectDefaults(*SFLevel::Create(5, str()), "no file");
}

TEST_F(SFLevelTest, PrelevelAndPlotAndLockDown) {
    // With no file to read, the number alone decides: 3 is the last level without a pre-level
    // window and 4 the first with one.
    for (int n : {1, 2, 3}) {
        EXPECT_FALSE(SFLevel::Create(n, str())->NeedPrelevel()) << n;
    }
    for (int n : {4, 10, 60}) {
        EXPECT_TRUE(SFLevel::Create(n, str())->NeedPrelevel()) << n;
    }
    // The plot does not depend on the number: level 4 has none because no file listed one.
    EXPECT_FALSE(SFLevel::Create(4, str())->NeedPlot());

    boost::shared_ptr<SFLevel> level = Load(12, "<level><lockdown min='40' max='50'/></level>");
    // Both ends belong to the window: 40 and 50 are inside, 39.9 and 50.1 outside.
    const struct {
        float percent;
        bool in;
    } cases[] = {{39.9f, false}, {40.0f, true}, {45.0f, true}, {50.0f, true}, {50.1f, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(level->InLockDown(c.percent), c.in) << c.percent;
    }
    // Without a lockdown element the window stays at -1 to -1, so no percentage of a running level
    // may fall into it, 0 included.
    boost::shared_ptr<SFLevel> none = SFLevel::Create(12, str());
    for (int percent = 0; percent <= 100; ++percent) {
        EXPECT_FALSE(none->InLockDown(static_cast<float>(percent))) << percent;
    }
}

// The base class writes the file's scores as plain numbers.
class PlainLevel : public VLevel {
public:
    // The constructor is private, so each level is owned by a shared_ptr from the start, which
    // suits GetCast handing out shared pointers.
    static boost::shared_ptr<PlainLevel> Create(int level) {
        return boost::shared_ptr<PlainLevel>(new PlainLevel(level));
    }

private:
    explicit PlainLevel(int level) : VLevel(level) {}
};

TEST_F(SFLevelTest, ScoreTexts) {
    boost::shared_ptr<PlainLevel> plain = PlainLevel::Create(1);
    // Fractions are cut towards zero, so 999.99 gives 999 and -12.7 gives -12. Scores beyond the
    // range of an int stop at its limits, as 1e12 does at 2147483647. A null money text leaves out
    // the check of the money form for those two.
    const struct {
        float score;
        const char* plain;
        const char* money;
    } cases[] = {{0.0f, "0", "$0"},       {999.99f, "999", "$999"},       {1234.5f, "1234", "$1,234"},
                 {-12.7f, "-12", "$-12"}, {1e12f, "2147483647", nullptr}, {-1e12f, "-2147483648", nullptr}};
    boost::shared_ptr<SFLevel> level = SFLevel::Create(1, str());
    for (const auto& c : cases) {
        plain->mGoal = plain->mMastery = c.score;
        EXPECT_STREQ(plain->GetGoalScore().c_str(), c.plain) << c.score;
        EXPECT_STREQ(plain->GetMasteryScore().c_str(), c.plain) << c.score;
        if (c.money) {
            level->mGoal = level->mMastery = c.score;
            EXPECT_STREQ(level->GetGoalScore().c_str(), c.money) << c.score;
            EXPECT_STREQ(level->GetMasteryScore().c_str(), c.money) << c.score;
        }
    }
    // A cast to a class the object does not have gives an empty pointer.
    EXPECT_EQ(plain->GetCast<SFLevel>(), boost::shared_ptr<SFLevel>());
}

TEST_F(SFLevelTest, LuaFunctionsAnswerForTheNewestLevelAndFalseOnceItIsGone) {
    // No level has been created in this Lua state yet, so the function itself does not exist.
    EXPECT_EQ(env.Eval("NeedPrelevel"), "nil");
    boost::shared_ptr<SFLevel> first = Load(8, "<level><plot>p</plot></level>");
    EXPECT_EQ(env.Eval("NeedPrelevel()"), "true");
    EXPECT_EQ(env.Eval("NeedPlot()"), "true");
    // The Lua function reads the flag on each call, so a change made from C++ shows at once
    // without binding again.
    first->mNeedPrelevel = false;  // the shop has shown the pre-level window
    EXPECT_EQ(env.Eval("NeedPrelevel()"), "false");

    // Creating a level takes over the bindings although the first one is still alive. Level 2 has
    // neither a pre-level window nor a plot, so both answers differ from the first level's.
    boost::shared_ptr<SFLevel> second = SFLevel::Create(2, str());
    EXPECT_EQ(env.Eval("NeedPrelevel()"), "false");
    EXPECT_EQ(env.Eval("NeedPlot()"), "false");
    first->mNeedPrelevel = true;
    first.reset();
    EXPECT_EQ(env.Eval("NeedPlot()"), "false") << "the older level's end leaves the newer one bound";
    // False above could also mean that nothing was bound any more. Giving the second level a plot
    // and getting true proves that the functions still ask it.
    second->mPlots.push_back(str("late"));
    EXPECT_EQ(env.Eval("NeedPlot()"), "true");

    // With the last level gone the functions stay defined and answer false, unlike at the start,
    // where the name was nil.
    second.reset();
    EXPECT_EQ(env.Eval("NeedPrelevel()"), "false") << "no level: false, never a call into a freed object";
    EXPECT_EQ(env.Eval("NeedPlot()"), "false");

    // Binding works again after a time without a level: 9 is above 3, so the answer is true.
    boost::shared_ptr<SFLevel> third = SFLevel::Create(9, str());
    EXPECT_EQ(env.Eval("NeedPrelevel()"), "true");
}

}  // namespace
