// Temporary files of the host's file system, a service of the platform layer
// (gklib/src/sdl/posix/tempfile.cpp).
#ifndef GK_CORE_FILES_TEMPFILE_H
#define GK_CORE_FILES_TEMPFILE_H

#include <cstdio>
#include <string>

// Creates a new file in `folder` whose name is unique (no file of that name
// existed: it is never an existing file or a link followed) and ends with
// `suffix`, open for writing, readable and writable by the user alone.
// Stores its path in *path and returns the stream; null (path emptied) when
// it cannot be created.
FILE* gkCreateTempFile(const char* folder, const char* suffix, std::string* path);

// Removes a file; true when it is gone.
bool gkRemoveFile(const char* path);

#endif  // GK_CORE_FILES_TEMPFILE_H
