// Definition tables read through styles: the own table, the "style" base
// table and enclosing definitions by search depth, the conversions, and the
// own-table queries.
#include "game/scene/vluastyle.h"

#include <gtest/gtest.h>

#include <string>

#include "core/script/luaobjectwrapper.h"
#include "core/script/luatable.h"
#include "core/script/script.h"
#include "gklib/support/luaeval.h"

namespace {

class LuaStyleTest : public ::testing::Test {
protected:
    LuaStyleTest() : script(new TScript(nullptr)) {}
    ~LuaStyleTest() override { delete script; }

    lua_State* L() { return script->GetState(); }

    // A style adopting the global table made by `code` (its last value
    // stored in the global "def").
    boost::shared_ptr<VLuaStyle> Style(const char* code,
                                       boost::shared_ptr<VLuaStyle> parent = boost::shared_ptr<VLuaStyle>()) {
        EXPECT_EQ(LuaRun(L(), code), "");
        return VLuaStyle::Adopt(Global("def"), parent);
    }
    TLuaTable* Global(const char* name) {
        lua_getglobal(L(), name);
        return new TLuaTable(L());
    }

    TScript* script;
};

// Three enclosing definitions: grand (top), parent, child; the child's base
// table holds "fromBase".
class StyleChainTest : public LuaStyleTest {
protected:
    void SetUp() override {
        grand = Style("def = {fromGrand = 'g', shared = 'grand', children = {'c1', 'c2'}}");
        parent = Style("def = {fromParent = 'p', shared = 'parent'}", grand);
        child = Style("base = {fromBase = 'b', shared = 'base'}; def = {own = 'o', style = base}", parent);
    }
    boost::shared_ptr<VLuaStyle> grand, parent, child;
};

TEST_F(StyleChainTest, SearchDepthsAcrossThreeLevels) {
    struct Case {
        const char* key;
        int depth;
        const char* expected;
    };
    const Case cases[] = {
        {"own", 0, "o"},        {"fromBase", 0, "b"},    {"shared", -1, "base"}, {"fromParent", 0, "-"},
        {"fromParent", 1, "p"}, {"fromParent", -1, "p"}, {"fromGrand", 1, "-"},  {"fromGrand", 2, "g"},
        {"fromGrand", -1, "g"}, {"fromGrand", -7, "g"},  {"nowhere", -1, "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(child->GetString(c.key, "-", c.depth).c_str()), c.expected)
            << c.key << " depth " << c.depth;
    }
}

TEST_F(StyleChainTest, DefaultDepthIsOnlyTheFirstStyles) {
    child->SetDefaultSearchDepth(0);
    EXPECT_EQ(child->GetString("fromBase", "-", -1), str("b"));
    EXPECT_EQ(child->GetString("fromParent", "-", -1), str("-"));
    EXPECT_EQ(child->GetString("fromParent", "-", 1), str("p"));  // an explicit depth still reaches

    child->SetDefaultSearchDepth(1);
    EXPECT_EQ(child->GetString("fromParent", "-", -1), str("p"));
    EXPECT_EQ(child->GetString("fromGrand", "-", -1), str("-"));

    // A parent's own default depth is not consulted: it receives -2.
    child->SetDefaultSearchDepth(-1);
    parent->SetDefaultSearchDepth(0);
    EXPECT_EQ(child->GetString("fromGrand", "-", -1), str("g"));
}

TEST_F(StyleChainTest, ChildStylesAndDeadParents) {
    // Found in the grandparent; the result's parent is the asking style.
    boost::shared_ptr<VLuaStyle> children = child->GetStyle("children", -1);
    ASSERT_TRUE(children->Exists());
    EXPECT_EQ(children->GetSize(), 2);
    EXPECT_EQ(children->GetString(2.0, "-"), str("c2"));
    EXPECT_EQ(children->GetParent(), child);

    // Nowhere: an empty style whose getters answer from its parents.
    boost::shared_ptr<VLuaStyle> none = child->GetStyle("missing", -1);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->Exists());
    EXPECT_EQ(none->GetString("own", "-", -1), str("o"));
    EXPECT_EQ(none->GetString("fromGrand", "-", -1), str("g"));
    EXPECT_EQ(none->GetString("fromParent", "-", 1), str("-"));  // one level: the child only

    // A parent that is gone ends the search with the default.
    grand.reset();
    EXPECT_EQ(child->GetString("fromGrand", "-", -1), str("-"));
    EXPECT_EQ(child->GetString("fromParent", "-", -1), str("p"));
}

TEST_F(LuaStyleTest, ConversionsOfTheValueFound) {
    boost::shared_ptr<VLuaStyle> s = Style(
        "def = {visible = 0, hidden = false, empty = '', num = 1.5, big = 1e300, neg = -3.7, text = '12.5',"
        " word = 'abc', flag = true, tbl = {}, huge = 123456789012345678, third = 1/3,"
        " tint = {1, 0.5}, odd = {'x', 0.25, 0.5, 0.75}, notcolour = 7}");
    // Lua truth: only false is false.
    EXPECT_TRUE(s->GetBoolean("visible", false, -1));
    EXPECT_TRUE(s->GetBoolean("empty", false, -1));
    EXPECT_FALSE(s->GetBoolean("hidden", true, -1));
    EXPECT_TRUE(s->GetBoolean("missing", true, -1));
    // Text: numbers in Lua's own form; booleans and tables read as "".
    EXPECT_EQ(s->GetString("num", "-", -1), str("1.5"));
    EXPECT_EQ(s->GetString("third", "-", -1), str("0.33333333333333"));
    EXPECT_EQ(s->GetString("huge", "-", -1), str("1.2345678901235e+17"));
    EXPECT_EQ(s->GetString("flag", "-", -1), str(""));
    EXPECT_EQ(s->GetString("tbl", "-", -1), str(""));
    // Numbers: numeric text converts, other values give 0.
    EXPECT_EQ(s->GetNumber<float>("text", 9.0f, -1), 12.5f);
    EXPECT_EQ(s->GetNumber<int>("word", 9, -1), 0);
    EXPECT_EQ(s->GetNumber<int>("flag", 9, -1), 0);
    EXPECT_EQ(s->GetNumber<int>("neg", 9, -1), -3);
    EXPECT_EQ(s->GetNumber<int>("missing", -9, -1), -9);
    EXPECT_EQ(s->GetNumber<unsigned int>("neg", 9u, -1), 0u);
    EXPECT_EQ(s->GetNumber<unsigned int>("num", 9u, -1), 1u);
    EXPECT_EQ(s->GetNumber<unsigned int>("big", 9u, -1), 4294967295u);
    EXPECT_EQ(s->GetNumber<unsigned int>("missing", 4000000000u, -1), 4000000000u);
    // Out of the int range saturates (was undefined).
    EXPECT_EQ(s->GetNumber<int>("big", 0, -1), 2147483647);
    EXPECT_EQ(s->GetNumber<int>("huge", 0, -1), 2147483647);
    ASSERT_EQ(LuaRun(L(), "def.small = -1e300"), "");
    EXPECT_EQ(s->GetNumber<int>("small", 0, -1), -2147483647 - 1);
    // Colours: nil components keep the default's, non-numbers give 0; a
    // value that is not a table gives the whole default.
    const TColor white(1, 1, 1, 1);
    TColor tint = s->GetColor("tint", white, -1);
    EXPECT_EQ(tint.r, 1.0f);
    EXPECT_EQ(tint.g, 0.5f);
    EXPECT_EQ(tint.b, 1.0f);
    EXPECT_EQ(tint.a, 1.0f);
    TColor odd = s->GetColor("odd", white, -1);
    EXPECT_EQ(odd.r, 0.0f);
    EXPECT_EQ(odd.a, 0.75f);
    EXPECT_EQ(s->GetColor("notcolour", TColor(0.1f, 0.2f, 0.3f, 0.4f), -1).b, 0.3f);
    // Tables: only a table gives one.
    TLuaTable* table = s->GetTable("tint", -1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetSize(), 2);
    delete table;
    EXPECT_EQ(s->GetTable("num", -1), nullptr);
}

TEST_F(LuaStyleTest, AWrongTypeDoesNotFallThrough) {
    boost::shared_ptr<VLuaStyle> top = Style("def = {label = 'top', on = true}");
    boost::shared_ptr<VLuaStyle> s =
        Style("def = {label = false, on = false, style = {label = 'base'}}", top);
    EXPECT_EQ(s->GetString("label", "-", -1), str(""));
    EXPECT_FALSE(s->GetBoolean("on", true, -1));
}

TEST_F(LuaStyleTest, StyleChainsThatLoopEnd) {
    // A base table naming itself, and two base tables naming each other:
    // building the styles ends at the table already seen.
    boost::shared_ptr<VLuaStyle> self = Style("def = {a = 1}; def.style = def");
    EXPECT_EQ(self->GetNumber<int>("a", 0, -1), 1);
    ASSERT_TRUE(self->GetBaseStyle());
    EXPECT_FALSE(self->GetBaseStyle()->Exists());

    boost::shared_ptr<VLuaStyle> pair = Style("b = {fromB = 2}; def = {style = b}; b.style = def");
    EXPECT_EQ(pair->GetNumber<int>("fromB", 0, 0), 2);
    ASSERT_TRUE(pair->GetBaseStyle()->Exists());
    ASSERT_TRUE(pair->GetBaseStyle()->GetBaseStyle());
    EXPECT_FALSE(pair->GetBaseStyle()->GetBaseStyle()->Exists());

    // A longer chain without a loop is built whole (lookups use the first).
    boost::shared_ptr<VLuaStyle> chain = Style("def = {style = {style = {deep = 3}}}");
    EXPECT_TRUE(chain->GetBaseStyle()->GetBaseStyle()->Exists());
    EXPECT_EQ(chain->GetNumber<int>("deep", 0, -1), 0);
}

TEST_F(LuaStyleTest, OwnTableQueries) {
    boost::shared_ptr<VLuaStyle> s =
        Style("def = {'a', 'b', 'c', [5] = 'e', x = 1, n = 2, style = {inBase = 1}}");
    EXPECT_TRUE(s->Exists());
    EXPECT_TRUE(s->HasKey("x"));
    EXPECT_FALSE(s->HasKey("inBase"));  // own table only
    EXPECT_EQ(s->GetSize(), 2);         // the numeric "n" field wins
    EXPECT_EQ(s->GetString(3.0, "-"), str("c"));
    EXPECT_EQ(s->GetString(4.0, "-"), str("-"));
    EXPECT_FALSE(s->GetStyle(1.0)->Exists());  // a string, not a table

    boost::shared_ptr<VLuaStyle> noN = Style("def = {'a', 'b', 'c'}");
    EXPECT_EQ(noN->GetSize(), 3);

    // Iteration: every pair once, then null.
    boost::shared_ptr<VLuaStyle> pairs = Style("def = {k1 = 1, k2 = 2, k3 = 3}");
    TLuaObjectWrapper* key = nullptr;
    int count = 0;
    while (TLuaObjectWrapper* value = pairs->GetNext(&key)) {
        ++count;
        EXPECT_EQ(std::string("k") + value->AsString().c_str(), std::string(key->AsString().c_str()));
        delete value;
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ(key, nullptr);

    boost::shared_ptr<VLuaStyle> empty = Style("def = {}");
    key = nullptr;
    EXPECT_EQ(empty->GetNext(&key), nullptr);

    // An empty style answers every query with its default.
    boost::shared_ptr<VLuaStyle> none = VLuaStyle::Create(nullptr);
    EXPECT_FALSE(none->Exists());
    EXPECT_FALSE(none->HasKey("x"));
    EXPECT_EQ(none->GetSize(), 0);
    EXPECT_EQ(none->GetString(1.0, "-"), str("-"));
    key = nullptr;
    EXPECT_EQ(none->GetNext(&key), nullptr);
}

TEST_F(LuaStyleTest, CreateReferencesAndAdoptStyleReplaces) {
    ASSERT_EQ(LuaRun(L(), "first = {v = 1, style = {b = 1}}; second = {v = 2}"), "");
    TLuaTable* mine = Global("first");
    boost::shared_ptr<VLuaStyle> s = VLuaStyle::Create(mine);
    delete mine;  // the style keeps a reference of its own
    EXPECT_EQ(s->GetNumber<int>("v", 0, -1), 1);
    EXPECT_EQ(s->GetNumber<int>("b", 0, -1), 1);

    s->AdoptStyle(nullptr);  // changes nothing
    EXPECT_EQ(s->GetNumber<int>("v", 0, -1), 1);
    s->AdoptStyle(Global("second"));
    EXPECT_EQ(s->GetNumber<int>("v", 0, -1), 2);
    EXPECT_EQ(s->GetNumber<int>("b", 0, -1), 0);  // the base style was rebuilt

    TLuaTable* again = Global("first");
    s->SetStyle(again);
    delete again;
    EXPECT_EQ(s->GetNumber<int>("b", 0, -1), 1);

    // A style made empty is filled in later.
    boost::shared_ptr<VLuaStyle> late = VLuaStyle::Adopt(nullptr);
    EXPECT_EQ(late->GetNumber<int>("v", 5, -1), 5);
    late->AdoptStyle(Global("second"));
    EXPECT_EQ(late->GetNumber<int>("v", 5, -1), 2);
}

}  // namespace
