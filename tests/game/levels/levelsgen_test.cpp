// The story levels' generator (data-src/tables/levels/levels_gen.lua) run
// on the shipped sources and on the shipped levels table with one change:
// it refuses a level without customers and goals its customers cannot pay
// for, and draws the same customers on every run.
#include <gtest/gtest.h>

#include <string>

#include "gklib/support/datatree.h"

namespace {

const std::string kSource = GK_SOURCE_DIR;

class LevelsGen : public ::testing::Test {
protected:
    // Runs the generator as the build's rule does, on the shipped sources
    // with the levels table `table` (a path); its exit status.
    int Generate(const std::string& table, const std::string& assets) {
        std::string outputs = "levels/goals.xml";
        for (int n = 1; n <= 60; ++n) {
            char name[32];
            snprintf(name, sizeof name, " levels/level%02d.xml", n);
            outputs += name;
        }
        const std::string sources = table + " " + kSource + "/data-src/tables/upgrades/upgrades.lua " +
                                    kSource + "/data/scripts/customers.lua " + kSource +
                                    "/data-src/values/*.lua " + kSource +
                                    "/data-src/strings/en/30_levels.txt";
        tree.Write("side/errors.txt", "");
        return TestDataTree::Run("lua5.1 " + kSource + "/tools/tablegen/run.lua " + tree.Root() + "/" +
                                 assets + " " + tree.Root() + "/side/levels.refs " + kSource +
                                 "/data-src/tables/levels/levels_gen.lua " + outputs + " -- " + sources +
                                 " 2>" + tree.Root() + "/side/errors.txt");
    }
    // The shipped table with `change` (Lua statements on `levels`) run just
    // before it returns.
    std::string Changed(const std::string& change) {
        std::string text = Shipped();
        const std::string ending = "return levels";
        const size_t at = text.rfind(ending);
        EXPECT_NE(at, std::string::npos) << "the levels table no longer ends with \"" << ending << "\"";
        if (at != std::string::npos) text.insert(at, change + "\n");
        return tree.Write("changed/levels.lua", text);
    }
    std::string Shipped() {
        const std::string path = kSource + "/data-src/tables/levels/levels.lua";
        FILE* f = fopen(path.c_str(), "rb");
        std::string text;
        if (!f) return text;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
        fclose(f);
        return text;
    }
    TestDataTree tree;
};

TEST_F(LevelsGen, TheShippedTableGivesTheSameCustomersOnEveryRun) {
    const std::string table = kSource + "/data-src/tables/levels/levels.lua";
    ASSERT_EQ(Generate(table, "one"), 0) << tree.Read("side/errors.txt");
    ASSERT_EQ(Generate(table, "two"), 0) << tree.Read("side/errors.txt");
    for (int n = 2; n <= 60; ++n) {
        char name[32];
        snprintf(name, sizeof name, "levels/level%02d.xml", n);
        const std::string first = tree.Read(std::string("one/") + name);
        EXPECT_NE(first.find("<customer>"), std::string::npos) << name << " has no customers";
        EXPECT_EQ(first, tree.Read(std::string("two/") + name)) << name;
    }
    const std::string summary = tree.Read("side/levels_summary.txt");
    EXPECT_NE(summary.find("steady"), std::string::npos) << "the summary shows the estimated takings";
}

TEST_F(LevelsGen, RefusesLevelsTheirCustomersCannotPlay) {
    struct Case {
        const char* change;
        const char* message;
    } const cases[] = {
        {"levels[12].crowd = nil", "level 12: it has no customers"},
        {"levels[12].crowd = 0", "level 12: it has no customers"},
        {"levels[1].customers = {}", "level 1: it has no customers"},
        // A goal no steady player reaches, a mastery beyond the best.
        {"levels[30][3], levels[30][4] = 5000, 6000", "level 30: the goal 5000 is above"},
        {"levels[30][4] = 6000", "level 30: the mastery 6000 is above"},
        // Fewer customers than the goal needs.
        {"levels[45].crowd = 2", "level 45: the goal"},
        // A kind no catalogue holds.
        {"levels.visitors.namche = { 'yeti' }", "the kind \"yeti\" is not in scripts/customers.lua"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Generate(Changed(c.change), "out"), 1) << c.change;
        const std::string errors = tree.Read("side/errors.txt");
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.change << ": " << errors;
    }
}

}  // namespace
