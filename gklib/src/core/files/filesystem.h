// Services of the host's file system that the virtual files need. They are
// provided by the platform layer (gklib/src/sdl); nothing here is called
// with a virtual name, only with host paths.
#ifndef GK_CORE_FILES_FILESYSTEM_H
#define GK_CORE_FILES_FILESYSTEM_H

#include <cstdio>

#include "core/base/str.h"

// Access tests: the path can be read / can be both read and written.
bool gkCanRead(const char* path);
bool gkCanReadWrite(const char* path);

// The path names something (a file, a folder, anything the host lists).
bool gkPathExists(const char* path);

// The identity of the folder a path leads to (through links): true with its
// device and inode numbers, which two paths of one folder share; false when
// the path leads to no folder.
bool gkFolderIdentity(const char* path, unsigned long long* device, unsigned long long* inode);

// Creates one folder with the given permissions (less the process's mask);
// true when it was created.
bool gkMakeFolder(const char* path, unsigned int mode);

// Forces a flushed stream's bytes to the storage device.
bool gkSyncFile(FILE* file);

// Renames a file over another in the same folder in one step, then makes the
// rename itself durable; true on success.
bool gkReplaceFile(const char* from, const char* to);

// Makes a folder the working directory; true on success.
bool gkSetWorkingFolder(const char* path);

// The program's folders, each created when missing; an empty text when a
// folder cannot be found or made.
//   resources folder: the folder that holds "assets" (CHOCSHOP_DATA, else the
//     installed share/chocshop beside the executable, else the build tree's
//     data folder, else the configured install folder);
//   user folder: $XDG_DATA_HOME/<product> (mode 0755);
//   common folder: $XDG_DATA_HOME/Greenkeep/<product> (mode 0755);
//   desktop folder: the XDG desktop folder (default ~/Desktop).
str gkGetResourcesFolder();
str gkGetUserFolder(const str& product);
str gkGetCommonFolder(const str& product);
str gkGetDesktopFolder();

#endif  // GK_CORE_FILES_FILESYSTEM_H
