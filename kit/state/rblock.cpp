/*
 * Holds the single store pointer shared by all blocks and decides whether a block may use it.
 */
#include "kit/state/rblock.h"

#include "core/files/prefs.h"

namespace {

TPrefs* gPrefs = nullptr;

}  // namespace

RBlock::RBlock(str name, bool usableWithoutUser) : mName(name), mUsableWithoutUser(usableWithoutUser) {}

RBlock::~RBlock() = default;

// The function's own address serves as the id, so each class needs its own ClassId.
RBlockClassId RBlock::ClassId() { return reinterpret_cast<RBlockClassId>(&RBlock::ClassId); }

const char* RBlock::GetTypeName() { return "RBlock"; }

bool RBlock::IsKindOf(RBlockClassId id) { return id == ClassId(); }

void RBlock::SetPrefs(TPrefs* prefs) { gPrefs = prefs; }

TPrefs* RBlock::GetPrefs() { return gPrefs; }

int RBlock::GetUserIndex() {
    TPrefs* prefs = GetPrefs();
    // The first -1 is the default, the second selects the global section.
    return prefs != nullptr ? prefs->GetInt(str("curuser"), -1, -1) : -1;
}

bool RBlock::ArePrefsValid() {
    if (GetPrefs() == nullptr) {
        return false;
    }
    return GetUserIndex() >= 0 || mUsableWithoutUser;
}
