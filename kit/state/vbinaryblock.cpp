/*
 * Manages a malloc'd byte buffer and copies it to and from the preference store. Set is the
 * filling routine behind construction, Reset and the padding in Load, and it grows the buffer
 * through Resize. mBuffer and mSize change together, and since Resize may move the buffer, a
 * pointer taken earlier must not be used after it.
 */
#include "kit/state/vbinaryblock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "core/files/prefs.h"

boost::shared_ptr<VBinaryBlock> VBinaryBlock::Create(str name, int size, char fill, bool usableWithoutUser) {
    return boost::shared_ptr<VBinaryBlock>(new VBinaryBlock(name, size, fill, usableWithoutUser));
}

VBinaryBlock::VBinaryBlock(str name, int size, char fill, bool usableWithoutUser)
    : RBlock(name, usableWithoutUser), mDefaultSize(size), mFill(fill) {
    Set(mFill, 0, mDefaultSize);
}

VBinaryBlock::~VBinaryBlock() { std::free(mBuffer); }

RBlockClassId VBinaryBlock::ClassId() { return reinterpret_cast<RBlockClassId>(&VBinaryBlock::ClassId); }

const char* VBinaryBlock::GetTypeName() { return "VBinaryBlock"; }

bool VBinaryBlock::IsKindOf(RBlockClassId id) { return id == ClassId() || RBlock::IsKindOf(id); }

void VBinaryBlock::Resize(int size) {
    if (size < 0) size = 0;
    if (size == mSize) return;
    if (size == 0) {
        std::free(mBuffer);
        mBuffer = nullptr;
        mSize = 0;
        return;
    }
    char* buffer = static_cast<char*>(std::malloc(static_cast<std::size_t>(size)));
    // The old buffer is still in place here, so a failed allocation loses nothing.
    if (buffer == nullptr) return;
    const int kept = mSize < size ? mSize : size;
    if (kept > 0) std::memcpy(buffer, mBuffer, static_cast<std::size_t>(kept));
    // Grown bytes are defined, so a caller that reads before it writes never
    // sees leftovers of the heap.
    std::memset(buffer + kept, 0, static_cast<std::size_t>(size - kept));
    std::free(mBuffer);
    mBuffer = buffer;
    mSize = size;
}

void VBinaryBlock::Set(char fill, int offset, int count) {
    if (offset < 0 || count < 0) return;
    // Added in 64 bits, since an offset of 2147483647 plus a count of 1 would overflow an int.
    const int64_t end = int64_t(offset) + count;
    if (end > INT32_MAX) return;
    if (end >= mSize) Resize(static_cast<int>(end));
    if (end > mSize) return;  // out of memory: the buffer did not grow
    if (count > 0) std::memset(mBuffer + offset, fill, static_cast<std::size_t>(count));
}

void VBinaryBlock::Reset() {
    // Set never shrinks, so a buffer of 12 bytes with a default of 8 would keep its last 4;
    // dropping it first gives exactly the default size.
    if (mSize != mDefaultSize) {
        std::free(mBuffer);
        mBuffer = nullptr;
        mSize = 0;
    }
    Set(mFill, 0, mDefaultSize);
}

void VBinaryBlock::Load() {
    if (!ArePrefsValid()) return;
    TPrefs* prefs = GetPrefs();
    const int user = GetUserIndex();
    // A call with no buffer asks for the stored length only; the second call below fetches the
    // bytes and reports success as 0.
    const int stored = prefs->GetBinary(mName, nullptr, 0, user);
    if (stored > 0) {
        Resize(stored);
        if (mSize == stored &&
            prefs->GetBinary(mName, mBuffer, static_cast<unsigned int>(stored), user) == 0) {
            // A value saved by an older layout, or cut short, is shorter than
            // what the callers index: keep its bytes, fill up the rest.
            if (stored < mDefaultSize) Set(mFill, stored, mDefaultSize - stored);
            return;
        }
    }
    // Reached when nothing is stored, the buffer could not be sized or the read failed, so no
    // half-read value remains.
    Reset();
}

void VBinaryBlock::Save() {
    if (ArePrefsValid()) {
        GetPrefs()->SetBinary(mName, mBuffer, static_cast<unsigned int>(mSize), GetUserIndex(), true);
    }
}
