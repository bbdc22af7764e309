// TMemoryFile: a block of memory registered under a virtual name, read as if
// it were a file. The block is not owned: it must outlive every file opened
// on it.
#ifndef GK_CORE_FILES_MEMORYFILE_H
#define GK_CORE_FILES_MEMORYFILE_H

#include "core/files/filedata.h"
#include "core/files/resourcemap.h"

class TMemoryFile : public TRangeFileData {
public:
    TMemoryFile();
    ~TMemoryFile() override;

    // Opens a location "&address,size"; only the reading modes open.
    bool Open(str location, eFileMode mode) override;
    void Close() override;
    // Steps back one byte (at the start this moves to the end).
    void Unget() override;
    // A position past the end (or before the start) becomes the end.
    int Seek(long offset, eFileSeek origin) override;
    // In kFileReadText mode bytes 13 are left out of what is delivered.
    unsigned long Read(void* buffer, unsigned long count) override;
    bool AtEOF() override;

    // With data, registers the block under the lower-cased name (replacing an
    // entry of that name); with null data, removes the name's entry.
    static void AddFile(TResourceMap& resourceMap, str name, void* data, unsigned int size);

private:
    bool NextByte(unsigned char* c) override;

    const unsigned char* mData;
};

#endif  // GK_CORE_FILES_MEMORYFILE_H
