// TDiskFileData: a file of the host's file system, over a stdio stream.
#ifndef GK_CORE_FILES_DISKFILEDATA_H
#define GK_CORE_FILES_DISKFILEDATA_H

#include <cstdio>

#include "core/files/filedata.h"

class TDiskFileData : public TFileData {
public:
    TDiskFileData();
    ~TDiskFileData() override;

    // Opens the path with stdio mode "r" (modes 0, 1), "w" (2, 3) or "a"
    // (4, 5); an empty path fails. Disk files are read unchanged in text mode.
    bool Open(str name, eFileMode mode) override;
    void Close() override;
    // Pushes back the last byte delivered by Read, once.
    void Unget() override;
    int Seek(long offset, eFileSeek origin) override;
    long Size() override;
    long Tell() override;
    unsigned long Read(void* buffer, unsigned long count) override;
    unsigned long Write(const void* buffer, unsigned long count) override;
    // True when closed, else the stream's end-of-file indicator (set only once
    // a read tried to go past the end).
    bool AtEOF() override;
    // Flushes the stream and the host's cache; false when any write failed.
    bool Flush() override;

private:
    FILE* mFile;
    int mLastByte;  // -1 when none
};

#endif  // GK_CORE_FILES_DISKFILEDATA_H
