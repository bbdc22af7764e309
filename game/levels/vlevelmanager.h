// VLevelManager: the sixty story levels' goal and mastery scores (from
// "levels/goals.xml"), the current player's progress (status and best score
// of every level, the money held per location, the current and the highest
// completed level) and the level object being played.
//
// The goals file: top-level `levelgoals` elements, each child `levelgoal`
// with the integer attributes "level", "goal" and "mastery" (absent: 0; a
// level given twice keeps the last values).
//
// The player's progress lives in three byte blocks of the settings' state
// (little-endian whatever the machine): "level_status" (byte n-1: status of
// level n), "level_best_score" (int32 n-1: best score of level n) and
// "level_score" (int32 i: purse of location i, levels 10i+1 to 10i+10); and
// in the saved tuning values "current_level" and "highest_level".
//
// Levels are 1-60. For any other number (61 after the last level, anything
// from Lua) reads give 0 and add nothing to the table, and writes change
// nothing; nothing reads or writes outside the six purses or the blocks'
// real sizes.
//
// The one instance lives in a static boost::shared_ptr, made by the first
// GetInstance and dropped by DestroyInstance. It publishes "GetMasteryScore",
// "GetGoalScore", "GetCurrentResult", "GetHighestComplete",
// "GetCurrentLevel" and "SetCurrentLevel" in the window script. Main thread
// only.
#ifndef GK_GAME_LEVELS_VLEVELMANAGER_H
#define GK_GAME_LEVELS_VLEVELMANAGER_H

#include <map>

#include <boost/shared_ptr.hpp>
#include <lua.hpp>

#include "core/base/str.h"
#include "core/script/lpcd.h"

class VLevel;

enum eLevelStatus : int { kLevelNotPassed = 0, kLevelGoalReached = 1, kLevelMastered = 2 };

class VLevelManager : public TLuaPublisher {
public:
    struct VLevelInfo {
        int mBestScore = 0;
        int mGoal = 0;
        int mMastery = 0;
        int mStatus = kLevelNotPassed;  // an eLevelStatus
    };

    static const int kNumLevels = 60;
    static const int kLevelsPerLocation = 10;
    static const int kNumLocations = 6;
    static const char* const kGoalsFile;

    // The instance, made on first use (which reads the goals file).
    static boost::shared_ptr<VLevelManager> GetInstance();
    // Drops the static reference (the manager goes with the last one).
    static void DestroyInstance();
    // The instance when there is one; never makes one.
    static VLevelManager* Peek() { return mInstance.get(); }
    // Withdraws the Lua globals it still holds.
    ~VLevelManager() override;

    // Reloads the current player's three blocks (those the settings' state
    // has) and copies them in; a block shorter than its layout fills the
    // rest with 0. Nothing without the settings or their state.
    void LoadCurrentUser();

    // Set in memory, then written into the block and saved (when the state
    // has the block).
    void UpdateState(unsigned level, eLevelStatus status);
    // Only for a score above the level's best (signed comparison).
    void UpdateBestScore(unsigned level, int score);
    // The purse of the level's location.
    void UpdateLevelScore(int level, unsigned amount);
    void UpdateCurrentScore(unsigned amount);

    int GetBestScore(unsigned level);
    eLevelStatus GetCompleteStatus(unsigned level);
    int GetGoalScore(int level);
    int GetMasteryScore(int level);
    // Of the current level (the field, not the saved value).
    eLevelStatus GetCurrentResult();
    int GetCurrentGoal();
    int GetCurrentMasteryGoal();
    // The purse of the level's location; of the current level's.
    unsigned GetLevelScore(int level);
    unsigned GetCurrentScore();
    // The saved tuning values "current_level" and "highest_level".
    int GetCurrentLevel();
    int GetHighestComplete();
    boost::shared_ptr<VLevel> GetLevelObject() const { return mLevelObject; }
    // The field the "current" queries use.
    int GetCurrentLevelField() const { return mCurrentLevel; }

    // The field and the saved "current_level".
    void SetCurrentLevel(int level);
    // SetCurrentLevel with the object's number (0 without one), then keeps
    // the object.
    void SetLevelObject(boost::shared_ptr<VLevel> level);
    // Unless forced, only above the saved "highest_level". Sets it, then
    // makes every level up to `level` at least passed and every level above
    // it not passed, up to the value's maximum (at most the last level).
    void SetHighestComplete(int level, bool force);
    // After a pass of the current level: SetHighestComplete(current, false)
    // and on to the next number, except after the last level (60), which
    // stays current; after a fail nothing changes.
    void IncrementLevel();
    // The result of the finished current level (0, 1, 2) by its goal and
    // mastery; `earned` gets the whole score on a first pass, else what
    // beats the best score (0 at least); the status only rises; the best
    // score is updated. Without a level object: 0, `earned` untouched.
    int LevelComplete(int score, int& earned);

    const std::map<unsigned, VLevelInfo>& GetLevels() const { return mLevels; }

private:
    VLevelManager();
    VLevelManager(const VLevelManager&) = delete;
    VLevelManager& operator=(const VLevelManager&) = delete;

    void LoadGoals(str file);
    // The level's entry, made with zeros on first use; null outside 1-60.
    VLevelInfo* Find(long long level);
    // The purse index of the level; -1 outside 1-60.
    static int PurseIndex(long long level);

    static boost::shared_ptr<VLevelManager> mInstance;

    std::map<unsigned, VLevelInfo> mLevels;
    int mCurrentLevel = 0;
    boost::shared_ptr<VLevel> mLevelObject;
    int mPurses[kNumLocations] = {0, 0, 0, 0, 0, 0};
    lua_State* mScriptState = nullptr;
};

#endif  // GK_GAME_LEVELS_VLEVELMANAGER_H
