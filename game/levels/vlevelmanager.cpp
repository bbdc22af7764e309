/*
 * Keeps the player's progress through the story: goals from an XML file, and status, best scores
 * and purses held in memory and in the current player's binary blocks. The constructor reads the
 * goals and LoadCurrentUser the player's figures; after that each update changes memory first,
 * then writes the block if it has room for the entry. A level is played between SetLevelObject and
 * LevelComplete, and IncrementLevel comes last, as it moves on only when the recorded status is a
 * pass. The current and highest level are stored through VValueManager.
 */
#include "game/levels/vlevelmanager.h"

#include <cfloat>
#include <cstdint>

#include "core/files/xmlnode.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "game/app/tsettings.h"
#include "game/app/vvaluemanager.h"
#include "game/levels/vlevel.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

boost::shared_ptr<VLevelManager> VLevelManager::mInstance;
const char* const VLevelManager::kGoalsFile = "levels/goals.xml";

namespace {

// The status block has one byte per level and the best-score block four, both with level 1 at
// offset 0; the purse block has four bytes per location.
const char* const kStatusBlock = "level_status";
const char* const kBestScoreBlock = "level_best_score";
const char* const kPurseBlock = "level_score";
const char* const kCurrentLevel = "current_level";
const char* const kHighestLevel = "highest_level";

// The blocks hold little-endian integers on every machine, so a player's
// file means the same wherever it is read.
int32_t ReadLE32(const char* bytes) {
    // Unsigned bytes keep a value of 0x80 or more from being sign-extended into the higher bytes;
    // E8 03 00 00 reads as 1000.
    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                                (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

void WriteLE32(char* bytes, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

// The current player's block of that name; empty without settings, state or
// block.
boost::shared_ptr<VBinaryBlock> Block(const char* name) {
    TSettings* settings = TSettings::GetInstance();
    RState* state = settings ? settings->GetState() : nullptr;
    return state ? state->GetBinaryBlock(str(name)) : boost::shared_ptr<VBinaryBlock>();
}

// Whether `count` bytes at `offset` lie inside the block's buffer.
bool Holds(const boost::shared_ptr<VBinaryBlock>& block, int offset, int count) {
    // Comparing what is left avoids adding offset and count, which could overflow: size 10 and
    // offset 8 leave 2, too few for a count of 4.
    return block && block->mBuffer && offset >= 0 && block->mSize - offset >= count;
}

eLevelStatus StatusFromByte(unsigned char byte) {
    return byte <= kLevelMastered ? static_cast<eLevelStatus>(byte) : kLevelNotPassed;
}

}  // namespace

boost::shared_ptr<VLevelManager> VLevelManager::GetInstance() {
    if (!mInstance) {
        mInstance.reset(new VLevelManager());
    }
    return mInstance;
}

void VLevelManager::DestroyInstance() { mInstance.reset(); }

VLevelManager::VLevelManager() {
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (script) {
        mScriptState = script->GetState();
        // The script is given the raw `this`, so the destructor must withdraw these names; a
        // function added here belongs in its list too.
        LPCD::Publish(mScriptState, "GetMasteryScore", this, &VLevelManager::GetMasteryScore);
        LPCD::Publish(mScriptState, "GetGoalScore", this, &VLevelManager::GetGoalScore);
        LPCD::Publish(mScriptState, "GetCurrentResult", this, &VLevelManager::GetCurrentResult);
        LPCD::Publish(mScriptState, "GetHighestComplete", this, &VLevelManager::GetHighestComplete);
        LPCD::Publish(mScriptState, "GetCurrentLevel", this, &VLevelManager::GetCurrentLevel);
        LPCD::Publish(mScriptState, "SetCurrentLevel", this, &VLevelManager::SetCurrentLevel);
    }
    LoadGoals(str(kGoalsFile));
}

VLevelManager::~VLevelManager() {
    // Only from the window script it published in, while that still runs:
    // a manager outliving its window script has nothing left to withdraw.
    TWindowManager* manager = TWindowManager::GetInstance();
    TWindowScript* script = manager ? manager->GetScript() : nullptr;
    if (mScriptState && script && script->GetState() == mScriptState) {
        for (const char* name : {"GetMasteryScore", "GetGoalScore", "GetCurrentResult", "GetHighestComplete",
                                 "GetCurrentLevel", "SetCurrentLevel"}) {
            LPCD::WithdrawOwn(mScriptState, name, this);
        }
    }
}

void VLevelManager::LoadGoals(str file) {
    TXmlNode document;
    document.ParseFile(file.c_str());
    document.ResetChildren();
    str name;
    TXmlNode* top = nullptr;
    while (document.GetNextChild(&name, &top)) {
        if (!top || name != str("levelgoals")) {
            continue;
        }
        top->ResetChildren();
        TXmlNode* child = nullptr;
        while (top->GetNextChild(&name, &child)) {
            if (!child || name != str("levelgoal")) {
                continue;
            }
            // A level number outside 1 to kNumLevels is dropped, and a level listed twice keeps
            // its last figures.
            if (VLevelInfo* info = Find(child->GetAttribute("level").to_int())) {
                info->mGoal = child->GetAttribute("goal").to_int();
                info->mMastery = child->GetAttribute("mastery").to_int();
            }
        }
    }
}

// Takes long long so that int and unsigned callers alike arrive with their value unchanged; a
// negative level cast to unsigned becomes huge and fails the same range test. Levels count from 1
// and index mLevels directly.
VLevelManager::VLevelInfo* VLevelManager::Find(long long level) {
    if (level < 1 || level > kNumLevels) {
        return nullptr;
    }
    return &mLevels[static_cast<unsigned>(level)];
}

int VLevelManager::PurseIndex(long long level) {
    if (level < 1 || level > kNumLevels) {
        return -1;
    }
    // Levels of one location share a purse: if kLevelsPerLocation were 10, levels 1 to 10 would
    // give 0 and level 11 would give 1.
    return static_cast<int>((level - 1) / kLevelsPerLocation);
}

void VLevelManager::LoadCurrentUser() {
    TSettings* settings = TSettings::GetInstance();
    if (!settings || !settings->GetState()) {
        return;
    }
    // The stored blocks are outside input: each is read only as far as its
    // real size reaches, and what it does not cover reads as 0.
    if (boost::shared_ptr<VBinaryBlock> block = Block(kStatusBlock)) {
        block->Load();
        for (int n = 1; n <= kNumLevels; ++n) {
            Find(n)->mStatus =
                Holds(block, n - 1, 1) ? StatusFromByte(block->mBuffer[n - 1]) : kLevelNotPassed;
        }
    }
    if (boost::shared_ptr<VBinaryBlock> block = Block(kBestScoreBlock)) {
        block->Load();
        for (int n = 1; n <= kNumLevels; ++n) {
            const int offset = 4 * (n - 1);
            Find(n)->mBestScore = Holds(block, offset, 4) ? ReadLE32(block->mBuffer + offset) : 0;
        }
    }
    if (boost::shared_ptr<VBinaryBlock> block = Block(kPurseBlock)) {
        block->Load();
        for (int i = 0; i < kNumLocations; ++i) {
            mPurses[i] = Holds(block, 4 * i, 4) ? ReadLE32(block->mBuffer + 4 * i) : 0;
        }
    }
}

void VLevelManager::UpdateState(unsigned level, eLevelStatus status) {
    VLevelInfo* info = Find(level);
    if (!info) {
        return;
    }
    // The status is set as given, up or down; SetHighestComplete relies on this to take a pass
    // back.
    info->mStatus = status;
    boost::shared_ptr<VBinaryBlock> block = Block(kStatusBlock);
    if (Holds(block, static_cast<int>(level) - 1, 1)) {
        block->mBuffer[level - 1] = static_cast<char>(status);
        block->Save();
    }
}

void VLevelManager::UpdateBestScore(unsigned level, int score) {
    VLevelInfo* info = Find(level);
    // A best score only rises here, so an equal or lower one costs no save.
    if (!info || score <= info->mBestScore) {
        return;
    }
    info->mBestScore = score;
    boost::shared_ptr<VBinaryBlock> block = Block(kBestScoreBlock);
    const int offset = 4 * (static_cast<int>(level) - 1);
    if (Holds(block, offset, 4)) {
        WriteLE32(block->mBuffer + offset, score);
        block->Save();
    }
}

void VLevelManager::UpdateLevelScore(int level, unsigned amount) {
    const int purse = PurseIndex(level);
    if (purse < 0) {
        return;
    }
    // The amount replaces the purse, so the caller passes the new total, not the gain.
    mPurses[purse] = static_cast<int>(amount);
    boost::shared_ptr<VBinaryBlock> block = Block(kPurseBlock);
    if (Holds(block, 4 * purse, 4)) {
        WriteLE32(block->mBuffer + 4 * purse, mPurses[purse]);
        block->Save();
    }
}

void VLevelManager::UpdateCurrentScore(unsigned amount) { UpdateLevelScore(mCurrentLevel, amount); }

int VLevelManager::GetBestScore(unsigned level) {
    VLevelInfo* info = Find(level);
    return info ? info->mBestScore : 0;
}

eLevelStatus VLevelManager::GetCompleteStatus(unsigned level) {
    VLevelInfo* info = Find(level);
    return info ? static_cast<eLevelStatus>(info->mStatus) : kLevelNotPassed;
}

int VLevelManager::GetGoalScore(int level) {
    VLevelInfo* info = Find(level);
    return info ? info->mGoal : 0;
}

int VLevelManager::GetMasteryScore(int level) {
    VLevelInfo* info = Find(level);
    return info ? info->mMastery : 0;
}

eLevelStatus VLevelManager::GetCurrentResult() {
    return GetCompleteStatus(static_cast<unsigned>(mCurrentLevel));
}

int VLevelManager::GetCurrentGoal() { return GetGoalScore(mCurrentLevel); }

int VLevelManager::GetCurrentMasteryGoal() { return GetMasteryScore(mCurrentLevel); }

unsigned VLevelManager::GetLevelScore(int level) {
    const int purse = PurseIndex(level);
    return purse < 0 ? 0u : static_cast<unsigned>(mPurses[purse]);
}

unsigned VLevelManager::GetCurrentScore() { return GetLevelScore(mCurrentLevel); }

// Reads the stored value, whereas GetCurrentResult, GetCurrentScore and the current goal getters
// go by mCurrentLevel; SetCurrentLevel writes both.
int VLevelManager::GetCurrentLevel() { return VValueManager::GetInstance()->GetInt(str(kCurrentLevel), 0); }

int VLevelManager::GetHighestComplete() {
    return VValueManager::GetInstance()->GetInt(str(kHighestLevel), 0);
}

void VLevelManager::SetCurrentLevel(int level) {
    mCurrentLevel = level;
    VValueManager::GetInstance()->SetValue(str(kCurrentLevel), static_cast<float>(level), true);
}

void VLevelManager::SetLevelObject(boost::shared_ptr<VLevel> level) {
    // No level means number 0, which Find refuses, so goals and purse then read as 0 and the
    // status as not passed.
    SetCurrentLevel(level ? level->mLevel : 0);
    mLevelObject = level;
}

void VLevelManager::SetHighestComplete(int level, bool force) {
    boost::shared_ptr<VValueManager> values = VValueManager::GetInstance();
    if (!force && level <= GetHighestComplete()) {
        return;
    }
    values->SetValue(str(kHighestLevel), static_cast<float>(level), true);
    // The repair walks up to the value's maximum, which "values.xml" gives
    // as the last level; without a finite one (no such value, or a file
    // that gives none) it stops at the last level all the same.
    const float maximum = values->GetMax(str(kHighestLevel));
    // The range tests come before the cast, since an infinite float has no int value. If
    // kNumLevels were 50, a maximum of 12 would give 12 and one of 80 would give 50; one below 1
    // gives 0, and nothing is repaired.
    const int last = maximum >= 1.0f && maximum < static_cast<float>(kNumLevels)
                         ? static_cast<int>(maximum)
                         : (maximum >= 1.0f ? kNumLevels : 0);
    // Brings the statuses into line with the new mark: for level 5, levels 1 to 5 not yet passed
    // become kLevelGoalReached while mastered ones keep their rank, and passed levels after 5 fall
    // back to not passed. Best scores are untouched.
    for (int n = 1; n <= last; ++n) {
        const eLevelStatus status = GetCompleteStatus(static_cast<unsigned>(n));
        if (n <= level && status == kLevelNotPassed) {
            UpdateState(static_cast<unsigned>(n), kLevelGoalReached);
        } else if (n > level && status != kLevelNotPassed) {
            UpdateState(static_cast<unsigned>(n), kLevelNotPassed);
        }
    }
}

void VLevelManager::IncrementLevel() {
    if (GetCompleteStatus(static_cast<unsigned>(mCurrentLevel)) == kLevelNotPassed) {
        return;
    }
    // The mark must be set before the current level moves on. Unforced, it survives a replay:
    // finishing level 3 with the mark at 8 leaves 8.
    SetHighestComplete(mCurrentLevel, false);
    // The story ends with the last level: it stays current (there is no
    // level, purse or block entry after it).
    if (mCurrentLevel < kNumLevels) {
        SetCurrentLevel(mCurrentLevel + 1);
    }
}

int VLevelManager::LevelComplete(int score, int& earned) {
    int result = kLevelNotPassed;
    // Without a level object `earned` is left as the caller set it and the result stays not
    // passed.
    if (mLevelObject) {
        if (score >= GetCurrentMasteryGoal()) {
            result = kLevelMastered;
        } else if (score >= GetCurrentGoal()) {
            result = kLevelGoalReached;
        }
        // Status and best score are read before the updates below, or the play would be measured
        // against itself.
        const eLevelStatus before = GetCurrentResult();
        if (before == kLevelNotPassed) {
            // Until the level is passed the whole score counts, even if an earlier failed try left
            // a best score.
            earned = score;
        } else {
            // A replay earns only the improvement: best 500 and score 650 give 150, score 400
            // gives 0. The long long holds differences that would overflow an int.
            const long long gain =
                static_cast<long long>(score) - GetBestScore(static_cast<unsigned>(mCurrentLevel));
            earned = gain > 0 ? static_cast<int>(gain > INT32_MAX ? INT32_MAX : gain) : 0;
        }
        // The stored status only rises here, while the return value speaks for this play alone: a
        // mastered level replayed just to its goal stays mastered but returns kLevelGoalReached.
        if (result > before) {
            UpdateState(static_cast<unsigned>(mCurrentLevel), static_cast<eLevelStatus>(result));
        }
    }
    UpdateBestScore(static_cast<unsigned>(mCurrentLevel), score);
    return result;
}
