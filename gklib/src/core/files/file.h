// TFile: a file opened by virtual name, and the stdio-style gk_ functions
// over it.
//
// Virtual names are lower-cased before lookup. A name is one of:
//   a data file: its path below "assets" ("images/logo.png"), also written
//     "assets/images/logo.png"; loose files replace pack entries of the same
//     name; names listed in "final.txt" do not open from loose files;
//   "user:", "common:", "desktop:" + a path below the player's folder, the
//     shared folder or the desktop; writing creates the folders on the way;
//   "::" + a path relative to the working directory (the resources folder),
//     opened only when the file can be read;
//   a memory block registered with AddMemoryFile.
// Names that would leave their folder ("..", absolute paths after a prefix)
// do not open.
#ifndef GK_CORE_FILES_FILE_H
#define GK_CORE_FILES_FILE_H

#include <set>
#include <utility>

#include "core/files/filedata.h"
#include "core/files/resourcemap.h"

class TFile {
public:
    TFile();
    ~TFile();

    // Translates the name and attaches the matching back end; true when open.
    // An open file must be closed before it is opened again.
    bool Open(str name, eFileMode mode);
    void Close();
    int Seek(long offset, eFileSeek origin);  // -1 without a back end
    long Size();                              // 0 without a back end
    long Tell();                              // -1 without a back end
    unsigned long Read(void* buffer, unsigned long count);
    unsigned long Write(const void* buffer, unsigned long count);
    void Unget();
    bool AtEOF();  // true without a back end
    bool IsOpen() const { return mData != nullptr; }
    // Pushes written bytes to the storage; false when a write failed or the
    // file is not open.
    bool Flush();

    // The location of a name, or an empty text when it has none.
    static str TranslateResource(str name, bool forReading);
    // The name translates for reading. Names of the map are not checked on disk.
    static bool Exists(str name);
    // Registers (data not null) or removes (data null) a memory block.
    static void AddMemoryFile(str name, void* data, unsigned int size);
    // Enumerates the map's names under a folder in key order: starts after
    // *name (or after the folder when *name is empty) and stores the next name
    // in *name. Without deep, names in sub-folders are passed over.
    static bool GetNextFile(str folder, str* name, bool deep);
    // Renames the file of one writable name over the file of another (both
    // on disk) in one step; true on success. Used to replace saved files.
    static bool Replace(str fromName, str toName);

    // Builds the map: "final.txt", then "assets" with its packs, then (unless
    // "activex" is "1") the player's and the shared folders. Links to folders
    // are followed, but each folder is scanned once per folder scan: a
    // second way to one folder (a link back to a folder above it, two links
    // to one folder) is passed over, so looping links cannot make the scan
    // endless.
    static void ScanForResources();
    static void ScanFolderForResources(str folder, str prefix);
    // Adds or removes the names of a text (split at white space, lower-cased)
    // to or from the ignore list; "-*" empties the list and makes the result
    // true.
    static bool InternalAddFileMask(const char* text, bool add);
    // Empties the map; the ignore list and the pack list stay.
    static void ShutDownFileSystem();

    static str mUserDir;
    static str mCommonDir;
    static str mDesktopDir;
    static TResourceMap mResourceMap;
    static std::set<str> mIgnoredFiles;

private:
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // Folders by device and inode.
    typedef std::set<std::pair<unsigned long long, unsigned long long>> TFolderSet;
    static void ScanFolder(str folder, str prefix, int depth, TFolderSet* visited);

    TFileData* mData;
};

// Handle functions for decoders and loaders: the handle is always the first
// argument.
TFile* gk_open(const char* name, eFileMode mode);  // null when it fails
void gk_close(TFile* file);                        // null accepted
unsigned long gk_read(TFile* file, void* buffer, unsigned long count);
unsigned long gk_write(TFile* file, const void* buffer, unsigned long count);
int gk_seek(TFile* file, long offset, eFileSeek origin);
long gk_tell(TFile* file);
// The next byte as 0-255, or -1 at the end, on a read error or without a
// back end.
int gk_getc(TFile* file);
// The last byte read comes again.
void gk_ungetc(TFile* file);
// Reads one line: bytes up to and including a line feed or carriage return,
// at most size - 1 of them, then a NUL. A last line without a line break is
// returned too. The result points at the terminating NUL (the end of the
// line), or is null when nothing could be read.
char* gk_gets(TFile* file, char* buffer, int size);
bool gk_eof(TFile* file);   // true without a back end
int gk_error(TFile* file);  // 1 without a back end, else 0

#endif  // GK_CORE_FILES_FILE_H
