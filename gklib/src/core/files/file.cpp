/*
 * Turns virtual names into locations and forwards file calls to the back end that fits.
 * ScanForResources fills the shared map from lower-cased names to locations; TranslateResource
 * asks that map first and then works out prefixed names itself. Open picks the back end by the
 * location's first character: '@' for a pack, '&' for a memory block, else a disk file. The ignore
 * list has to be loaded before the folders are scanned, since the scan leaves out the names on it.
 * The gk_ functions at the end wrap a TFile on the heap and accept a null handle.
 */
#include "core/files/file.h"

#include <cstring>
#include <vector>

#include "core/files/directorysearch.h"
#include "core/files/diskfiledata.h"
#include "core/files/filesystem.h"
#include "core/files/flatfile.h"
#include "core/files/memoryfile.h"
#include "core/platform/platform.h"

str TFile::mUserDir;
str TFile::mCommonDir;
str TFile::mDesktopDir;
TResourceMap TFile::mResourceMap;
std::set<str> TFile::mIgnoredFiles;

namespace {

// "final.txt" larger than this is not read at all.
const long kMaxIgnoreListSize = 99999;
// Folder nesting the scan follows; deeper folders are left out.
const int kMaxScanDepth = 32;

bool StartsWith(const str& text, const char* prefix) {
    return strncmp(text.c_str(), prefix, strlen(prefix)) == 0;
}

// A path after "::", "user:", "common:" or "desktop:" must stay inside its
// folder: not empty, not absolute, no ".." step.
bool StaysInside(const str& path) {
    const char* p = path.c_str();
    if (*p == '\0' || *p == '/') {
        return false;
    }
    while (*p) {
        const char* end = strchr(p, '/');
        size_t len = end ? static_cast<size_t>(end - p) : strlen(p);
        // Whole steps are compared, so "a/../b" is refused while "a..b/c" passes.
        if (len == 2 && p[0] == '.' && p[1] == '.') {
            return false;
        }
        if (!end) {
            break;
        }
        p = end + 1;
    }
    return true;
}

// Ties a prefix to the static member with its folder; through the pointer, the lookup sees the
// folder's current value.
struct TRootPrefix {
    const char* prefix;
    str* root;
};

}  // namespace

// The comparison is case-sensitive, so the key must already be lower-cased.
bool gkIsReservedName(const str& key) {
    return StartsWith(key, "::") || StartsWith(key, "user:") || StartsWith(key, "common:") ||
           StartsWith(key, "desktop:");
}

TFile::TFile() : mData(nullptr) {}

TFile::~TFile() { Close(); }

str TFile::TranslateResource(str name, bool forReading) {
    str key = name;
    key.downcase();

    // The map comes first, so a registered or scanned name wins over the rules below. An entry
    // with an empty location counts as not found.
    TResourceMap::const_iterator found = mResourceMap.find(key);
    if (found != mResourceMap.end() && found->second.length() > 0) {
        return found->second;
    }

    if (StartsWith(key, "::")) {
        str path = key.substr(2, -1);
        // The check applies to writing too: through this branch a "::" name reaches a file that
        // can already be read, but never creates one.
        if (!StaysInside(path) || !gkCanRead(path.c_str())) {
            return str();
        }
        // A host path must never read as a pack or memory location.
        if (path[0] == '@' || path[0] == '&') {
            path = str("./") + path;
        }
        return path;
    }

    // Placed after the map lookup, so a pack entry still opens when its loose namesake is on the
    // ignore list. Writing is not held back by the list.
    if (forReading && mIgnoredFiles.count(key) > 0) {
        return str();
    }

    const TRootPrefix roots[] = {{"user:", &mUserDir}, {"common:", &mCommonDir}, {"desktop:", &mDesktopDir}};
    for (const TRootPrefix& root : roots) {
        if (!StartsWith(key, root.prefix)) {
            continue;
        }
        str rest = key.substr(strlen(root.prefix), -1);
        // Before start-up has set the folder there is nowhere safe to go.
        if (root.root->length() == 0 || !StaysInside(rest)) {
            return str();
        }
        // Built from the lower-cased key: with "/home/p" as the player's folder,
        // "user:Saves/A.txt" becomes "/home/p/saves/a.txt". A file found by the scan keeps its
        // spelling on disk, because the map answers for it first.
        str path = *root.root + "/" + rest;
        // Reading needs read access only: a file the player made read-only
        // still loads.
        if (forReading && !gkCanRead(path.c_str())) {
            return str();
        }
        // Later lookups of this name end at the map, and GetNextFile lists it. A name translated
        // for writing is entered before its file has been created.
        mResourceMap[key] = path;
        return path;
    }

    // The folder name is cut off and the rest looked up again: "assets/images/logo.png" becomes
    // "images/logo.png".
    if (StartsWith(key, "assets") && (key[6] == '/' || key[6] == '\\')) {
        return TranslateResource(key.substr(7, -1), false);
    }
    // A plain name that the map doesn't hold has no location, so such a name can't be used to
    // create a file either.
    return str();
}

namespace {

// Creates the folders on the way to a file about to be written. The walk
// starts at the player's or the shared folder when the path lies below one,
// else at the root for an absolute path or at the working directory.
void MakeFoldersFor(const str& path) {
    // For "/home/p/saves/a.txt" with the player's folder "/home/p", base starts as "/home/p" and
    // rest as "/saves/a.txt"; the walk then makes "/home/p/saves" and stops at "a.txt".
    str base;
    const char* rest = path.c_str();
    const str* roots[] = {&TFile::mUserDir, &TFile::mCommonDir};
    bool rooted = false;
    for (const str* root : roots) {
        if (root->length() > 0 && StartsWith(path, root->c_str())) {
            base = *root;
            rest += root->length();
            rooted = true;
            break;
        }
    }
    // An absolute path leaves base empty, so its first step becomes "/name"; a relative one starts
    // from ".".
    if (!rooted && *rest != '/') {
        base = ".";
    }
    while (*rest) {
        const char* slash = strchr(rest, '/');
        if (!slash) {
            break;  // the rest is the file name
        }
        // Skips the empty step before a leading or doubled slash.
        if (slash > rest) {
            base += str("/") + str(rest, static_cast<unsigned long>(slash - rest));
            // A failure to make the folder is not reported here; it shows when the file itself is
            // opened.
            if (!gkCanReadWrite(base.c_str())) {
                gkMakeFolder(base.c_str(), 0777);
            }
        }
        rest = slash + 1;
    }
}

}  // namespace

bool TFile::Open(str name, eFileMode mode) {
    Close();
    str location = TranslateResource(name, gkIsReadMode(mode));
    if (location.length() == 0) {
        return false;
    }
    if (location[0] == '@' || location[0] == '&') {
        if (location[0] == '@') {
            mData = new TFlatFile();
        } else {
            mData = new TMemoryFile();
        }
        // The back end is already attached at this point, so a failed open must go through Close
        // to delete it and leave IsOpen false. The disk branch below attaches its object only
        // after success.
        if (mData->Open(location, mode)) {
            return true;
        }
        Close();
        return false;
    }
    if (!gkIsReadMode(mode)) {
        // Has to happen before the open, since stdio creates a missing file but not its folders.
        MakeFoldersFor(location);
    }
    TDiskFileData* disk = new TDiskFileData();
    if (!disk->Open(location, mode)) {
        delete disk;
        return false;
    }
    mData = disk;
    return true;
}

void TFile::Close() {
    // Deleting the back end also ends its stream: TDiskFileData closes it in its destructor.
    delete mData;
    mData = nullptr;
}

int TFile::Seek(long offset, eFileSeek origin) { return mData ? mData->Seek(offset, origin) : -1; }

long TFile::Size() { return mData ? mData->Size() : 0; }

long TFile::Tell() { return mData ? mData->Tell() : -1; }

unsigned long TFile::Read(void* buffer, unsigned long count) {
    return mData ? mData->Read(buffer, count) : 0;
}

unsigned long TFile::Write(const void* buffer, unsigned long count) {
    return mData ? mData->Write(buffer, count) : 0;
}

void TFile::Unget() {
    if (mData) {
        mData->Unget();
    }
}

bool TFile::AtEOF() { return mData ? mData->AtEOF() : true; }

bool TFile::Flush() { return mData ? mData->Flush() : false; }

bool TFile::Exists(str name) { return TranslateResource(name, true).length() > 0; }

void TFile::AddMemoryFile(str name, void* data, unsigned int size) {
    TMemoryFile::AddFile(mResourceMap, name, data, size);
}

bool TFile::GetNextFile(str folder, str* name, bool deep) {
    str lowerFolder = folder;
    lowerFolder.downcase();
    const size_t folderLength = lowerFolder.length();
    // A folder given without its separator ("levels") lists "levels/...", not
    // "levels.xml" or "levels2/...".
    const bool needsSlash =
        folderLength > 0 && lowerFolder[folderLength - 1] != '/' && lowerFolder[folderLength - 1] != ':';
    str after = name->length() > 0 ? *name : lowerFolder;
    // upper_bound finds the first key strictly after the given one, so passing the last result
    // back continues the listing without repeating it. No iterator is kept between calls.
    for (TResourceMap::const_iterator it = mResourceMap.upper_bound(after); it != mResourceMap.end(); ++it) {
        const str& key = it->first;
        // The map is sorted, so the first key without the folder's prefix ends the listing. An
        // empty folder compares no characters and matches every key.
        if (strncmp(key.c_str(), lowerFolder.c_str(), folderLength) != 0) {
            return false;
        }
        if (needsSlash && key[folderLength] != '/') {
            continue;
        }
        // The search starts beyond the separator: for "levels", the key "levels/a.xml" has no
        // further slash and is returned, while "levels/old/a.xml" has one and is passed over.
        if (!deep && key.length() > folderLength + 1 &&
            strchr(key.c_str() + folderLength + 1, '/') != nullptr) {
            continue;
        }
        *name = key;
        return true;
    }
    return false;
}

bool TFile::Replace(str fromName, str toName) {
    str from = TranslateResource(fromName, false);
    // Both names are translated as for writing, so the target need not exist yet. Pack and memory
    // locations are refused below because they are not files on disk.
    str to = TranslateResource(toName, false);
    if (from.length() == 0 || to.length() == 0 || from[0] == '@' || from[0] == '&' || to[0] == '@' ||
        to[0] == '&') {
        return false;
    }
    return gkReplaceFile(from.c_str(), to.c_str());
}

bool TFile::InternalAddFileMask(const char* text, bool add) {
    bool clearedAll = false;
    const char* separators = " \t\n\r";
    const char* p = text;
    while (p && *p) {
        p += strspn(p, separators);
        size_t len = strcspn(p, separators);
        if (len == 0) {
            break;
        }
        str token(p, static_cast<unsigned long>(len));
        token.downcase();
        p += len;
        // Takes effect in the order of the text, whether adding or removing: adding "a.txt -*
        // b.txt" leaves only "b.txt" on the list.
        if (token == str("-*")) {
            mIgnoredFiles.clear();
            clearedAll = true;
        } else if (add) {
            mIgnoredFiles.insert(token);
        } else {
            mIgnoredFiles.erase(token);
        }
    }
    return clearedAll;
}

void TFile::ScanForResources() {
    TFile ignoreList;
    // The "::" form needs no map entry, so the list can be read before anything has been scanned.
    if (ignoreList.Open("::final.txt", kFileRead)) {
        long size = ignoreList.Size();
        if (size >= 0 && size <= kMaxIgnoreListSize) {
            // One byte more than the file, so the terminating NUL fits even when Read delivers the
            // full size; an empty file gives an empty text.
            std::vector<char> text(static_cast<size_t>(size) + 1, '\0');
            unsigned long got = ignoreList.Read(text.data(), static_cast<unsigned long>(size));
            text[got] = '\0';
            InternalAddFileMask(text.data(), true);
        }
        ignoreList.Close();
    }

    ScanFolderForResources("assets", "");

    if (TPlatform::GetConfig("activex", "") == str("1")) {
        return;
    }
    if (mUserDir.length() > 0) {
        ScanFolderForResources(mUserDir, "user:");
    }
    if (mCommonDir.length() > 0) {
        ScanFolderForResources(mCommonDir, "common:");
    }
}

void TFile::ScanFolderForResources(str folder, str prefix) {
    // A new set for each call: a folder reachable from two scanned roots is listed under both.
    TFolderSet visited;
    ScanFolder(folder, prefix, 0, &visited);
}

void TFile::ScanFolder(str folder, str prefix, int depth, TFolderSet* visited) {
    if (depth > kMaxScanDepth) {
        return;
    }
    // A folder reached a second time (through a link) would add its whole
    // tree again under another name, and links that loop would do so for
    // ever: each folder is listed once.
    unsigned long long device = 0;
    unsigned long long inode = 0;
    // When the identity can't be determined the folder is still scanned, and the depth limit alone
    // ends a loop.
    if (gkFolderIdentity(folder.c_str(), &device, &inode) && !visited->insert({device, inode}).second) {
        return;
    }
    // Packs go in before the loose files of the folder, so that the assignment below replaces a
    // pack entry of the same name.
    TFlatFile::InitFlatFiles(folder, mResourceMap);

    // Keys are lower-cased; the stored paths keep the spelling found on disk.
    str relative;
    // Without a prefix the key's folder part comes from the path: "assets/images" gives "images/",
    // and "Logo.png" in it becomes "images/logo.png". With a prefix, the prefix itself grows at
    // each level, as from "user:" to "user:saves/", and relative stays empty.
    if (prefix.length() == 0) {
        str lowerFolder = folder;
        lowerFolder.downcase();
        if (StartsWith(lowerFolder, "assets/")) {
            relative = lowerFolder.substr(7, -1) + "/";
        } else if (!(lowerFolder == str("assets"))) {
            relative = lowerFolder + "/";
        }
    }

    TDirectorySearch search(folder.c_str());
    str name;
    bool isFolder = false;
    while (search.GetNextFile(&name, &isFolder)) {
        str lowerName = name;
        lowerName.downcase();
        str key = prefix + relative + lowerName;
        // Folders are tested as well, so an ignored folder name leaves out everything below it.
        if (mIgnoredFiles.count(key) > 0) {
            continue;
        }
        // A data file whose name looks like "user:x" would otherwise take the place of the
        // player's file in the map.
        if (prefix.length() == 0 && gkIsReservedName(key)) {
            continue;
        }
        str path = folder + "/" + name;
        if (isFolder) {
            if (lowerName == str(".svn")) {
                continue;
            }
            if (prefix.length() > 0) {
                ScanFolder(path, prefix + lowerName + "/", depth + 1, visited);
            } else {
                ScanFolder(path, str(), depth + 1, visited);
            }
        } else {
            // The later entry wins, also between two files of one folder whose names differ only
            // in case.
            mResourceMap[key] = path;
        }
    }
}

void TFile::ShutDownFileSystem() { mResourceMap.clear(); }

// Handle functions.

TFile* gk_open(const char* name, eFileMode mode) {
    // On success the caller owns the object and must hand it to gk_close.
    TFile* file = new TFile();
    if (!file->Open(name, mode)) {
        delete file;
        return nullptr;
    }
    return file;
}

void gk_close(TFile* file) { delete file; }

unsigned long gk_read(TFile* file, void* buffer, unsigned long count) {
    return file ? file->Read(buffer, count) : 0;
}

unsigned long gk_write(TFile* file, const void* buffer, unsigned long count) {
    return file ? file->Write(buffer, count) : 0;
}

int gk_seek(TFile* file, long offset, eFileSeek origin) { return file ? file->Seek(offset, origin) : -1; }

long gk_tell(TFile* file) { return file ? file->Tell() : -1; }

int gk_getc(TFile* file) {
    if (!file || !file->IsOpen() || file->AtEOF()) {
        return -1;
    }
    unsigned char c = 0;
    // The end test above isn't enough: a disk file reports its end only after a read has run into
    // it, so the short read has to be caught too.
    if (file->Read(&c, 1) != 1) {
        return -1;
    }
    // The byte is unsigned, so 0xFF comes back as 255 and stays distinct from -1.
    return c;
}

void gk_ungetc(TFile* file) {
    if (file) {
        file->Unget();
    }
}

char* gk_gets(TFile* file, char* buffer, int size) {
    if (!file || !file->IsOpen() || !buffer || size <= 1) {
        return nullptr;
    }
    int stored = 0;
    // One place is kept for the NUL. With size 8, the line "ab" and a line feed store three bytes,
    // and the result is buffer + 3, so result minus buffer is the line's length. A longer line is
    // continued by the next call.
    while (stored < size - 1) {
        unsigned char c = 0;
        if (file->Read(&c, 1) != 1) {
            break;
        }
        buffer[stored++] = static_cast<char>(c);
        if (c == 10 || c == 13) {
            break;
        }
    }
    buffer[stored] = '\0';
    // Like fgets: a last line without a line break still counts; only a read
    // that got nothing at all is the end.
    return stored > 0 ? buffer + stored : nullptr;
}

bool gk_eof(TFile* file) { return file ? file->AtEOF() : true; }

int gk_error(TFile* file) { return file && file->IsOpen() ? 0 : 1; }
