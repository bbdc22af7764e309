/*
 * Checks how an integer block moves its value between memory and the prefs store. A block is
 * created with a name, a default and a flag for use without a player; Save and Load then pass
 * mValue through the section picked by the current user. That user must therefore be set before
 * either call. The store is shared by all blocks through RBlock, and the last test takes it away.
 */
#include "kit/state/rintblock.h"

#include <gtest/gtest.h>

#include "kit/support/prefsfixture.h"

namespace {

// A suite of its own, because googletest does not let TEST and TEST_F share a suite name.
class RIntBlockStore : public PrefsFixture {};

TEST_F(RIntBlockStore, RoundTripThroughThePrefsFile) {
    SetCurrentUser(1);
    auto score = RIntBlock::Create(str("score"), 0, false);
    EXPECT_EQ(score->mValue, 0);
    score->mValue = -123456;
    score->Save();
    Reopen();
    EXPECT_EQ(Prefs().GetStr(str("score"), str(), 1), str("-123456"));  // decimal text

    // A different default, 5, proves that -123456 came from the store and that Reset uses the
    // block's own default.
    auto loaded = RIntBlock::Create(str("score"), 5, false);
    loaded->Load();
    EXPECT_EQ(loaded->mValue, -123456);
    loaded->Reset();
    EXPECT_EQ(loaded->mValue, 5);

    // Nothing stored, or another player: the default.
    auto level = RIntBlock::Create(str("level"), 7, false);
    // Differs from the default, so Load must really put 7 back rather than leave the value alone.
    level->mValue = 1;
    level->Load();
    EXPECT_EQ(level->mValue, 7);
    SetCurrentUser(0);
    loaded->mValue = 9;
    loaded->Load();
    EXPECT_EQ(loaded->mValue, 5);
}

// Which section a block uses, read afresh from "curuser" on each call.
TEST_F(RIntBlockStore, TheCurrentPlayerDecidesTheSection) {
    const struct {
        int user;
        bool usableWithoutUser;
        int section;  // where Save lands; -2: nowhere
    } cases[] = {{-1, false, -2}, {-1, true, -1}, {0, false, 0}, {0, true, 0}, {2, false, 2}};
    int index = 0;
    for (const auto& c : cases) {
        // A new key for each case, so no earlier save can show up in the sections searched.
        const str key = str::getFormatted("k%d", index++);
        SetCurrentUser(c.user);
        auto block = RIntBlock::Create(key, 0, c.usableWithoutUser);
        block->mValue = 40 + c.user;
        block->Save();
        Reopen();
        for (int section = -1; section <= 2; ++section) {
            EXPECT_EQ(Prefs().GetInt(key, -99, section), section == c.section ? 40 + c.user : -99)
                << "user " << c.user << " flag " << c.usableWithoutUser << " section " << section;
        }
        block->mValue = 0;
        block->Load();
        EXPECT_EQ(block->mValue, c.section == -2 ? 0 : 40 + c.user) << "user " << c.user;
    }
}

TEST(RIntBlock, WithoutAStoreNothingIsLoadedOrSaved) {
    RBlock::SetPrefs(nullptr);
    auto block = RIntBlock::Create(str("k"), 3, true);
    block->mValue = 8;
    EXPECT_FALSE(block->ArePrefsValid());
    EXPECT_EQ(RBlock::GetUserIndex(), -1);
    // Without a store Load keeps the 8; it does not fall back to the default 3 as it does for a
    // missing key.
    block->Load();
    block->Save();
    EXPECT_EQ(block->mValue, 8);
    EXPECT_STREQ(block->GetTypeName(), "RIntBlock");
    EXPECT_TRUE(block->IsKindOf(RBlock::ClassId()));
    EXPECT_FALSE(block->IsKindOf(RBlockClassId(0)));
}

}  // namespace
