/*
 * Moves one integer between memory and the current player's section, leaving both untouched when
 * the store may not be used.
 */
#include "kit/state/rintblock.h"

#include "core/files/prefs.h"

boost::shared_ptr<RIntBlock> RIntBlock::Create(str name, int defaultValue, bool usableWithoutUser) {
    // The constructor is private, so boost::make_shared could not reach it.
    return boost::shared_ptr<RIntBlock>(new RIntBlock(name, defaultValue, usableWithoutUser));
}

RIntBlock::RIntBlock(str name, int defaultValue, bool usableWithoutUser)
    : RBlock(name, usableWithoutUser), mValue(defaultValue), mDefault(defaultValue) {}

RIntBlock::~RIntBlock() = default;

RBlockClassId RIntBlock::ClassId() { return reinterpret_cast<RBlockClassId>(&RIntBlock::ClassId); }

const char* RIntBlock::GetTypeName() { return "RIntBlock"; }

bool RIntBlock::IsKindOf(RBlockClassId id) { return id == ClassId() || RBlock::IsKindOf(id); }

void RIntBlock::Reset() { mValue = mDefault; }

void RIntBlock::Load() {
    if (ArePrefsValid()) {
        // With nobody current the index is -1, which addresses the global section for blocks
        // usable without a user.
        mValue = GetPrefs()->GetInt(mName, mDefault, GetUserIndex());
    }
}

void RIntBlock::Save() {
    if (ArePrefsValid()) {
        GetPrefs()->SetInt(mName, mValue, GetUserIndex(), true);
    }
}
