/*
 * Checks how a window style looks up and converts Lua values, and how those values become a
 * window's rectangle. The fixture runs Lua text to build a default style and a definition table,
 * then wraps the table in a TWindowStyle that the tests read. The placement tests reuse that
 * fixture: they give a window a parent and a starting rectangle, hand it the style and compare the
 * result. FixSize is also tested alone, as plain arithmetic on a position, a size and a parent
 * extent. The default style is a Lua global, so a test sets it before reading.
 */
#include "core/ui/windowstyle.h"

#include <gtest/gtest.h>

#include <string>

#include "core/script/luafunction.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "gklib/core/ui/probewindow.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luaeval.h"
#include "gklib/support/luapoison.h"

GK_POISON_LUA_MEMORY();

namespace {

class WindowStyleTest : public ::testing::Test {
protected:
    // The definition table `def` (Lua text of a table) with the default
    // style set up by `setup` first.
    TWindowStyle* Style(const char* setup, const char* def) {
        lua_State* L = script.GetState();
        // These are EXPECT checks because the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_EQ(LuaRun(L, setup), "");
        EXPECT_EQ(LuaRun(L, (std::string("gDef = ") + def).c_str()), "");
        lua_getglobal(L, "gDef");
        // gDef has just been pushed, so it is the value on top of the stack when the table wrapper
        // is built. The wrapper must exist before the style, which is given only a raw pointer to
        // it. A second call replaces both objects, so a pointer returned by an earlier call is
        // dead.
        table.reset(new TLuaTable(L));
        style.reset(new TWindowStyle(table.get()));
        return style.get();
    }
    // Members are destroyed in reverse order: style, then the table it was given, then the script
    // whose Lua state the table was built on. Reordering these declarations would break that.
    TScript script;
    std::unique_ptr<TLuaTable> table;
    std::unique_ptr<TWindowStyle> style;
};

TEST_F(WindowStyleTest, KeysAreFoundInTheTableThenTheDefaultStyleChain) {
    const char* setup =
        "gGrand = { deep = 'grand', both = 'grand' }\n"
        "gBase = { base = 7, both = 'base', parent = gGrand }\n"
        "gCurrentDefaultStyle = { top = 'default', parent = gBase }\n";
    // Here "deep" takes three steps: it is absent from the definition and from
    // gCurrentDefaultStyle and gBase, and is found in gGrand. "both" stops at the definition
    // although two later tables have it too.
    TWindowStyle* s = Style(setup, "{ own = 'own', both = 'own', parent = { onlyParent = 1 } }");
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"own", "own"},           {"both", "own"},
        {"top", "default"},       {"base", "7"},
        {"deep", "grand"},        {"onlyParent", "(default)"},  // the definition's own parent is not read
        {"missing", "(default)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(s->GetString(c.key, "(default)").c_str()), c.expected) << c.key;
    }
    const int top = lua_gettop(script.GetState());
    // One read that walks the whole chain to a hit and one that misses, since either path could
    // leave a value behind on the Lua stack.
    s->GetNumber("deep", 0);
    s->GetString("missing", "");
    EXPECT_EQ(lua_gettop(script.GetState()), top) << "the stack is left as it was";

    // This call destroys the style that s points to, so the next line goes through the member
    // instead.
    Style("gCurrentDefaultStyle = nil", "{ }");
    EXPECT_EQ(style->GetInt("top", 5), 5);
}

TEST_F(WindowStyleTest, TypedReadsConvertAsLuaDoes) {
    // The definition has one value for each conversion rule below. With no default style, a key
    // that is absent here goes straight to the caller's default.
    TWindowStyle* s = Style("gCurrentDefaultStyle = nil",
                            "{ f = false, t = true, zero = 0, half = 0.5, twelve = '12', abc = 'abc', "
                            "up = 2.9, down = -2.9, nan = 0/0, truth = 'true', tab = {}, "
                            "rgb = { 0.5, 0.25, 1 }, odd = { 1, 'x', 0.5, 1 } }");
    EXPECT_FALSE(s->GetBool("f", true)) << "false is found, not defaulted";
    EXPECT_TRUE(s->GetBool("t", false));
    // A number is true when it differs from zero, tested before any truncation: 0 is false, 0.5 is
    // true, and NaN is true because it compares unequal to zero.
    EXPECT_FALSE(s->GetBool("zero", true));
    EXPECT_TRUE(s->GetBool("half", false));
    EXPECT_TRUE(s->GetBool("nan", false));
    EXPECT_TRUE(s->GetBool("missing", true));
    {
        DbgCapture dbg;
        EXPECT_FALSE(s->GetBool("truth", true));
        EXPECT_FALSE(s->GetBool("tab", true));
        // Only the two unsuitable types log a line, in the order they were read. Both give false
        // even though the default was true. Type 5 is Lua's number for a table.
        EXPECT_EQ(dbg.lines(),
                  (std::vector<std::string>{
                      "PopBool used on lua string true",
                      "PopBool used on a type that isn't a number, a boolean, or nil. (type: 5)"}));
    }
    EXPECT_EQ(s->GetNumber("twelve", -1), 12);
    // The default stands in for a missing key only. A value that is present but has no numeric
    // form reads as 0, not -1.
    EXPECT_EQ(s->GetNumber("abc", -1), 0);
    EXPECT_EQ(s->GetNumber("tab", -1), 0);
    // Conversion to int drops the fraction towards zero, so -2.9 gives -2 and not -3.
    EXPECT_EQ(s->GetInt("up", 0), 2);
    EXPECT_EQ(s->GetInt("down", 0), -2);
    EXPECT_EQ(s->GetString("zero", "x"), str("0"));
    EXPECT_EQ(s->GetString("tab", "x"), str(""));
    EXPECT_EQ(s->GetColor("rgb", TColor(1, 1, 1, 1)), TColor(0.5f, 0.25f, 1, 0)) << "three entries: alpha 0";
    // The entry 'x' has no numeric value and becomes 0, while the entries around it keep their
    // places.
    EXPECT_EQ(s->GetColor("odd", TColor()), TColor(1, 0, 0.5f, 1));
    EXPECT_EQ(s->GetColor("missing", TColor(1, 1, 1, 1)), TColor(1, 1, 1, 1));

    // The caller owns what GetTable and GetFunction return, hence the unique_ptr. Neither checks
    // the value's type: a string comes back as a table wrapper and 0.5 as a function wrapper. Null
    // means the key was missing.
    std::unique_ptr<TLuaTable> t(s->GetTable("abc"));
    ASSERT_NE(t, nullptr) << "any value type";
    EXPECT_EQ(t->AsString(), str("abc"));
    EXPECT_EQ(s->GetTable("missing"), nullptr);
    std::unique_ptr<TLuaFunction> f(s->GetFunction("half"));
    EXPECT_NE(f, nullptr);
    EXPECT_EQ(s->GetFunction("missing"), nullptr);
}

TEST_F(WindowStyleTest, AParentChainThatLoopsEndsWithOneLine) {
    TWindowStyle* s =
        Style("gCurrentDefaultStyle = { a = 1 }; gCurrentDefaultStyle.parent = gCurrentDefaultStyle", "{ }");
    DbgCapture dbg;
    EXPECT_EQ(s->GetNumber("a", -1), 1) << "found before the loop matters";
    EXPECT_TRUE(dbg.lines().empty());
    // The key is in no table, so only the loop check can end this search. It must give the default
    // and log a single line naming the key.
    EXPECT_EQ(s->GetNumber("missing", -1), -1);
    ASSERT_EQ(dbg.lines().size(), 1u);
    EXPECT_NE(dbg.lines()[0].find("missing"), std::string::npos);
}

TEST_F(WindowStyleTest, AMetamethodThatFailsIsLoggedAndCountsAsMissing) {
    // The table is empty, so reading "x" calls __index, which raises an error. The read has to
    // catch it, because an error outside a protected call makes Lua abort the program.
    TWindowStyle* s = Style("gCurrentDefaultStyle = nil",
                            "setmetatable({}, { __index = function(t, k) error('boom') end })");
    DbgCapture dbg;
    EXPECT_EQ(s->GetInt("x", 3), 3);
    EXPECT_TRUE(dbg.contains("boom"));
}

// --- placement ---------------------------------------------------------------------

TEST(FixSize, ResolvesEveryCode) {
    // Codes near 80000 mean centred and codes near 160000 count from the far edge. With a parent
    // of 800, centring 200 gives (800 - 200) / 2 = 300. A size of 159980 means 800 - 20 = 780,
    // less the position 10, so 770.
    const unsigned P = 800;
    struct Case {
        int pos, size;
        bool parent, centre, farEdge, aligned;
        int expectPos, expectSize;
    } cases[] = {
        {80000, 200, true, false, false, false, 300, 200},     // centred
        {159990, 100, true, false, true, true, 690, 100},      // kMax - 10, right-aligned
        {10, 159980, true, false, false, false, 10, 770},      // kMax - 20 wide
        {0, 160000, true, false, false, false, 0, 800},        // full width
        {-50, 40, true, false, false, false, 750, 40},         // from the far edge
        {-50, 40, true, false, false, true, -50, 40},          // aligned: stays negative
        {159990, 100, true, false, false, false, 790, 100},    // far, not aligned
        {80010, 160000, true, false, false, false, 20, 780},   // centred + relative (q = 10)
        {79990, 160000, true, false, false, false, 0, 780},    // centred + relative (q = -10)
        {100, -50, true, false, false, false, 50, 50},         // backward: ends at 100
        {100, 50, true, true, false, true, 75, 50},            // centre bit on a plain position
        {100, 0, true, true, false, true, 100, 0},             // centre bit with size 0: unchanged
        {80000, 200, false, false, false, false, 80000, 200},  // no parent
        {100, 50, false, false, true, true, 50, 50},           // alignment without a parent
        {2000000000, 2000000000, true, false, false, false, 2147483647, -1999840800},  // held, not overflowed
    };
    for (const Case& c : cases) {
        int pos = c.pos, size = c.size;
        // A null parent extent leaves the codes unresolved, so 80000 stays 80000. Alignment still
        // applies: 100 with size 50 and the far edge gives 50.
        TWindow::FixSize(&pos, &size, c.parent ? &P : nullptr, c.centre, c.farEdge, c.aligned);
        EXPECT_EQ(pos, c.expectPos) << c.pos << " " << c.size;
        EXPECT_EQ(size, c.expectSize) << c.pos << " " << c.size;
    }
}

class PlacementTest : public WindowStyleTest {
protected:
    TUiEnv env;
};

// A left, top, width or height that is already nonzero wins over the style. With left 20 and width
// 0, x = 100 is ignored but w = 50 is used, giving 20 to 70. A parent of width 0 leaves the whole
// rectangle empty, even where h is given.
TEST_F(PlacementTest, StylesPlaceOnlyWhatIsStillZero) {
    struct Case {
        const char* def;
        TRect parent;
        TRect before;
        TRect expected;
    } cases[] = {
        {"{ x = 100, y = 10, w = 50, h = 20 }", {0, 0, 800, 600}, {0, 0, 0, 0}, {100, 10, 150, 30}},
        {"{ x = 100, w = 50 }", {0, 0, 800, 600}, {20, 0, 20, 0}, {20, 0, 70, 0}},  // keeps left 20
        {"{ x = 100, w = 50, h = 5 }",
         {0, 0, 800, 600},
         {0, 0, 30, 40},
         {100, 0, 130, 40}},  // keeps the size
        {"{ x = kCenter, w = 200, h = 10 }", {0, 0, 800, 600}, {0, 0, 0, 0}, {300, 0, 500, 10}},
        {"{ x = kMax - 10, w = 100, h = 1, align = 2 }", {0, 0, 800, 600}, {0, 0, 0, 0}, {690, 0, 790, 1}},
        {"{ x = 0, y = 0, w = kMax, h = kMax }", {0, 0, 800, 600}, {0, 0, 0, 0}, {0, 0, 800, 600}},
        {"{ x = kCenter, w = 200, h = 10 }", {0, 0, 0, 600}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // parent width 0
        {"{ x = 10, w = kMax, h = 10 }", {0, 0, 0, 600}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"{ x = -10, w = 0 }", {0, 0, 800, 600}, {0, 0, 0, 0}, {0, 0, 0, 0}},  // far code with no size
    };
    for (const Case& c : cases) {
        TWindow parent;
        Place(&parent, c.parent.left, c.parent.top, c.parent.right, c.parent.bottom);
        TWindow* w = new TWindow;
        parent.AdoptChild(w, false);
        // The starting rectangle is set after adoption and before the style is applied, since the
        // style fills in only what is zero at that moment.
        Place(w, c.before.left, c.before.top, c.before.right, c.before.bottom);
        Style("kCenter = 80000; kMax = 160000; gCurrentDefaultStyle = nil", c.def);
        w->SizeAndPositionFromStyle(*style);
        EXPECT_EQ(w->GetRect(), c.expected) << c.def;
    }
}

TEST_F(PlacementTest, InitReadsTheNameAndPostChildrenInitFits) {
    TWindow parent;
    Place(&parent, 0, 0, 800, 600);
    TWindow* w = new TWindow;
    parent.AdoptChild(w, false);
    Style("gCurrentDefaultStyle = { name = 'fromDefault' }", "{ x = 5, y = 6, fit = true }");
    w->Init(*style);
    EXPECT_EQ(w->GetName(), str("fromDefault"));
    // No size is given, so the rectangle is empty at (5, 6) until the children exist.
    EXPECT_EQ(w->GetRect(), TRect(5, 6, 5, 6));
    TWindow* child = new TWindow;
    w->AdoptChild(child, false);
    Place(child, 0, 0, 40, 30);
    // Fitting has to wait for the child: its 40 by 30 extent is added to the corner, giving 5 + 40
    // = 45 and 6 + 30 = 36.
    w->PostChildrenInit(*style);
    EXPECT_EQ(w->GetRect(), TRect(5, 6, 45, 36));
}

}  // namespace
