// TFlatFile: one entry of a ".gkp" pack read as if it were a file.
//
// A pack is "GKPK", a signed 32-bit entry count, then per entry a length
// byte, that many name bytes, a 32-bit offset from the start of the pack and
// a 32-bit size (all little-endian). Its entries join the resource map under
// their lower-cased names with the location "@<pack index>:<offset>,<size>".
#ifndef GK_CORE_FILES_FLATFILE_H
#define GK_CORE_FILES_FLATFILE_H

#include <vector>

#include "core/files/filedata.h"
#include "core/files/resourcemap.h"

class TFile;

class TFlatFile : public TRangeFileData {
public:
    TFlatFile();
    ~TFlatFile() override;

    // Opens the entry at a location "@index:offset,size". The pack is opened
    // anew for every entry. An entry opened for writing opens but takes no
    // bytes.
    bool Open(str location, eFileMode mode) override;
    void Close() override;
    void Unget() override;
    // A position past the end (or before the start) becomes the end.
    int Seek(long offset, eFileSeek origin) override;
    // In kFileReadText mode bytes 13 are left out of what is delivered.
    unsigned long Read(void* buffer, unsigned long count) override;
    bool AtEOF() override;

    // Reads every pack of a host folder (plain files whose name holds ".gkp"),
    // in name order so that which pack wins a name is the same everywhere.
    // Packs are always opened from "assets" of the working directory.
    static void InitFlatFiles(str folder, TResourceMap& resourceMap);
    // Reads one pack by its virtual name and adds its entries to the map
    // (replacing earlier entries of the same names). A damaged index stops the
    // reading; the entries read before stay.
    static void ReadFlatFile(TResourceMap& resourceMap, str packName);

    // The virtual names of the packs read so far; a pack's index is its
    // position here.
    static std::vector<str> mFlatFiles;

private:
    TFlatFile(const TFlatFile&) = delete;
    TFlatFile& operator=(const TFlatFile&) = delete;

    bool NextByte(unsigned char* c) override;

    TFile* mPack;
    unsigned long mOffset;
    bool mAtEnd;
};

#endif  // GK_CORE_FILES_FLATFILE_H
