// VBinaryBlock: a state block holding a byte buffer with a default size and
// a fill byte. Callers index mBuffer directly (several read it as an array
// of 32-bit integers) within mSize bytes, then Save.
//
// After Load the buffer is never shorter than the default size, the layout
// its callers index: a stored value that is shorter keeps its bytes and is
// filled up with the fill byte to the default size; a longer one keeps its
// stored length.
#ifndef GK_KIT_STATE_VBINARYBLOCK_H
#define GK_KIT_STATE_VBINARYBLOCK_H

#include "kit/state/rblock.h"

class VBinaryBlock : public RBlock {
public:
    // A block holding `size` fill bytes (no buffer when size is 0 or less).
    static boost::shared_ptr<VBinaryBlock> Create(str name, int size, char fill, bool usableWithoutUser);

    static RBlockClassId ClassId();
    const char* GetTypeName() override;
    bool IsKindOf(RBlockClassId id) override;
    ~VBinaryBlock() override;

    // Gives the buffer `size` bytes, keeping the first bytes of the old one;
    // new bytes are 0. Nothing when the size is unchanged; 0 or less drops
    // the buffer. When memory runs out the block stays as it was.
    void Resize(int size);
    // Sets `count` bytes from `offset` to the fill byte, first growing the
    // buffer when they reach its end; never shrinks it. A negative offset or
    // count does nothing.
    void Set(char fill, int offset, int count);
    // The default size in fill bytes, whatever the buffer held before.
    void Reset() override;
    // The stored bytes (filled up to the default size as said above), or
    // Reset when nothing (or an empty value) is stored.
    void Load() override;
    void Save() override;

    int GetDefaultSize() const { return mDefaultSize; }
    char GetFill() const { return mFill; }

    char* mBuffer = nullptr;  // malloc'd, owned; null when mSize is 0
    int mSize = 0;

private:
    VBinaryBlock(str name, int size, char fill, bool usableWithoutUser);

    const int mDefaultSize;
    const char mFill;
};

#endif  // GK_KIT_STATE_VBINARYBLOCK_H
