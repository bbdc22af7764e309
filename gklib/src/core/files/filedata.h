// TFileData: the back end behind one open TFile (a disk file, a pack entry
// or a registered memory block), and the open modes and seek origins shared
// by every file object. TRangeFileData: what a pack entry and a memory block
// have in common.
#ifndef GK_CORE_FILES_FILEDATA_H
#define GK_CORE_FILES_FILEDATA_H

#include "core/base/str.h"

// How a file is opened. Modes 0 and 1 read; every mode from 2 on writes.
enum eFileMode {
    kFileRead = 0,      // bytes unchanged
    kFileReadText = 1,  // pack entries and memory blocks drop every byte 13
    kFileWrite = 2,     // the disk file is created or emptied (3 alike)
    kFileAppend = 4     // appended to (5 alike)
};

// Seek origins. The values are fixed: 1, not 0, is the start.
enum eFileSeek { kSeekCurrent = 0, kSeekStart = 1, kSeekEnd = 2 };

inline bool gkIsReadMode(int mode) { return mode == kFileRead || mode == kFileReadText; }

class TFileData {
public:
    virtual ~TFileData() {}
    // Opens the location (a path, or a pack or memory location) in a mode;
    // true when open.
    virtual bool Open(str name, eFileMode mode) = 0;
    virtual void Close() = 0;
    // The last byte delivered is delivered again by the next read.
    virtual void Unget() = 0;
    // 0 when the position was set, -1 when it could not be.
    virtual int Seek(long offset, eFileSeek origin) = 0;
    virtual long Size() = 0;
    virtual long Tell() = 0;
    // The number of bytes delivered or written.
    virtual unsigned long Read(void* buffer, unsigned long count) = 0;
    virtual unsigned long Write(const void* buffer, unsigned long count) = 0;
    virtual bool AtEOF() = 0;
    // Pushes written bytes through to the storage; true when everything
    // written so far is stored. Back ends that cannot be written have nothing
    // to flush.
    virtual bool Flush() { return true; }
};

// A read-only run of bytes with a position of its own (a pack entry, a
// memory block). Positions are unsigned: one that went below 0 counts as
// past the end, like any other beyond the size.
class TRangeFileData : public TFileData {
public:
    long Size() override { return static_cast<long>(mSize); }
    long Tell() override { return static_cast<long>(mPosition); }
    // A range takes no bytes.
    unsigned long Write(const void*, unsigned long) override { return 0; }

protected:
    // Moves the position as Seek asks: to `offset`, to the size + `offset`, or
    // by `offset` (another origin leaves it). A position beyond the size
    // becomes the size and the result is false; true when it lay inside.
    bool MovePosition(long offset, eFileSeek origin);
    unsigned long Remaining() const { return mSize - mPosition; }
    // kFileReadText reading: bytes taken one at a time (NextByte) until
    // `count` are stored or the range ends, bytes 13 left out; the number
    // stored.
    unsigned long ReadText(unsigned char* out, unsigned long count);
    // The byte at the position, which advances; false when it could not be
    // read.
    virtual bool NextByte(unsigned char* c) = 0;

    eFileMode mMode = kFileRead;
    unsigned long mSize = 0;
    unsigned long mPosition = 0;
};

#endif  // GK_CORE_FILES_FILEDATA_H
