/*
 * Wraps one stdio stream and answers calls on a closed file with a neutral result instead of
 * touching a null stream. Open drops any earlier stream first, and the destructor closes the last
 * one. Read remembers its final byte so that Unget can push it back; opening, closing and seeking
 * forget that byte.
 */
#include "core/files/diskfiledata.h"

#include "core/files/filesystem.h"

TDiskFileData::TDiskFileData() : mFile(nullptr), mLastByte(-1) {}

TDiskFileData::~TDiskFileData() { Close(); }

bool TDiskFileData::Open(str name, eFileMode mode) {
    Close();
    if (name.length() == 0) {
        return false;
    }
    const char* stdioMode = "r";
    // Tested from the highest modes down, because an append mode would also pass the write test.
    if (mode >= kFileAppend) {
        stdioMode = "a";
    } else if (mode >= kFileWrite) {
        stdioMode = "w";
    }
    mFile = fopen(name.c_str(), stdioMode);
    mLastByte = -1;
    return mFile != nullptr;
}

void TDiskFileData::Close() {
    if (mFile) {
        fclose(mFile);
        mFile = nullptr;
    }
    mLastByte = -1;
}

void TDiskFileData::Unget() {
    // Forgetting the byte afterwards makes a second Unget without a Read between do nothing; stdio
    // guarantees only one byte of push-back.
    if (mFile && mLastByte != -1) {
        ungetc(mLastByte, mFile);
        mLastByte = -1;
    }
}

int TDiskFileData::Seek(long offset, eFileSeek origin) {
    if (!mFile) {
        return -1;
    }
    int whence;
    switch (origin) {
        case kSeekCurrent:
            whence = SEEK_CUR;
            break;
        case kSeekStart:
            whence = SEEK_SET;
            break;
        case kSeekEnd:
            whence = SEEK_END;
            break;
        default:
            return -1;
    }
    // The byte read last is no longer the one before the position.
    mLastByte = -1;
    return fseek(mFile, offset, whence) == 0 ? 0 : -1;
}

long TDiskFileData::Size() {
    if (!mFile) {
        return 0;
    }
    // The size is found by moving to the end and back, so the caller's position is kept; a failed
    // ftell counts as 0.
    long here = ftell(mFile);
    fseek(mFile, 0, SEEK_END);
    long size = ftell(mFile);
    fseek(mFile, here, SEEK_SET);
    return size < 0 ? 0 : size;
}

long TDiskFileData::Tell() {
    if (!mFile) {
        return 0;
    }
    return ftell(mFile);
}

unsigned long TDiskFileData::Read(void* buffer, unsigned long count) {
    if (!mFile || count == 0) {
        return 0;
    }
    size_t got = fread(buffer, 1, count, mFile);
    if (got > 0) {
        // Taken as unsigned char, so a byte 0xFF is kept as 255 and not confused with the -1 for
        // none.
        mLastByte = static_cast<unsigned char*>(buffer)[got - 1];
    }
    return got;
}

unsigned long TDiskFileData::Write(const void* buffer, unsigned long count) {
    if (!mFile || count == 0) {
        return 0;
    }
    return fwrite(buffer, 1, count, mFile);
}

bool TDiskFileData::AtEOF() { return !mFile || feof(mFile) != 0; }

bool TDiskFileData::Flush() {
    if (!mFile) {
        return false;
    }
    // The stdio buffer must reach the system before gkSyncFile can act on it; ferror also reports
    // a write that failed earlier.
    if (fflush(mFile) != 0 || ferror(mFile)) {
        return false;
    }
    return gkSyncFile(mFile);
}
