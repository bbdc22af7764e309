#include "core/files/xmlgetchar.h"

TGetCharString::TGetCharString(const char* text, std::size_t length)
    : mText(text), mLength(text ? length : 0) {}

int TGetCharString::DoGetChar() {
    if (mPosition >= mLength) return -1;
    return static_cast<unsigned char>(mText[mPosition++]);
}

int TGetCharString::UngetChar(int c) {
    if (mPosition == 0) return -1;
    --mPosition;
    return c;
}

void TGetCharString::Rewind() { mPosition = 0; }
