// The built-in window library (screeninit.lua), built into the program as
// Lua 5.1 text. TWindowScript runs it in the window state right after
// publishing its native functions, under the chunk name kScreenInitChunkName.
#ifndef GK_CORE_UI_SCREENINITLIBRARY_H
#define GK_CORE_UI_SCREENINITLIBRARY_H

// The text, NUL-terminated, and its length without the NUL.
extern const char gkScreenInitLibrary[];
extern const unsigned long gkScreenInitLibrary_size;

constexpr const char* kScreenInitChunkName = "gScreenInit";

#endif  // GK_CORE_UI_SCREENINITLIBRARY_H
