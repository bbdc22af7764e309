/*
 * Exercises a state as the holder of named blocks, first in memory and then against the prefs
 * store. Blocks are adopted, looked up by name and kind, and changed through the shared pointers
 * the lookups return. Changes stay in memory until a block is saved, alone or through the state,
 * and loading all blocks replaces them with the stored values or defaults. The current user
 * selects the section, so the tests set it before they load or save.
 */
#include "kit/state/rstate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/state/rintblock.h"
#include "kit/state/vbinaryblock.h"
#include "kit/support/prefsfixture.h"

namespace {

// Two blocks deliberately share the name "level", which shows that adopting a second one neither
// replaces nor hides the first.
TEST(RState, LookupByNameAndKind) {
    RState state;
    auto first = RIntBlock::Create(str("level"), 1, false);
    auto second = RIntBlock::Create(str("level"), 2, false);
    auto bytes = VBinaryBlock::Create(str("tutorials"), 50, 0, false);
    state.AdoptBlock(first);
    state.AdoptBlock(boost::shared_ptr<RBlock>());  // ignored
    state.AdoptBlock(second);
    state.AdoptBlock(bytes);

    EXPECT_EQ(state.GetBlock(str("level")), first);  // the one adopted first
    EXPECT_EQ(state.GetIntBlock(str("level")), first);
    EXPECT_EQ(state.GetBinaryBlock(str("tutorials")), bytes);
    // A lookup for the wrong kind gives an empty pointer, although a block of that name exists.
    EXPECT_FALSE(state.GetIntBlock(str("tutorials")));
    EXPECT_FALSE(state.GetBinaryBlock(str("level")));
    EXPECT_FALSE(state.GetBlock(str("Level")));  // names are case-sensitive
    EXPECT_FALSE(state.GetIntBlock(str("nothing")));
    // A cast shares ownership with the state.
    const long owners = bytes.use_count();
    auto cast = state.GetBlock(str("tutorials"))->GetCast<VBinaryBlock>();
    EXPECT_EQ(cast, bytes);
    EXPECT_EQ(bytes.use_count(), owners + 1);
}

class RStateStore : public PrefsFixture {
protected:
    // The game's way: a fresh state for the current player, every block
    // adopted, then loaded.
    void Build(RState& state) {
        state.AdoptBlock(RIntBlock::Create(str("score"), 0, false));
        state.AdoptBlock(RIntBlock::Create(str("highest_level"), 1, false));
        state.AdoptBlock(VBinaryBlock::Create(str("level_status"), 60, 0, false));
        state.AdoptBlock(VBinaryBlock::Create(str("upgrades_grytviken"), 75, static_cast<char>(0xFF), false));
        state.LoadBlocks();
    }
};

TEST_F(RStateStore, BlocksRoundTripThroughThePrefsFile) {
    SetCurrentUser(0);
    {
        // This state ends with its scope, so the second one below has new blocks and can know the
        // changes only from the store.
        RState state;
        Build(state);
        EXPECT_EQ(state.GetIntBlock(str("highest_level"))->mValue, 1);
        state.GetIntBlock(str("score"))->mValue = 2500;
        state.GetIntBlock(str("score"))->Save();
        auto status = state.GetBinaryBlock(str("level_status"));
        status->mBuffer[0] = 2;
        status->mBuffer[59] = 1;
        status->Save();
        // Changed in memory but not saved.
        state.GetIntBlock(str("highest_level"))->mValue = 9;
        state.GetBinaryBlock(str("upgrades_grytviken"))->mBuffer[3] = 3;
    }
    Reopen();
    RState state;
    Build(state);
    EXPECT_EQ(state.GetIntBlock(str("score"))->mValue, 2500);
    EXPECT_EQ(state.GetIntBlock(str("highest_level"))->mValue, 1);
    auto status = state.GetBinaryBlock(str("level_status"));
    ASSERT_EQ(status->mSize, 60);
    EXPECT_EQ(status->mBuffer[0], 2);
    EXPECT_EQ(status->mBuffer[59], 1);
    // The length is given because the buffer is plain bytes without a terminator.
    EXPECT_EQ(std::string(state.GetBinaryBlock(str("upgrades_grytviken"))->mBuffer, 75),
              std::string(75, static_cast<char>(0xFF)));

    // LoadBlocks undoes what was changed in memory only.
    state.GetIntBlock(str("score"))->mValue = 1;
    status->mBuffer[0] = 0;
    // Grows the buffer from 60 to 70 bytes, so the load has to restore the size as well as the
    // contents.
    status->Set(7, 60, 10);
    state.LoadBlocks();
    EXPECT_EQ(state.GetIntBlock(str("score"))->mValue, 2500);
    EXPECT_EQ(status->mSize, 60);
    EXPECT_EQ(status->mBuffer[0], 2);

    // A new player starts from the defaults, and nothing of theirs is
    // written until a block is saved.
    SetCurrentUser(1);
    // Taken after the change of player, so the comparison covers the load alone.
    const std::string before = FileBytes();
    state.LoadBlocks();
    EXPECT_EQ(state.GetIntBlock(str("score"))->mValue, 0);
    EXPECT_EQ(status->mBuffer[0], 0);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(RStateStore, ResetBlocksWithSaveStoresTheDefaults) {
    SetCurrentUser(0);
    RState state;
    Build(state);
    state.GetIntBlock(str("score"))->mValue = 77;
    state.SaveBlocks();
    Reopen();
    EXPECT_EQ(Prefs().GetInt(str("score"), -1, 0), 77);
    char bytes[75];
    // The block was never changed, yet SaveBlocks stored it too: GetBinary returns 0 when it finds
    // the value.
    EXPECT_EQ(Prefs().GetBinary(str("upgrades_grytviken"), bytes, sizeof bytes, 0), 0);

    // Without saving, the reset touches memory only, and the store still holds 77.
    state.ResetBlocks(false);
    EXPECT_EQ(state.GetIntBlock(str("score"))->mValue, 0);
    Reopen();
    EXPECT_EQ(Prefs().GetInt(str("score"), -1, 0), 77);
    state.ResetBlocks(true);
    Reopen();
    // The 0 is a stored value: a removed key would give the fallback, -1.
    EXPECT_EQ(Prefs().GetInt(str("score"), -1, 0), 0);
}

}  // namespace
