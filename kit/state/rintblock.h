// RIntBlock: a state block holding one signed 32-bit integer, stored as
// decimal text. Callers read and change mValue directly, then Save.
#ifndef GK_KIT_STATE_RINTBLOCK_H
#define GK_KIT_STATE_RINTBLOCK_H

#include "kit/state/rblock.h"

class RIntBlock : public RBlock {
public:
    // A block holding its default.
    static boost::shared_ptr<RIntBlock> Create(str name, int defaultValue, bool usableWithoutUser);

    static RBlockClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(RBlockClassId id) override;
    ~RIntBlock() override;

    // mValue = the default.
    void Reset() override;
    // mValue = the stored value, or the default when none is stored.
    void Load() override;
    void Save() override;

    int GetDefault() const { return mDefault; }

    int mValue;

private:
    RIntBlock(str name, int defaultValue, bool usableWithoutUser);

    const int mDefault;
};

#endif  // GK_KIT_STATE_RINTBLOCK_H
