// The table generators (tools/tablegen, run with lua5.1) write files the
// framework reads back: strings through the string table, values and
// family tables through the XML reader; the runner holds each generator to
// the outputs its rule declares.
#include <gtest/gtest.h>

#include <string>

#include "core/files/stringtable.h"
#include "core/files/xmlnode.h"
#include "gklib/support/datatree.h"

namespace {

// GK_SOURCE_DIR is a string literal joined to the rest at compile time. The closing slash lets
// script names be appended directly.
const std::string kTables = GK_SOURCE_DIR "/tools/tablegen/";

// Gtest builds a new fixture object for each test, so each one starts with its own tree member.
// Family writes the generated files below tree.Root(), under assets and side, and the tests read
// them back through the same tree.
class Tablegen : public ::testing::Test {
protected:
    // Runs one family: script, outputs and sources as the CMake rule does.
    int Family(const std::string& script, const std::string& outputs, const std::string& sources) {
        // The order is what run.lua is given in each test: assets folder, refs file, script,
        // declared outputs, a bare "--", then sources. Outputs and sources are not quoted, so the
        // shell splits them at spaces. That is how one string passes several files, and it means
        // that no path here may hold a space.
        return TestDataTree::Run("lua5.1 " + kTables + "run.lua " + tree.Root() + "/assets " + tree.Root() +
                                 "/side/family.refs " + script + " " + outputs + " -- " + sources +
                                 " 2>/dev/null");
    }
    // Sources are opened by a separate lua5.1 process, so they need the tree's root in front,
    // while tree.Write takes the path relative to it.
    std::string Path(const std::string& rel) const { return tree.Root() + "/" + rel; }
    TestDataTree tree;
};

TEST_F(Tablegen, StringsMergeIntoRowsTheStringTableReads) {
    // The C++ literal is unescaped once before it reaches the file: "one\\ntwo" is stored as a
    // backslash and an n, which must come back as a real line break. The doubled percent signs are
    // stored doubled and must read back as single ones.
    tree.Write("src/en/00_a.txt",
               "# comment\napp_title = Chocolate Shop\nfish = Fish & Chips <b>now</b>\n"
               "format = %%d,%%03d\n\ntwo_lines = one\\ntwo \\\\ back\nempty =\n");
    // The spaces after the exclamation mark are deliberate: the expected texts below have none, so
    // the generator has to trim the value.
    tree.Write("src/en/10_b.txt", "@face edwardian_medium\ncombo = Combo x%1%!  \n");
    ASSERT_EQ(Family(kTables + "strings.lua", "strings/en/strings.xml strings.xml",
                     Path("src/en/00_a.txt") + " " + Path("src/en/10_b.txt")),
              0);
    // The files to be loaded exist only after Family has run, so the scan has to follow it.
    tree.Scan();
    for (const char* file : {"strings.xml", "strings/en/strings.xml"}) {
        TStringTable table;
        ASSERT_TRUE(table.LoadStringTable(file)) << file;
        EXPECT_EQ(std::string(table.GetString("app_title").c_str()), "Chocolate Shop");
        EXPECT_EQ(std::string(table.GetString("fish").c_str()), "Fish & Chips <b>now</b>");
        EXPECT_EQ(std::string(table.GetString("format").c_str()), "%d,%03d");
        EXPECT_EQ(std::string(table.GetString("two_lines").c_str()), "one\ntwo \\ back");
        EXPECT_EQ(std::string(table.GetString("empty").c_str()), "");
        EXPECT_EQ(std::string(table.GetString("combo", "5").c_str()), "Combo x5!");
    }
    // This side file has one line per string: face, key and text, parted by tabs. The key without
    // an @face line is listed under myriad_pro, and the %1% of combo stays unexpanded because no
    // argument is known yet.
    const std::string faces = tree.Read("side/strings_en.faces");
    EXPECT_NE(faces.find("myriad_pro\tfish\tFish & Chips <b>now</b>\n"), std::string::npos);
    EXPECT_NE(faces.find("edwardian_medium\tcombo\tCombo x%1%!\n"), std::string::npos);
}

TEST_F(Tablegen, StringsRefuseDuplicatesAndBadLines) {
    // In order: a key given twice in one file, a line without an equals sign, a key with a space
    // and an exclamation mark, an unknown escape, and @face without a name. Each text is run
    // alone, so one refusal cannot hide another.
    const char* cases[] = {"a = 1\na = 2\n", "no equals sign\n", "bad key! = x\n", "a = \\q\n", "@face\n"};
    int i = 0;
    for (const char* text : cases) {
        // The counter gives each case a folder of its own, so a run is handed only its own text,
        // while the folder directly above the file stays "en".
        const std::string src = "src" + std::to_string(i++) + "/en/a.txt";
        tree.Write(src, text);
        EXPECT_EQ(Family(kTables + "strings.lua", "strings/en/strings.xml strings.xml", Path(src)), 1)
            << text;
    }
    // The same key in two files of a language.
    tree.Write("dup/en/a.txt", "k = 1\n");
    tree.Write("dup/en/b.txt", "k = 2\n");
    EXPECT_EQ(Family(kTables + "strings.lua", "strings/en/strings.xml strings.xml",
                     Path("dup/en/a.txt") + " " + Path("dup/en/b.txt")),
              1);
    // Checked once after all six refused runs: none of them may have left a merged table behind.
    EXPECT_FALSE(tree.Exists("assets/strings.xml"));
}

TEST_F(Tablegen, ValuesReadBackAsTheValueFileOfTheGame) {
    // The four values cover a plain number, limits, the saved flag and modifiers. The byval
    // modifier of tip names "other", which is defined only in the second source, so the reference
    // crosses files.
    tree.Write(
        "v/a.lua",
        "return { { 'walkspeed', 1.5 }, { 'limit', 5, min = 0, max = 20 }, { 'worth', 0, saved = true },"
        " { 'tip', 1, modify = { { 0.1, upgrade = 'jar', category = 'counter' }, { 0.05, plot = 'sign' },"
        " { 0, byval = 'other' }, { 0.5 } } } }");
    tree.Write("v/b.lua", "return { { 'other', 0.2 } }");
    ASSERT_EQ(Family(kTables + "values.lua", "values.xml", Path("v/a.lua") + " " + Path("v/b.lua")), 0);
    TXmlNode document;
    const std::string text = tree.Read("assets/values.xml");
    document.ParseString(text.c_str());
    TXmlNode* values = document.GetChild("values");
    ASSERT_NE(values, nullptr);
    int count = 0, modifiers = 0;
    str name;
    TXmlNode* v = nullptr;
    // The walk starts from a null v, and each call moves v on to the next child until none is
    // left.
    while (values->GetNextChild(&name, &v)) {
        ++count;
        const std::string n = v->GetAttribute("name").c_str();
        if (n == "walkspeed") {
            EXPECT_EQ(std::string(v->GetAttribute("value").c_str()), "1.5");
        }
        if (n == "limit") {
            EXPECT_EQ(std::string(v->GetAttribute("min").c_str()), "0");
            EXPECT_EQ(std::string(v->GetAttribute("max").c_str()), "20");
            // An attribute that was not written reads as an empty string, so this shows that saved
            // is left out for a value that did not ask for it.
            EXPECT_EQ(std::string(v->GetAttribute("saved").c_str()), "");
        }
        if (n == "worth") {
            EXPECT_EQ(std::string(v->GetAttribute("saved").c_str()), "true");
        }
        if (n == "tip") {
            str childName;
            TXmlNode* m = nullptr;
            while (v->GetNextChild(&childName, &m)) {
                ++modifiers;
                EXPECT_EQ(std::string(childName.c_str()), "modify");
            }
            // GetChild is expected to give the jar entry, the first of the four modifiers in the
            // source, so the order of the list matters here.
            EXPECT_EQ(std::string(v->GetChild("modify")->GetAttribute("upgrade").c_str()), "jar");
            EXPECT_EQ(std::string(v->GetChild("modify")->GetAttribute("category").c_str()), "counter");
        }
    }
    // The checks in the loop run only for names that turn up, so a lost value would pass unnoticed
    // without these counts: four values from a.lua plus one from b.lua, and the four modifiers of
    // tip.
    EXPECT_EQ(count, 5);
    EXPECT_EQ(modifiers, 4);

    tree.Write("v/c.lua", "return { { 'walkspeed', 2 } }");  // given twice
    EXPECT_EQ(Family(kTables + "values.lua", "values.xml", Path("v/a.lua") + " " + Path("v/c.lua")), 1);
    // The minimum of 5 lies above the maximum of 2, so no value could satisfy both. The next
    // source fails for a different reason: its value is text instead of a number.
    tree.Write("v/d.lua", "return { { 'x', 1, min = 5, max = 2 } }");
    EXPECT_EQ(Family(kTables + "values.lua", "values.xml", Path("v/d.lua")), 1);
    tree.Write("v/e.lua", "return { { 'x', 'one' } }");
    EXPECT_EQ(Family(kTables + "values.lua", "values.xml", Path("v/e.lua")), 1);
}

TEST_F(Tablegen, TheRunnerHoldsAFamilyToItsDeclaredOutputs) {
    tree.Write("zones.lua",
               "return { { name = 'park', image = 'zones/park' }, { name = 'pier', image = 'zones/pier' } }");
    // The script receives the runner's interface as its vararg. It loads the first source, records
    // one reference per zone and writes a single file, so the runs below can vary the declared
    // outputs while the script stays the same.
    tree.Write("gen.lua",
               "local gen = ...\n"
               "local out = { '<zones>' }\n"
               "for _, z in ipairs(gen.load(gen.sources[1])) do\n"
               "  gen.ref(z.image, 'zone ' .. z.name)\n"
               "  table.insert(out, gen.xml.tag('zone', { { 'name', z.name }, { 'image', z.image }, { 'n', "
               "0.25 } }))\n"
               "end\n"
               "table.insert(out, '</zones>')\n"
               "gen.write('zones/zones.xml', table.concat(out, '\\n'))\n");
    ASSERT_EQ(Family(Path("gen.lua"), "zones/zones.xml", Path("zones.lua")), 0);
    TXmlNode document;
    document.ParseString(tree.Read("assets/zones/zones.xml").c_str());
    TXmlNode* zone = document.GetChild("zones")->GetChild("zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(std::string(zone->GetAttribute("image").c_str()), "zones/park");
    EXPECT_EQ(std::string(zone->GetAttribute("n").c_str()), "0.25");
    // The whole file is compared, so both the tab-separated form and the order of the gen.ref
    // calls are fixed.
    EXPECT_EQ(tree.Read("side/family.refs"), "zones/park\tzone park\nzones/pier\tzone pier\n");

    // Writing what the rule does not declare, or leaving out what it does,
    // fails the build.
    EXPECT_EQ(Family(Path("gen.lua"), "zones/zones.xml zones/extra.xml", Path("zones.lua")), 1);
    // This run breaks the rule both ways: zones/other.xml is declared but not written, and
    // zones/zones.xml is written but not declared.
    EXPECT_EQ(Family(Path("gen.lua"), "zones/other.xml", Path("zones.lua")), 1);
    // Joining nil to a string raises a Lua error while the script runs. That has to end as status
    // 1, a failed build, whereas calling the runner without arguments gives 2.
    tree.Write("broken.lua", "local gen = ...\ngen.write('a.xml', nil .. 'x')\n");
    EXPECT_EQ(Family(Path("broken.lua"), "a.xml", ""), 1);
    EXPECT_EQ(TestDataTree::Run("lua5.1 " + kTables + "run.lua 2>/dev/null"), 2);
}

}  // namespace
