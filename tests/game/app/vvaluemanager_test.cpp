// Tuning values: reads and writes with their clamping, values made on first
// use, modifiers resolved last to first (by-value amounts read afresh,
// cycles ended), "values.xml" plain and ZXML, values saved per player, and
// the four Lua globals.
#include "game/app/vvaluemanager.h"

#include <cfloat>
#include <climits>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/files/prefs.h"
#include "game/support/gametestenv.h"
#include "kit/state/rblock.h"

namespace {

// Each test writes a small "values.xml", then asks the manager for numbers and compares them with
// sums worked out by hand. The manager is made by the first M() call and reads the file at that
// moment, so a test calls Values first; changing the file later needs LoadValues or Reload. This
// set is the shared state behind upgrade and plot conditions: a test inserts or erases keys, the
// two functions below look them up, and the next read of a value sees the change.
std::set<std::string> gActive;  // "upgrade:<name>/<category>" and "plot:<name>"

// Builds the same key the tests insert, so name and category must both match:
// "upgrade:kSpeed1/other" does not satisfy a modifier asking for kSpeed1 in "gameplay".
bool UpgradeActive(const str& name, const str& category) {
    return gActive.count(std::string("upgrade:") + name.c_str() + "/" + category.c_str()) > 0;
}
bool PlotActive(const str& name) { return gActive.count(std::string("plot:") + name.c_str()) > 0; }

// The XML reader takes only double quotes; the tests write single ones.
std::string Quoted(std::string text) {
    // Every single quote is turned, not just those around attributes, so the test texts cannot
    // hold an apostrophe as content.
    for (char& c : text) {
        if (c == '\'') {
            c = '"';
        }
    }
    return text;
}

class ValuesTest : public ::testing::Test {
protected:
    // The set is global and outlives the fixture, so keys left by an earlier test must go before
    // the condition functions are installed again.
    void SetUp() override {
        gActive.clear();
        VValue::SetConditionTests(&UpgradeActive, &PlotActive);
    }
    // The manager goes first, while the condition functions and prefs it may use still exist.
    // RBlock gets a null pointer before the prefs are freed, so it is never left with a dangling
    // one.
    void TearDown() override {
        VValueManager::DestroyInstance();
        VValue::SetConditionTests(nullptr, nullptr);
        RBlock::SetPrefs(nullptr);
        prefs.reset();
    }

    // values.xml from the text of its "value" elements.
    void Values(const std::string& body) {
        // Only writes the asset. A manager that already exists keeps its old table until it is
        // told to load.
        g.WriteAsset("values.xml", Quoted("<values>" + body + "</values>"));
    }
    VValueManager& M() { return *VValueManager::GetInstance(); }

    // The index of the current player sits under user -1, apart from the players' own sections.
    // Passing -1 as currentUser means that nobody is playing.
    void OpenPrefs(int currentUser) {
        prefs.reset(new TPrefs(true));
        RBlock::SetPrefs(prefs.get());
        prefs->SetInt(str("curuser"), currentUser, -1, true);
    }

    GameTestEnv g;
    std::unique_ptr<TPrefs> prefs;
};

TEST_F(ValuesTest, MissingValuesAreMadeOnFirstUseWithTheCallersDefault) {
    Values("");
    EXPECT_EQ(M().GetInt(str("num_served"), 7), 7);
    EXPECT_FLOAT_EQ(M().GetReal(str("num_served"), 3.0f), 7.0f) << "made once, with the first default";
    // The product is 3 * 1 and the sum below is 4 + 0: a missing value is made with the number
    // that leaves the caller's argument unchanged. The later reads with default 9 show what was
    // really stored.
    EXPECT_FLOAT_EQ(M().GetProduct(str("salemodifier"), 3.0f, false), 3.0f);
    EXPECT_FLOAT_EQ(M().GetReal(str("salemodifier"), 9.0f), 1.0f) << "GetProduct makes it with 1";
    EXPECT_FLOAT_EQ(M().GetSum(str("delivery_interval"), 4.0f, false), 4.0f);
    EXPECT_FLOAT_EQ(M().GetReal(str("delivery_interval"), 9.0f), 0.0f) << "GetSum makes it with 0";
    EXPECT_FLOAT_EQ(M().GetMax(str("nothing")), FLT_MAX);
    EXPECT_FLOAT_EQ(M().GetMin(str("nothing")), -FLT_MAX);
    EXPECT_FALSE(M().FindValue(str("nothing"))) << "the bounds make nothing";
    M().SetValue(str("current_level"), 4.0f, true);
    EXPECT_EQ(M().GetInt(str("current_level"), 0), 4) << "SetValue makes it with the number set";
    // The arguments are the amount, then the default for a missing value: made with 10, plus 5,
    // gives 15. The subtraction likewise starts from 3 and gives 2.
    EXPECT_FLOAT_EQ(M().AddToValue(str("total_worth"), 5.0f, 10.0f, false), 15.0f);
    EXPECT_FLOAT_EQ(M().SubtractFromValue(str("angry"), 1.0f, 3.0f, false), 2.0f);
}

TEST_F(ValuesTest, ModifiersAddSharesOfTheCurrentNumberAndReadsClamp) {
    Values(
        "<value name='walk' value='10'><modify value='0.5'/>"
        "<modify value='0.25' upgrade='kSpeed1' category='gameplay'/></value>"
        "<value name='capped' value='10' max='15'><modify value='0.5'/>"
        "<modify value='0.25' upgrade='kSpeed1' category='gameplay'/></value>"
        "<value name='story' value='8'><modify value='0.5' plot='kWind'/></value>"
        "<value name='floor' value='-10' min='-4'/>");
    EXPECT_FLOAT_EQ(M().GetReal(str("walk"), 0), 15.0f) << "the upgrade is not active";
    gActive.insert("upgrade:kSpeed1/gameplay");
    // 10 + 10 * 0.5 + 10 * 0.25 = 17.5; compounding would give 10 * 1.5 * 1.25 = 18.75.
    EXPECT_FLOAT_EQ(M().GetReal(str("walk"), 0), 17.5f) << "shares of the base number, not compounded";
    EXPECT_FLOAT_EQ(M().GetReal(str("capped"), 0), 15.0f);
    // The modified number is 17.5 and the read above returned the max, 15, yet the stored number
    // stays at the bare 10: neither modifiers nor bounds are written back by a read.
    EXPECT_FLOAT_EQ(M().FindValue(str("capped"))->mCurrent, 10.0f) << "only the read is clamped";
    gActive.insert("upgrade:kSpeed1/other");
    gActive.erase("upgrade:kSpeed1/gameplay");
    EXPECT_FLOAT_EQ(M().GetReal(str("walk"), 0), 15.0f) << "the category is part of the upgrade";
    EXPECT_FLOAT_EQ(M().GetReal(str("story"), 0), 8.0f);
    gActive.insert("plot:kWind");
    EXPECT_FLOAT_EQ(M().GetReal(str("story"), 0), 12.0f);
    EXPECT_FLOAT_EQ(M().GetReal(str("floor"), 0), -4.0f);
}

TEST_F(ValuesTest, WritesClampOnlyWhenSetting) {
    Values("<value name='v' value='10' max='10' min='0'/><value name='w' value='1' max='15'/>");
    // The sum is stored and returned unclamped, 15 over a max of 10. The subtraction further down
    // therefore starts from 15 and gives 10; had the addition been clamped, it would give 5.
    EXPECT_FLOAT_EQ(M().AddToValue(str("v"), 5.0f, 0, false), 15.0f)
        << "the current number may pass the bounds";
    EXPECT_FLOAT_EQ(M().GetReal(str("v"), 0), 10.0f);
    EXPECT_FLOAT_EQ(M().SubtractFromValue(str("v"), 5.0f, 0, false), 10.0f);
    EXPECT_FLOAT_EQ(M().GetReal(str("v"), 0), 10.0f);
    M().SetValue(str("w"), 20.0f, false);
    // Looks at the stored number rather than a read, which would be clamped anyway and could not
    // show that SetValue itself cut 20 to 15.
    EXPECT_FLOAT_EQ(M().FindValue(str("w"))->mCurrent, 15.0f);
    M().SetValue(str("w"), -3.0f, false);
    EXPECT_FLOAT_EQ(M().FindValue(str("w"))->mCurrent, -3.0f) << "no min given: the lowest float";
    // The last argument asks for the result to be clamped to the value's own bounds. Here -3 * 10
    // passes because no min was given; with 2 the product 20 is cut to 15.
    EXPECT_FLOAT_EQ(M().GetProduct(str("w"), 10.0f, true), -30.0f);
    M().SetValue(str("w"), 2.0f, false);
    EXPECT_FLOAT_EQ(M().GetProduct(str("w"), 10.0f, true), 15.0f) << "clamped to max";
    EXPECT_FLOAT_EQ(M().GetProduct(str("w"), 10.0f, false), 20.0f);
    // 10 + 100 = 110, cut to v's max of 10.
    EXPECT_FLOAT_EQ(M().GetSum(str("v"), 100.0f, true), 10.0f);
}

TEST_F(ValuesTest, IntegerReadsRoundDownAndSaturate) {
    Values("");
    // One number with its expected signed and unsigned reads. Rounding is toward minus infinity,
    // so -0.5 reads as -1, while unsigned reads stop at 0. The last row is the largest float below
    // 2^32: it fits unsigned exactly but saturates the signed read.
    struct Case {
        float number;
        int asInt;
        unsigned asUint;
    } cases[] = {
        {2.9f, 2, 2u},
        {-0.5f, -1, 0u},
        {-3.0f, -3, 0u},
        {0.0f, 0, 0u},
        {1e20f, INT_MAX, 4294967295u},
        {-1e20f, INT_MIN, 0u},
        {5e9f, INT_MAX, 4294967295u},
        {4294967040.0f, INT_MAX, 4294967040u},
    };
    for (const Case& c : cases) {
        M().SetValue(str("n"), c.number, false);
        EXPECT_EQ(M().GetInt(str("n"), 0), c.asInt) << c.number;
        EXPECT_EQ(M().GetUint(str("n"), 0), c.asUint) << c.number;
    }
    // Written straight into the field, so SetValue has no say in it. The default of 5 differs from
    // the expected 0, which shows that the zero comes from the NaN and not from the default.
    M().FindValue(str("n"))->mCurrent = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(M().GetInt(str("n"), 5), 0);
    EXPECT_EQ(M().GetUint(str("n"), 5), 0u);
}

TEST_F(ValuesTest, ByValueModifiersReadTheOtherValueAfreshAndCyclesEnd) {
    Values(
        "<value name='price' value='10'><modify value='0' byval='bonus'/></value>"
        "<value name='bonus' value='0.2'/>"
        "<value name='a' value='10'><modify value='0' byval='b'/></value>"
        "<value name='b' value='2'><modify value='0' byval='a'/></value>"
        "<value name='self' value='4'><modify value='1' byval='self'/><modify value='0.5'/></value>");
    // 10 + 10 * 0.2 = 12. Once bonus is 0.5 the same read gives 10 + 10 * 0.5 = 15.
    EXPECT_FLOAT_EQ(M().GetReal(str("price"), 0), 12.0f);
    M().SetValue(str("bonus"), 0.5f, false);
    EXPECT_FLOAT_EQ(M().GetReal(str("price"), 0), 15.0f) << "no cache";
    // The file gave this amount as 0; resolving the modifier overwrote it with the last number
    // read from bonus.
    EXPECT_FLOAT_EQ(M().FindValue(str("price"))->mModifiers[0].mAmount, 0.5f)
        << "the amount keeps the number";
    // a reads b, whose modifier reads a again: that inner a counts as 0.
    EXPECT_FLOAT_EQ(M().GetReal(str("b"), 0), 2.0f + 2.0f * 10.0f);
    // Starting from a, it is the inner b that finds a busy: b is 2 + 2 * 0 = 2, so a is 10 + 10 *
    // 2 = 30. The result of a cycle thus depends on which value is read first.
    EXPECT_FLOAT_EQ(M().GetReal(str("a"), 0), 10.0f + 10.0f * 2.0f);
    // The modifier that names its own value adds 4 * 0, and the plain one still adds its half.
    EXPECT_FLOAT_EQ(M().GetReal(str("self"), 0), 4.0f + 4.0f * 0.5f);
    EXPECT_FLOAT_EQ(M().GetReal(str("self"), 0), 6.0f) << "a cycle leaves no value marked";
    Values("<value name='price' value='10'><modify value='0' byval='missing'/></value>");
    // The manager was made by the reads above, so the new file has to be loaded explicitly.
    M().LoadValues(str("values.xml"));
    EXPECT_FLOAT_EQ(M().GetReal(str("price"), 0), 10.0f);
    EXPECT_TRUE(M().FindValue(str("missing"))) << "the other value is made with 0";
}

TEST_F(ValuesTest, TheFileLaterNamesReplaceEarlierOnesAndBadEntriesAreSkipped) {
    // Two entries should survive, a and b. Values without a name or with an empty one, the note
    // element and everything under the "other" root are passed over, while a second "values" root
    // is read like the first. The modifiers of a carry several conditions at once to show the
    // precedence: upgrade, then plot, then by-value.
    const std::string text = Quoted(
        "<?xml version='1.0'?><values>"
        "<value name='a' value='1' saved='true'/><value value='5'/><value name=''/>"
        "<value name='b' value='oops' min='' max=''><other/><modify value='0.5' category='c'/></value>"
        "<note name='c' value='3'/></values>"
        "<other><value name='d' value='9'/></other>"
        "<values><value name='a' value='2' saved='TRUE'><modify value='1' upgrade='u' plot='p'/>"
        "<modify value='1' plot='p' byval='x'/><modify value='1' byval='x' category='k'/></value></values>");
    // Both rounds use one manager, so the count of 2 also shows that a load replaces the table
    // instead of adding to it.
    for (bool zxml : {false, true}) {
        g.WriteAsset("values.xml", zxml ? ZxmlBytes(text) : text);
        M().LoadValues(str("values.xml"));
        ASSERT_EQ(M().GetValues().size(), 2u) << zxml;
        boost::shared_ptr<VValue> a = M().FindValue(str("a"));
        EXPECT_FLOAT_EQ(a->mDefault, 2.0f) << "the later one";
        EXPECT_FALSE(a->mSaved) << "only the exact text true";
        ASSERT_EQ(a->mModifiers.size(), 3u);
        EXPECT_EQ(a->mModifiers[0].mType, VModifier::kUpgrade);
        EXPECT_EQ(a->mModifiers[1].mType, VModifier::kPlot);
        EXPECT_EQ(a->mModifiers[2].mType, VModifier::kByValue);
        EXPECT_EQ(std::string(a->mModifiers[2].mCategory.c_str()), "k");
        boost::shared_ptr<VValue> b = M().FindValue(str("b"));
        EXPECT_FLOAT_EQ(b->mCurrent, 0.0f) << "not a number";
        EXPECT_FLOAT_EQ(b->GetMax(), FLT_MAX) << "empty bounds are not applied";
        ASSERT_EQ(b->mModifiers.size(), 1u);
        EXPECT_EQ(b->mModifiers[0].mType, VModifier::kAlways);
        EXPECT_FALSE(M().FindValue(str("c")));
        EXPECT_FALSE(M().FindValue(str("d")));
    }
    g.WriteAsset("values.xml", "");
    M().LoadValues(str("values.xml"));
    EXPECT_TRUE(M().GetValues().empty());
    // Puts an entry in the table first, so that finding it empty afterwards proves the failed load
    // cleared it.
    M().GetInt(str("made"), 1);
    M().LoadValues(str("nowhere.xml"));
    EXPECT_TRUE(M().GetValues().empty()) << "a missing file leaves the table empty";
}

TEST_F(ValuesTest, SavedValuesLiveInTheCurrentPlayersSection) {
    Values("<value name='worth' value='12.7' saved='true'/><value name='free' value='3'/>");
    OpenPrefs(-1);
    M().SetValue(str("worth"), 40.0f, true);
    M().SaveValues();
    EXPECT_EQ(prefs->GetNumUsers(), 0) << "nobody is current: nothing written";
    // Writing a name under index 0 creates the player; only then is curuser pointed at it.
    prefs->SetStr(str("name"), str("Ann"), 0, true);
    prefs->SetInt(str("curuser"), 0, -1, true);
    VValueManager::Reload();
    EXPECT_FLOAT_EQ(M().GetReal(str("worth"), 0), 12.0f) << "nothing stored: the default, truncated";
    M().SetValue(str("worth"), -41.9f, true);
    // Saving drops the fraction, -41.9 to -41, unlike GetInt, which would round down to -42.
    EXPECT_EQ(prefs->GetInt(str("worth"), 0, 0), -41) << "truncated toward zero";
    M().SetValue(str("free"), 8.0f, true);
    EXPECT_EQ(prefs->GetInt(str("free"), 99, 0), 99) << "not a saved value";
    // The false keeps this change out of the prefs: the current number becomes 58.1, and Reload
    // throws it away.
    M().AddToValue(str("worth"), 100.0f, 0, false);
    M().GetInt(str("made_on_demand"), 5);
    VValueManager::Reload();
    EXPECT_FLOAT_EQ(M().GetReal(str("worth"), 0), -41.0f) << "the stored number comes back";
    EXPECT_FALSE(M().FindValue(str("made_on_demand")));
    EXPECT_FLOAT_EQ(M().GetReal(str("free"), 0), 3.0f);
    M().AddToValue(str("worth"), 50.0f, 0, false);
    M().SaveValues();
    // -41 + 50 = 9, written by SaveValues because the addition itself did not save.
    EXPECT_EQ(prefs->GetInt(str("worth"), 0, 0), 9);
    prefs->SetStr(str("name"), str("Bob"), 1, true);
    prefs->SetInt(str("curuser"), 1, -1, true);
    VValueManager::Reload();
    EXPECT_FLOAT_EQ(M().GetReal(str("worth"), 0), 12.0f) << "another player starts from the default";
}

TEST_F(ValuesTest, LuaGlobalsReachTheManagerWhileItExists) {
    Values("<value name='speed' value='2.5'/>");
    // Nothing has called M() yet, and the Lua functions exist only once the manager does.
    VValueManager::GetInstance();
    EXPECT_EQ(LuaEval(g.L(), "GetManagedReal('speed', 0)"), "2.5");
    EXPECT_EQ(LuaEval(g.L(), "GetManagedInt('speed', 0)"), "2");
    EXPECT_EQ(LuaEval(g.L(), "GetManagedUint('fresh', 6)"), "6");
    EXPECT_EQ(LuaRun(g.L(), "SetManagedValue('speed', -7.5, false)"), "");
    EXPECT_FLOAT_EQ(M().GetReal(str("speed"), 0), -7.5f);
    EXPECT_EQ(LuaEval(g.L(), "GetManagedUint('speed', 0)"), "0");
    // TearDown calls this again, so destroying an absent manager must do nothing.
    VValueManager::DestroyInstance();
    EXPECT_EQ(LuaEval(g.L(),
                      "GetManagedInt == nil and GetManagedUint == nil and GetManagedReal == nil and "
                      "SetManagedValue == nil"),
              "true");
}

}  // namespace
