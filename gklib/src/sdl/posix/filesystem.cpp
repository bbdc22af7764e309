// Host file-system services of the virtual files: access tests, folders,
// durable replacement, and where the program's folders are (XDG base
// directories; the resources folder from CHOCSHOP_DATA or beside the
// executable).
#include "core/files/filesystem.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/base/debug.h"
#include "core/platform/buildconfig.h"
#include "sdl/posix/userdirs.h"

bool gkCanRead(const char* path) { return access(path, R_OK) == 0; }

bool gkCanReadWrite(const char* path) { return access(path, R_OK | W_OK) == 0; }

bool gkPathExists(const char* path) {
    struct stat info;
    return lstat(path, &info) == 0;
}

bool gkFolderIdentity(const char* path, unsigned long long* device, unsigned long long* inode) {
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode)) {
        return false;
    }
    *device = static_cast<unsigned long long>(info.st_dev);
    *inode = static_cast<unsigned long long>(info.st_ino);
    return true;
}

bool gkMakeFolder(const char* path, unsigned int mode) { return mkdir(path, static_cast<mode_t>(mode)) == 0; }

bool gkSyncFile(FILE* file) { return file && fsync(fileno(file)) == 0; }

bool gkReplaceFile(const char* from, const char* to) {
    if (rename(from, to) != 0) {
        return false;
    }
    // Make the rename itself survive a crash: sync the folder that holds it.
    std::string folder(to);
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

bool gkSetWorkingFolder(const char* path) { return path && *path && chdir(path) == 0; }

namespace {

bool IsFolder(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home && *home == '/') {
        return home;
    }
    struct passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && *entry->pw_dir == '/') {
        return entry->pw_dir;
    }
    return std::string();
}

// An absolute folder from an XDG variable, else the home folder + fallback.
std::string XdgFolder(const char* variable, const char* fallback) {
    const char* value = getenv(variable);
    if (value && *value == '/') {
        return value;
    }
    std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/" + fallback;
}

// Creates every missing folder of the path: the folders on the way with
// mode 0700 (as XDG asks of its base folders), the last one with `mode`
// exactly. True when the folder exists afterwards.
bool MakeFolders(const std::string& path, mode_t mode) {
    if (path.empty() || path[0] != '/') {
        return false;
    }
    size_t at = 1;
    while (true) {
        size_t slash = path.find('/', at);
        bool last = slash == std::string::npos;
        std::string part = last ? path : path.substr(0, slash);
        if (!part.empty() && !IsFolder(part)) {
            mode_t want = last ? mode : 0700;
            if (mkdir(part.c_str(), want) != 0 && errno != EEXIST) {
                return false;
            }
            chmod(part.c_str(), want);  // the process mask must not change it
        }
        if (last) {
            break;
        }
        at = slash + 1;
    }
    return IsFolder(path);
}

std::string TrimSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

str Made(const std::string& path, mode_t mode) {
    std::string folder = TrimSlashes(path);
    return MakeFolders(folder, mode) ? str(folder.c_str()) : str();
}

std::string ExecutableFolder() {
    char buffer[4096];
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return std::string();
    }
    buffer[length] = '\0';
    std::string path(buffer);
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The desktop that user-dirs.dirs names, or "".
std::string DesktopFromUserDirs() {
    std::string file = XdgFolder("XDG_CONFIG_HOME", ".config") + "/user-dirs.dirs";
    FILE* in = fopen(file.c_str(), "rb");
    if (!in) {
        return std::string();
    }
    std::string text;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, in)) > 0 && text.size() <= kMaxUserDirsSize) {
        text.append(block, got);
    }
    fclose(in);
    if (text.size() > kMaxUserDirsSize) {
        return std::string();
    }
    return gkDesktopFromUserDirs(text, HomeFolder());
}

}  // namespace

str gkGetResourcesFolder() {
    const char* override = getenv("CHOCSHOP_DATA");
    if (override && *override) {
        return str(TrimSlashes(override).c_str());
    }
    std::string exe = ExecutableFolder();
    if (!exe.empty() && IsFolder(exe + "/../share/chocshop/assets")) {
        return str((exe + "/../share/chocshop").c_str());
    }
    const char* candidates[] = {GK_BUILD_DATA_DIR, GK_INSTALL_DATA_DIR};
    for (const char* candidate : candidates) {
        if (IsFolder(std::string(candidate) + "/assets")) {
            return str(candidate);
        }
    }
    return str();
}

str gkGetUserFolder(const str& product) {
    std::string data = XdgFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty() || product.length() == 0) {
        return str();
    }
    return Made(data + "/" + product.c_str(), 0755);
}

namespace {

// Takes the group and world write permissions off a folder of ours that an
// earlier program left writable for others; a folder of somebody else's
// that others may write into is refused (false).
bool TakeBackWritePermission(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    if (info.st_uid == geteuid() && chmod(path.c_str(), info.st_mode & 0755) == 0) {
        return true;
    }
    WriteDbg("The shared folder %s may be written by others; it is not used", path.c_str());
    return false;
}

}  // namespace

str gkGetCommonFolder(const str& product) {
    std::string data = XdgFolder("XDG_DATA_HOME", ".local/share");
    if (data.empty() || product.length() == 0) {
        return str();
    }
    // The maker's level is shared by its games. Neither level is ever
    // writable by others: files found there are read as the game's own
    // (strings files among them).
    const std::string maker = TrimSlashes(data) + "/Greenkeep";
    if (!MakeFolders(maker, 0755) || !TakeBackWritePermission(maker)) {
        return str();
    }
    str folder = Made(maker + "/" + product.c_str(), 0755);
    if (folder.length() == 0 || !TakeBackWritePermission(folder.c_str())) {
        return str();
    }
    return folder;
}

str gkGetDesktopFolder() {
    std::string desktop = DesktopFromUserDirs();
    if (desktop.empty()) {
        std::string home = HomeFolder();
        if (home.empty()) {
            return str();
        }
        desktop = home + "/Desktop";
    }
    return Made(desktop, 0755);
}
