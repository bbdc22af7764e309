// The XDG user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs) as far as the
// program needs it: where the desktop folder is.
#ifndef GK_SDL_POSIX_USERDIRS_H
#define GK_SDL_POSIX_USERDIRS_H

#include <string>

// The files are a few lines; a longer one is not read at all.
constexpr size_t kMaxUserDirsSize = 64 * 1024;

// The desktop folder that the text of a user-dirs file names: the value of
// its last line XDG_DESKTOP_DIR="..." that counts, an absolute path or one
// beginning "$HOME" (which becomes `home`). A value that is relative, empty,
// holds a NUL or names the home folder itself ("no desktop folder") does not
// count. Empty when no line counts.
std::string gkDesktopFromUserDirs(const std::string& text, const std::string& home);

#endif  // GK_SDL_POSIX_USERDIRS_H
