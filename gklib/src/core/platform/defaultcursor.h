// The built-in cursor: a 32 x 32 arrow pointer (white body, dark blue
// outline, blue shading, tip at the top-left corner) on a magenta
// background, which the display back end makes transparent. It is drawn
// here as a grid of characters and encoded as an 8-bit indexed-colour PNG
// file the first time it is asked for.
#ifndef GK_CORE_PLATFORM_DEFAULTCURSOR_H
#define GK_CORE_PLATFORM_DEFAULTCURSOR_H

#include <cstddef>

// The virtual name the picture is registered under.
extern const char* const kDefaultCursorName;  // "__systemcursor__.png"

// The PNG file's bytes, valid for the rest of the process; null (size 0)
// when it could not be encoded.
const unsigned char* gkDefaultCursorPng(std::size_t* size);

#endif  // GK_CORE_PLATFORM_DEFAULTCURSOR_H
