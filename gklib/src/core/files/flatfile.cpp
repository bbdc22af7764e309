/*
 * Serves the entries of pack files as read-only files and builds the index that finds them.
 * InitFlatFiles lists a host folder and hands the sorted pack names to ReadFlatFile, which records
 * a pack in the shared mFlatFiles and puts a location text for its usable entries into the
 * resource map. Open later parses such a text, looks the pack up by index and places its own TFile
 * at the entry. From then on the pack's stream is kept at mOffset + mPosition, so a read needs no
 * seek first. Locations hold positions in mFlatFiles, so reordering that list would send them to
 * the wrong pack.
 */
#include "core/files/flatfile.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/debug.h"
#include "core/files/directorysearch.h"
#include "core/files/file.h"

std::vector<str> TFlatFile::mFlatFiles;

namespace {

// Built from single bytes, so the host's byte order does not matter: 16, 1, 0, 0 gives 272. On a
// short read the value is left untouched.
bool ReadLE32(TFile& file, uint32_t* value) {
    unsigned char bytes[4];
    if (file.Read(bytes, 4) != 4) {
        return false;
    }
    *value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

}  // namespace

TFlatFile::TFlatFile() : mPack(new TFile()), mOffset(0), mAtEnd(true) {}

TFlatFile::~TFlatFile() { delete mPack; }

// "@2:4096,300" yields pack 2, offset 4096 and size 300. Closing comes first, so a failed open
// leaves an empty, closed object rather than the previous entry.
bool TFlatFile::Open(str location, eFileMode mode) {
    Close();
    const char* text = location.c_str();
    if (text[0] != '@') {
        return false;
    }
    char* end = nullptr;
    long index = strtol(text + 1, &end, 10);
    if (end == text + 1 || *end != ':') {
        return false;
    }
    const char* offsetText = end + 1;
    unsigned long offset = strtoul(offsetText, &end, 10);
    if (end == offsetText || *end != ',') {
        return false;
    }
    const char* sizeText = end + 1;
    unsigned long size = strtoul(sizeText, &end, 10);
    if (end == sizeText) {
        return false;
    }
    if (index < 0 || static_cast<unsigned long>(index) >= mFlatFiles.size()) {
        return false;
    }
    if (!mPack->Open(mFlatFiles[static_cast<size_t>(index)], kFileRead)) {
        return false;
    }
    mMode = mode;
    mOffset = offset;
    mSize = size;
    // The end is reported after a read has asked for too much, so even an entry of size 0 opens
    // with this false.
    mAtEnd = false;
    mPosition = 0;
    mPack->Seek(static_cast<long>(mOffset), kSeekStart);
    return true;
}

void TFlatFile::Close() {
    mSize = 0;
    mPosition = 0;
    mPack->Close();
    mAtEnd = true;
}

void TFlatFile::Unget() {
    if (mPosition == 0) {
        return;
    }
    --mPosition;
    // Repositioning (rather than pushing a byte back into the stream) keeps the
    // pack and the entry in step even after a seek.
    mPack->Seek(static_cast<long>(mOffset + mPosition), kSeekStart);
    mAtEnd = false;
}

// A target past the end is clamped and leaves mAtEnd as it was. The pack is moved in either case,
// to keep the stream in step with mPosition.
int TFlatFile::Seek(long offset, eFileSeek origin) {
    if (MovePosition(offset, origin)) {
        mAtEnd = false;
    }
    mPack->Seek(static_cast<long>(mOffset + mPosition), kSeekStart);
    return 0;
}

unsigned long TFlatFile::Read(void* buffer, unsigned long count) {
    if (!mPack->IsOpen() || count == 0) {
        return 0;
    }
    // With 30 bytes left, asking for 100 delivers 30 and sets mAtEnd; asking for exactly 30 does
    // not, and the next read does.
    if (count > Remaining()) {
        count = Remaining();
        mAtEnd = true;
    }
    unsigned char* out = static_cast<unsigned char*>(buffer);
    // ReadText advances mPosition through NextByte, so this path must not add to it again.
    if (mMode == kFileReadText) {
        return ReadText(out, count);
    }
    unsigned long got = count > 0 ? mPack->Read(out, count) : 0;
    mPosition += got;
    if (got < count) {
        mAtEnd = true;
    }
    return got;
}

bool TFlatFile::NextByte(unsigned char* c) {
    if (mPack->Read(c, 1) != 1) {
        mAtEnd = true;  // the pack is shorter than its index says
        return false;
    }
    ++mPosition;
    return true;
}

bool TFlatFile::AtEOF() { return mAtEnd; }

void TFlatFile::InitFlatFiles(str folder, TResourceMap& resourceMap) {
    std::vector<str> packs;
    TDirectorySearch search(folder.c_str());
    str name;
    while (search.GetNextFile(&name, nullptr)) {
        if (strstr(name.c_str(), ".gkp") != nullptr) {
            packs.push_back(name);
        }
    }
    // The folder's own order differs between machines; name order does not.
    std::sort(packs.begin(), packs.end());
    // Later packs replace earlier entries of the same name, so a name in both a.gkp and b.gkp is
    // served from b.gkp.
    for (const str& pack : packs) {
        ReadFlatFile(resourceMap, str("::assets/") + pack);
    }
}

void TFlatFile::ReadFlatFile(TResourceMap& resourceMap, str packName) {
    TFile pack;
    if (!pack.Open(packName, kFileRead)) {
        return;
    }
    char magic[4];
    if (pack.Read(magic, 4) != 4 || memcmp(magic, "GKPK", 4) != 0) {
        return;
    }
    // Taken before the push, so it is the position the pack is about to get. A file without the
    // magic has already been turned away and uses up no index.
    const int index = static_cast<int>(mFlatFiles.size());
    mFlatFiles.push_back(packName);

    const unsigned long packSize = static_cast<unsigned long>(pack.Size());
    uint32_t rawCount = 0;
    if (!ReadLE32(pack, &rawCount)) {
        WriteDbg("TFlatFile: pack %s ends inside its entry count", packName.c_str());
        return;
    }
    const int32_t count = static_cast<int32_t>(rawCount);
    if (count < 0) {
        // 0 or less means no entries; only a damaged pack claims fewer than 0.
        WriteDbg("TFlatFile: pack %s claims %d entries; none are read", packName.c_str(), count);
        return;
    }
    // Every field is checked as it is read: a short read ends the index (a
    // count larger than the entries present ends up here too) and the entries
    // read before it stay.
    for (int32_t i = 0; i < count; ++i) {
        unsigned char length = 0;
        char nameBytes[256];
        uint32_t offset = 0;
        uint32_t size = 0;
        // The tests run left to right, in the order the fields are stored, and stop at the first
        // short read. A length byte is at most 255, so the name fits the buffer.
        if (pack.Read(&length, 1) != 1 || pack.Read(nameBytes, length) != length ||
            !ReadLE32(pack, &offset) || !ReadLE32(pack, &size)) {
            WriteDbg("TFlatFile: pack %s ends inside its index after %d of %d entries", packName.c_str(), i,
                     count);
            break;
        }
        // In a pack of 1000 bytes, offset 900 with size 200 ends at 1100 and is skipped. Its
        // fields have been consumed, so the next entry can still be read.
        if (static_cast<unsigned long>(offset) + size > packSize) {
            WriteDbg("TFlatFile: entry %d of pack %s lies past the end of the pack", i, packName.c_str());
            continue;
        }
        if (length == 0 || memchr(nameBytes, '\0', length) != nullptr) {
            continue;
        }
        str name(nameBytes, length);
        name.downcase();
        if (gkIsReservedName(name)) {
            continue;
        }
        char location[64];
        // Must match what Open parses: pack 0, offset 272 and size 50 become "@0:272,50".
        snprintf(location, sizeof location, "@%d:%lu,%lu", index, static_cast<unsigned long>(offset),
                 static_cast<unsigned long>(size));
        resourceMap[name] = location;
    }
}
