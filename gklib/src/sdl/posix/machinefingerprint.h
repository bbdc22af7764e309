// Where the hardware fingerprint is read from: <root>/proc/net/route for the
// default route and <root>/sys/class/net/<interface>/{address,flags} for the
// interfaces. The root is "/" unless a test points it at a fixture folder.
#ifndef GK_SDL_POSIX_MACHINEFINGERPRINT_H
#define GK_SDL_POSIX_MACHINEFINGERPRINT_H

#include <string>

// A null or empty root restores "/".
void gkSetSystemRoot(const char* root);
std::string gkGetSystemRoot();

#endif  // GK_SDL_POSIX_MACHINEFINGERPRINT_H
