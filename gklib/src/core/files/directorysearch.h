// TDirectorySearch: the entries of one host folder, in the order the file
// system lists them, "." and ".." left out. The listing is made by the
// platform layer.
#ifndef GK_CORE_FILES_DIRECTORYSEARCH_H
#define GK_CORE_FILES_DIRECTORYSEARCH_H

#include "core/base/str.h"

class TDirectorySearch {
public:
    // A folder that cannot be opened gives an empty listing.
    explicit TDirectorySearch(const char* path);
    ~TDirectorySearch();

    // The next entry. With a folder flag, files and folders are returned and
    // the flag tells which; with a null flag only files are. False once the
    // listing is exhausted; the folder is then closed and later calls return
    // false too.
    bool GetNextFile(str* name, bool* isFolder);

private:
    TDirectorySearch(const TDirectorySearch&) = delete;
    TDirectorySearch& operator=(const TDirectorySearch&) = delete;

    void* mDir;  // the open directory stream, null once the listing ended
    str mPath;
};

#endif  // GK_CORE_FILES_DIRECTORYSEARCH_H
