/* Linked into the display tests of the sanitizer build only.
 *
 * SDL loads the OpenGL library at run time and Mesa loads its driver the
 * same way; both are unloaded again before LeakSanitizer looks at the heap.
 * A leak report about memory allocated by an unloaded library has no frames
 * to name, so it can neither be read nor suppressed. Making dlclose a no-op
 * in the test program keeps every library mapped until exit: reports then
 * name the library, and tests/lsan.supp can leave out those of the system's
 * own libraries while ours are still checked. */
#include <dlfcn.h>

int dlclose(void* handle) {
    (void)handle;
    return 0;
}
