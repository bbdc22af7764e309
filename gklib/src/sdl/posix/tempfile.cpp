// Temporary files with mkstemps: the name is made and the file created in
// one step (O_CREAT | O_EXCL, mode 0600), so a name another process made in
// the meantime, or a link planted in the folder, is never opened.
#include "core/files/tempfile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <vector>

FILE* gkCreateTempFile(const char* folder, const char* suffix, std::string* path) {
    path->clear();
    if (!folder || !suffix) {
        return nullptr;
    }
    std::string pattern = std::string(folder) + "/gkXXXXXX" + suffix;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = mkstemps(name.data(), static_cast<int>(std::strlen(suffix)));
    if (fd < 0) {
        return nullptr;
    }
    FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(name.data());
        return nullptr;
    }
    path->assign(name.data());
    return file;
}

bool gkRemoveFile(const char* path) { return path && unlink(path) == 0; }
