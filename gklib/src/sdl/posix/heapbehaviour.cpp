#include "sdl/posix/heapbehaviour.h"

#include <malloc.h>

// Mesa's software renderer (llvmpipe: every machine without a graphics card,
// and CI) allocates vertex and bin buffers of megabytes for each draw and
// frees them at its end. glibc gives the top of the heap back to the system
// as soon as more than 128 KiB of it is free, so every frame those pages
// were returned and then faulted in again, zero-filled by the kernel: almost
// half of the main thread went there at 20,000 sprites a frame. With up to
// 64 MiB kept (trim threshold) and the heap grown in steps of that size (top
// pad) the pages stay mapped; the cost is at most 64 MiB of address space
// that the system may have to page out under pressure.
bool gkSetHeapBehaviour() {
    const int keep = static_cast<int>(kKeptHeap);
    const bool trim = mallopt(M_TRIM_THRESHOLD, keep) == 1;
    const bool pad = mallopt(M_TOP_PAD, keep) == 1;
    return trim && pad;
}
