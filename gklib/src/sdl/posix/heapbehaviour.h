// The process's heap behaviour, set once at start-up by the platform entry
// (and by the drawing benchmarks, so that they measure what the game does).
#ifndef GK_SDL_POSIX_HEAPBEHAVIOUR_H
#define GK_SDL_POSIX_HEAPBEHAVIOUR_H

#include <cstddef>

// Freed heap memory up to kKeptHeap bytes stays with the process instead of
// going back to the system at once. Call it before the window opens; calling
// it again changes nothing. False when the C library refused a setting.
constexpr std::size_t kKeptHeap = std::size_t(64) << 20;
bool gkSetHeapBehaviour();

#endif  // GK_SDL_POSIX_HEAPBEHAVIOUR_H
