/*
 * Presents a registered memory block as a read-only file. AddFile writes the block's address and
 * size as text into the resource map; Open turns that text back into mData and mSize, and Read
 * copies straight from the block.
 */
#include "core/files/memoryfile.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

TMemoryFile::TMemoryFile() : mData(nullptr) {}

TMemoryFile::~TMemoryFile() { Close(); }

bool TMemoryFile::Open(str location, eFileMode mode) {
    Close();
    mMode = mode;
    if (mode > kFileReadText) {
        return false;
    }
    const char* text = location.c_str();
    if (text[0] != '&') {
        return false;
    }
    char* end = nullptr;
    uintmax_t address = strtoumax(text + 1, &end, 10);
    // strtoumax gives 0 when there are no digits, so this catches a missing number as well as a
    // null address.
    if (address == 0) {
        return false;
    }
    if (*end != ',') {
        Close();
        return false;
    }
    unsigned long size = strtoul(end + 1, nullptr, 10);
    mData = reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(address));
    mSize = size;
    mPosition = 0;
    return true;
}

void TMemoryFile::Close() {
    mData = nullptr;
    mPosition = 0;
    mSize = 0;
}

void TMemoryFile::Unget() { Seek(-1, kSeekCurrent); }

int TMemoryFile::Seek(long offset, eFileSeek origin) {
    MovePosition(offset, origin);
    return 0;
}

unsigned long TMemoryFile::Read(void* buffer, unsigned long count) {
    if (!mData) {
        return 0;
    }
    if (count > Remaining()) {
        count = Remaining();
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    if (mMode == kFileReadText) {
        return ReadText(out, count);
    }
    if (count > 0) {
        memcpy(out, mData + mPosition, count);
    }
    mPosition += count;
    return count;
}

// Has no bounds check of its own: it relies on ReadText stopping when the range ends.
bool TMemoryFile::NextByte(unsigned char* c) {
    *c = mData[mPosition++];
    return true;
}

// Unlike a pack entry, this is true as soon as the last byte is taken, and also while closed.
bool TMemoryFile::AtEOF() { return mPosition == mSize; }

void TMemoryFile::AddFile(TResourceMap& resourceMap, str name, void* data, unsigned int size) {
    str key = name;
    key.downcase();
    if (!data) {
        // Removed under the same lower-cased key it was stored under, so that a
        // freed block never stays reachable.
        resourceMap.erase(key);
        return;
    }
    char location[64];
    // Decimal, as Open parses it: 512 bytes at address 4096 become "&4096,512".
    snprintf(location, sizeof location, "&%" PRIuPTR ",%u", reinterpret_cast<uintptr_t>(data), size);
    resourceMap[key] = location;
}
