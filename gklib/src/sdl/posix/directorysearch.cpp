// The folder listing of the resource scan, over POSIX directory streams.
#include "core/files/directorysearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

TDirectorySearch::TDirectorySearch(const char* path) : mDir(nullptr), mPath(path) { mDir = opendir(path); }

TDirectorySearch::~TDirectorySearch() {
    if (mDir) {
        closedir(static_cast<DIR*>(mDir));
    }
}

bool TDirectorySearch::GetNextFile(str* name, bool* isFolder) {
    while (mDir) {
        struct dirent* entry = readdir(static_cast<DIR*>(mDir));
        if (!entry) {
            closedir(static_cast<DIR*>(mDir));
            mDir = nullptr;
            break;
        }
        if (strcmp(entry->d_name, ".") == 0 || strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        bool folder = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            // Links count as what they point at; the scan lists each folder once.
            struct stat info;
            str full = mPath + "/" + entry->d_name;
            folder = stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        }
        if (folder && !isFolder) {
            continue;
        }
        if (isFolder) {
            *isFolder = folder;
        }
        *name = entry->d_name;
        return true;
    }
    return false;
}
