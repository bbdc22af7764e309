/*
 * Position and text handling for data that occupies a known range of mSize bytes. The position
 * stays between 0 and mSize, where mSize itself means the end.
 */
#include "core/files/filedata.h"

bool TRangeFileData::MovePosition(long offset, eFileSeek origin) {
    // Unsigned arithmetic: a position before the start wraps around and is
    // then past the end.
    unsigned long position = mPosition;
    switch (origin) {
        case kSeekStart:
            position = static_cast<unsigned long>(offset);
            break;
        case kSeekEnd:
            position = mSize + static_cast<unsigned long>(offset);
            break;
        case kSeekCurrent:
            position = mPosition + static_cast<unsigned long>(offset);
            break;
        default:
            break;
    }
    const bool inside = position <= mSize;
    // A target outside is clamped to the end and reported as false: with size 100 and position 10,
    // moving by -20 wraps around and lands on 100.
    mPosition = inside ? position : mSize;
    return inside;
}

unsigned long TRangeFileData::ReadText(unsigned char* out, unsigned long count) {
    unsigned long stored = 0;
    unsigned char c = 0;
    // Dropped carriage returns don't count: filling 3 bytes from "a", CR, LF, "b" consumes four. A
    // failing NextByte ends the read with what was stored so far.
    while (stored < count && mPosition < mSize && NextByte(&c)) {
        if (c != 13) {
            out[stored++] = c;
        }
    }
    return stored;
}
