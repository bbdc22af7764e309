/*
 * Moves one pointer over borrowed bytes through the base's window, so GetChar needs no virtual
 * call until the end; null text reads as empty.
 */
#include "core/files/xmlgetchar.h"

TGetCharString::TGetCharString(const char* text, std::size_t length)
    : mBegin(reinterpret_cast<const unsigned char*>(text)) {
    mNext = mBegin;
    mEnd = text ? mBegin + length : mBegin;
}

int TGetCharString::DoGetChar() {
    if (mNext >= mEnd) return -1;
    return *mNext++;
}

int TGetCharString::UngetChar(int c) {
    if (mNext == mBegin) return -1;
    --mNext;
    return c;
}

void TGetCharString::Rewind() { mNext = mBegin; }
