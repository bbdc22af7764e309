/*
 * Checks a block of raw bytes whose buffer and size change together, first in memory and then
 * through the prefs store. Creating, resizing, setting and resetting come first, since loading
 * builds on the same default size and fill byte. The store tests save under one player, reopen and
 * load into new blocks, then try short, long, empty and missing values. They end with no player
 * and no store at all, where Load leaves a block as it is.
 */
#include "kit/state/vbinaryblock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/support/prefsfixture.h"

namespace {

// Copies by size, so zero bytes count as content. A block of size 0 has a null buffer and comes
// out as an empty string.
std::string Bytes(const VBinaryBlock& block) {
    return block.mBuffer ? std::string(block.mBuffer, static_cast<std::size_t>(block.mSize)) : std::string();
}

// Consecutive byte values, so a shifted or lost byte shows up. Pattern(4) is 1, 2, 3, 4, and up to
// the 80 bytes used here no value repeats or equals a 0 or 0xFF fill.
std::string Pattern(int size, int start = 1) {
    std::string s;
    for (int i = 0; i < size; ++i) s.push_back(static_cast<char>(start + i));
    return s;
}

TEST(VBinaryBlock, NewBlocksHoldTheirDefaultSizeInFillBytes) {
    const struct {
        int size;
        char fill;
    } cases[] = {{60, 0}, {75, static_cast<char>(0xFF)}, {1, 'x'}, {0, 'x'}, {-4, 'x'}};
    for (const auto& c : cases) {
        auto block = VBinaryBlock::Create(str("b"), c.size, c.fill, false);
        // Negative sizes count as 0: asking for -4 gives size 0 and no buffer.
        const int expected = c.size > 0 ? c.size : 0;
        EXPECT_EQ(block->mSize, expected) << c.size;
        EXPECT_EQ(Bytes(*block), std::string(static_cast<std::size_t>(expected), c.fill)) << c.size;
        EXPECT_EQ(block->mBuffer == nullptr, expected == 0) << c.size;
    }
}

TEST(VBinaryBlock, ResizeKeepsTheLeadingBytes) {
    auto block = VBinaryBlock::Create(str("b"), 0, 0, false);
    // The block starts without a buffer, so it must be resized before bytes can be copied in.
    block->Resize(10);
    std::memcpy(block->mBuffer, Pattern(10).data(), 10);

    block->Resize(4);
    EXPECT_EQ(Bytes(*block), Pattern(4));
    // Growing back does not bring the old bytes 5 to 8 into view again; they were given up by the
    // cut to 4.
    block->Resize(8);
    EXPECT_EQ(Bytes(*block), Pattern(4) + std::string(4, '\0'));  // grown bytes are 0
    block->Resize(8);
    EXPECT_EQ(Bytes(*block), Pattern(4) + std::string(4, '\0'));
    block->Resize(0);
    EXPECT_EQ(block->mBuffer, nullptr);
    EXPECT_EQ(block->mSize, 0);
}

TEST(VBinaryBlock, SetGrowsButNeverShrinks) {
    auto block = VBinaryBlock::Create(str("b"), 24, 'a', false);
    block->Set('b', 0, 24);
    EXPECT_EQ(Bytes(*block), std::string(24, 'b'));
    // The arguments are value, offset and count. This range ends at 10 + 20 = 30, past the 24
    // bytes held, so the block grows to 30; the next call ends at 2 and leaves the size alone.
    block->Set('c', 10, 20);
    EXPECT_EQ(Bytes(*block), std::string(10, 'b') + std::string(20, 'c'));
    block->Set('d', 0, 2);
    EXPECT_EQ(block->mSize, 30);
    EXPECT_EQ(Bytes(*block).substr(0, 3), "ddb");
    // Outside the buffer's start, or backwards: nothing happens.
    block->Set('e', -1, 5);
    block->Set('e', 2, -1);
    EXPECT_EQ(Bytes(*block), "dd" + std::string(8, 'b') + std::string(20, 'c'));
    // Bytes between the old end and a later offset are defined.
    auto empty = VBinaryBlock::Create(str("e"), 0, 0, false);
    empty->Set('z', 3, 2);
    EXPECT_EQ(Bytes(*empty), std::string(3, '\0') + "zz");
}

TEST(VBinaryBlock, ResetGivesTheDefaultBack) {
    auto block = VBinaryBlock::Create(str("b"), 6, '-', false);
    // Grows the block to 4 + 10 = 14 bytes, so Reset has to shrink it to 6. After the Resize to 2
    // further down it has to grow it again, and refill the bytes that were kept.
    block->Set('x', 4, 10);
    block->Reset();
    EXPECT_EQ(Bytes(*block), "------");
    block->Resize(2);
    block->mBuffer[0] = 'q';
    block->Reset();
    EXPECT_EQ(Bytes(*block), "------");
}

TEST(VBinaryBlock, ClassIdentity) {
    auto block = VBinaryBlock::Create(str("b"), 1, 0, false);
    EXPECT_STREQ(block->GetTypeName(), "VBinaryBlock");
    EXPECT_TRUE(block->IsKindOf(VBinaryBlock::ClassId()));
    EXPECT_TRUE(block->IsKindOf(RBlock::ClassId()));
    // A block also counts as its base kind, so only comparing the ids shows that the two classes
    // are told apart.
    EXPECT_NE(VBinaryBlock::ClassId(), RBlock::ClassId());
}

class VBinaryBlockStore : public PrefsFixture {};

TEST_F(VBinaryBlockStore, RoundTripThroughThePrefsFile) {
    SetCurrentUser(0);
    auto saved = VBinaryBlock::Create(str("level_status"), 60, 0, false);
    std::memcpy(saved->mBuffer, Pattern(60).data(), 60);
    saved->Save();
    EXPECT_NE(FileBytes(), "");
    Reopen();

    auto loaded = VBinaryBlock::Create(str("level_status"), 60, 0, false);
    loaded->Load();
    EXPECT_EQ(Bytes(*loaded), Pattern(60));
    // Another player's section does not hold it.
    SetCurrentUser(1);
    // The fill byte 7 differs from both the saved pattern and the first block's 0, so the result
    // can only be this block's own default.
    auto other = VBinaryBlock::Create(str("level_status"), 60, 7, false);
    other->Load();
    EXPECT_EQ(Bytes(*other), std::string(60, '\7'));
}

// A stored value shorter than the layout its callers index (an older save,
// a damaged one) is filled up to the default size: nobody reads past it.
TEST_F(VBinaryBlockStore, AShortStoredValueIsFilledUpToTheDefaultSize) {
    SetCurrentUser(0);
    // Written straight to the store, because a block would save its full 75 bytes.
    Prefs().SetBinary(str("upgrades_namche"), Pattern(40).data(), 40, 0, true);
    Prefs().SetBinary(str("long"), Pattern(80).data(), 80, 0, true);
    Reopen();

    auto block = VBinaryBlock::Create(str("upgrades_namche"), 75, static_cast<char>(0xFF), false);
    block->Load();
    EXPECT_EQ(block->mSize, 75);
    // The missing 75 - 40 = 35 bytes take the block's fill byte, not the 0 that Resize gives to
    // grown bytes.
    EXPECT_EQ(Bytes(*block), Pattern(40) + std::string(35, static_cast<char>(0xFF)));
    block->Reset();
    EXPECT_EQ(Bytes(*block), std::string(75, static_cast<char>(0xFF)));

    // A longer one keeps its stored length.
    auto longer = VBinaryBlock::Create(str("long"), 60, 0, false);
    // The default size is a lower bound and not a limit: all 80 stored bytes arrive in a block
    // made for 60.
    longer->Load();
    EXPECT_EQ(Bytes(*longer), Pattern(80));
}

TEST_F(VBinaryBlockStore, NothingOrAnEmptyValueStoredResets) {
    SetCurrentUser(0);
    // A value of length 0 exists in the store but is treated like a missing one.
    Prefs().SetBinary(str("empty"), "", 0, 0, true);
    for (const char* name : {"empty", "absent"}) {
        auto block = VBinaryBlock::Create(str(name), 5, 'f', false);
        // Nine bytes instead of five, so that both the size and the contents must come back.
        block->Set('x', 0, 9);
        block->Load();
        EXPECT_EQ(Bytes(*block), "fffff") << name;
    }
    // A player whose section does not exist yet.
    SetCurrentUser(3);
    auto block = VBinaryBlock::Create(str("absent"), 2, 'f', false);
    block->Set('x', 0, 2);
    block->Load();
    EXPECT_EQ(Bytes(*block), "ff");
}

TEST_F(VBinaryBlockStore, WithoutAPlayerOnlyBlocksUsableWithoutOneUseTheStore) {
    SetCurrentUser(-1);
    // The two blocks differ only in the last flag. It lets the first use section -1 while no
    // player is set; the second then has no section to use.
    auto global = VBinaryBlock::Create(str("g"), 3, 'a', true);
    auto player = VBinaryBlock::Create(str("p"), 3, 'a', false);
    global->Set('x', 0, 3);
    player->Set('x', 0, 3);
    global->Save();
    player->Save();
    Reopen();
    char buffer[3];
    EXPECT_EQ(Prefs().GetBinary(str("g"), buffer, 3, -1), 0);
    EXPECT_EQ(std::string(buffer, 3), "xxx");
    // Asks only whether the key exists, so no buffer is passed; -1 means it was not found.
    EXPECT_EQ(Prefs().GetBinary(str("p"), nullptr, 0, -1), -1);

    // Both blocks now differ from their defaults and from anything stored, so it is plain whether
    // Load touched them.
    global->Set('y', 0, 3);
    player->Set('y', 0, 3);
    global->Load();
    player->Load();
    EXPECT_EQ(Bytes(*global), "xxx");
    // Compare a missing key, which resets the block: here there is no section to look in, so even
    // the default "aaa" is not put back.
    EXPECT_EQ(Bytes(*player), "yyy");  // neither loaded nor reset

    // No store at all: nothing happens either way.
    Close();
    player->Load();
    player->Save();
    EXPECT_EQ(Bytes(*player), "yyy");
}

}  // namespace
