/*
 * Tests the life of the platform object and of what it owns: string table, task lists, sound
 * manager and configuration. The object is the singleton for as long as it exists, and its timer
 * counts from its construction. Destroying it deletes the tasks while the sound manager is still
 * there, and empties the configuration. Several tests therefore put the platform in an inner block
 * and check what is left after it.
 */
#include "core/platform/platform.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/audio/soundmanager.h"
#include "core/files/stringtable.h"
#include "core/platform/config.h"
#include "core/platform/machineid.h"
#include "gklib/support/fake_time.h"

namespace {

// Counts deletions in a variable of the test, which can still be read when the task is gone; runs
// is a field and may be read only while the task lives.
class TCountedTask : public TTask {
public:
    explicit TCountedTask(int& deleted) : mDeleted(deleted) {}
    ~TCountedTask() override { ++mDeleted; }
    bool DoTask() override {
        ++runs;
        return true;
    }
    int runs = 0;

private:
    int& mDeleted;
};

TEST(Platform, SingletonLivesAsLongAsTheObject) {
    EXPECT_EQ(TPlatform::GetInstance(), nullptr);
    {
        TPlatform platform;
        EXPECT_EQ(TPlatform::GetInstance(), &platform);
    }
    EXPECT_EQ(TPlatform::GetInstance(), nullptr);
}

// Each platform has a string table of its own, empty at first, that keeps
// what is merged into it for the platform's life.
TEST(Platform, OwnsOneStringTable) {
    TPlatform platform;
    TStringTable* table = platform.GetStringTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Count(), 0u);
    const char sheet[] = "<Row><Cell><Data>k</Data></Cell><Cell><Data>v</Data></Cell></Row>";
    // The length leaves out the zero that ends the literal. The first cell of the row is the key
    // and the second its text.
    table->MergeStringBuffer(sheet, sizeof sheet - 1);
    EXPECT_EQ(platform.GetStringTable(), table);
    EXPECT_EQ(platform.GetStringTable()->GetString(str("k")), str("v"));
}

TEST(Platform, TimerCountsFromConstructionAndWraps) {
    TFakeTime time(123456789);
    time.Advance(5000);
    // Neither the starting time nor the 5000 that passed before this line shows in the timer.
    TPlatform platform;
    EXPECT_EQ(TPlatform::Timer(), 0u);
    time.Advance(16);
    EXPECT_EQ(platform.Timer(), 16u);
    // From 16 this reaches the highest 32-bit value exactly; 8 more wrap it, one step to 0 and
    // seven on to 7.
    time.Advance(0xFFFFFFFFull - 16);
    EXPECT_EQ(TPlatform::Timer(), 0xFFFFFFFFu);
    time.Advance(8);
    EXPECT_EQ(TPlatform::Timer(), 7u);
}

// Values stored before the platform is built survive its constructor, which adds defaults such as
// memorymax. It also sets utf8modeinit from the UTF-8 mode found at that moment: 1 for the first
// platform, empty for the second, because the first one's teardown cleared the map.
TEST(Platform, ConfigurationDefaultsAndTeardown) {
    TConfig::Clear();
    TPlatform::SetConfig(TPlatform::kUTF8Mode, "1");
    TPlatform::SetConfig(TPlatform::kPublisherName, "set before the platform");
    {
        TPlatform platform;
        EXPECT_EQ(TPlatform::GetConfig("memorymax", ""), str("100000000"));
        EXPECT_EQ(TPlatform::GetConfig("texturememorymax", ""), str("100000000"));
        EXPECT_EQ(TPlatform::GetConfig("utf8modeinit", "x"), str("1"));
        EXPECT_EQ(TPlatform::GetConfig(TPlatform::kPublisherName, ""), str("set before the platform"));
    }
    EXPECT_TRUE(TConfig::Map().empty());
    {
        TPlatform platform;
        EXPECT_EQ(TPlatform::GetConfig("utf8modeinit", "x"), str(""));
    }
}

TEST(Platform, RandDrawsFromTheReseededGenerator) {
    TPlatform platform;
    // A default-built generator stands for the sequence without reseeding. Eight draws are
    // compared as a whole, so a single number that happens to match does not fail the test.
    TRandom fixed;
    std::vector<uint32_t> a;
    std::vector<uint32_t> b;
    for (int i = 0; i < 8; ++i) {
        a.push_back(platform.Rand());
        b.push_back(fixed.Rand32());
    }
    EXPECT_NE(a, b);
}

// Four tasks are handed over and two are orphaned, so the platform deletes two. Ownership of the
// orphaned ones returns to the test, which deletes them itself at the end.
TEST(Platform, TaskListsOwnTheirTasks) {
    TFakeTime time;
    int deleted = 0;
    auto* kept = new TCountedTask(deleted);
    auto* listener = new TCountedTask(deleted);
    {
        TPlatform platform;
        platform.AdoptTask(new TCountedTask(deleted));
        platform.AdoptTask(kept);
        platform.AdoptTextureRefreshListener(listener);
        platform.AdoptTextureRefreshListener(new TCountedTask(deleted));
        platform.GetTaskList()->DoAll(TTask::kEventPass);
        EXPECT_EQ(kept->runs, 1);
        EXPECT_TRUE(platform.OrphanTask(kept));
        // The task has left the list already, so a second orphaning finds nothing and answers
        // false.
        EXPECT_FALSE(platform.OrphanTask(kept));
        EXPECT_TRUE(platform.OrphanTextureRefreshListener(listener));
        EXPECT_EQ(listener->runs, 0);  // nothing runs the refresh list
    }
    EXPECT_EQ(deleted, 2);
    delete kept;
    delete listener;
}

// Ties each code to its number, so that reordering the enumeration or inserting into it fails
// here.
TEST(Platform, ExtendedMouseCodes) {
    const struct {
        TPlatform::ExtendedMouseEvents code;
        int value;
    } cases[] = {
        {TPlatform::kSecondaryButtonUp, 0},       {TPlatform::kSecondaryButtonDown, 1},
        {TPlatform::kMiddleButtonUp, 2},          {TPlatform::kMiddleButtonDown, 3},
        {TPlatform::kHorizontalWheelPositive, 4}, {TPlatform::kHorizontalWheelNegative, 5},
        {TPlatform::kVerticalWheelPositive, 6},   {TPlatform::kVerticalWheelNegative, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(static_cast<int>(c.code), c.value);
}

// Unlike the publisher name, which is kept, a computer id set beforehand is overwritten by the
// platform's constructor.
TEST(Platform, StoresThisMachinesComputerId) {
    TPlatform::SetConfig(TPlatform::kComputerId, "set by the game");
    TPlatform platform;
    EXPECT_EQ(TPlatform::GetConfig(TPlatform::kComputerId, ""), gkGetComputerId());
}

TEST(Platform, InitSoundMakesOneManager) {
    TFakeTime time;
    TPlatform platform;
    EXPECT_EQ(platform.GetSoundManager(), nullptr);
    EXPECT_EQ(TSoundManager::GetInstance(), nullptr);
    EXPECT_TRUE(platform.InitSound());
    TSoundManager* manager = platform.GetSoundManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->IsInitialised());
    EXPECT_EQ(TSoundManager::GetInstance(), manager);
    // A repeated call succeeds too, but keeps the existing manager, so pointers to it stay valid.
    EXPECT_TRUE(platform.InitSound());
    EXPECT_EQ(platform.GetSoundManager(), manager);
}

// Records what the platform still holds when the platform's tasks go.
class TTeardownProbe : public TTask {
public:
    // The findings go into the caller's pointers by reference, because the probe makes them in its
    // own destructor.
    TTeardownProbe(TPlatform*& platform, TSoundManager*& manager) : mPlatform(platform), mManager(manager) {}
    ~TTeardownProbe() override {
        mPlatform = TPlatform::GetInstance();
        mManager = mPlatform != nullptr ? mPlatform->GetSoundManager() : nullptr;
    }
    bool DoTask() override { return true; }

private:
    TPlatform*& mPlatform;
    TSoundManager*& mManager;
};

TEST(Platform, TeardownDeletesTasksBeforeTheSoundManager) {
    TFakeTime time;
    TPlatform* seenPlatform = nullptr;
    TSoundManager* seenManager = nullptr;
    TSoundManager* manager = nullptr;
    {
        TPlatform platform;
        platform.InitSound();
        manager = platform.GetSoundManager();
        platform.AdoptTask(new TTeardownProbe(seenPlatform, seenManager));
    }
    EXPECT_NE(seenPlatform, nullptr);
    // Equal addresses mean that the platform still held its sound manager when the probe was
    // deleted. The manager itself is gone by now, so these pointers may be compared but not
    // followed.
    EXPECT_EQ(seenManager, manager);
    EXPECT_EQ(TSoundManager::GetInstance(), nullptr);
}

}  // namespace
