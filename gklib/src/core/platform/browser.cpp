/*
 * Accepts an address by its scheme prefix and then scans all its bytes for control characters.
 */
#include "core/platform/browser.h"

#include <strings.h>

#include <cstring>

bool gkIsBrowsableAddress(const char* url) {
    if (!url) return false;
    const char* const schemes[] = {"http://", "https://", "mailto:"};
    bool known = false;
    for (const char* scheme : schemes) {
        if (strncasecmp(url, scheme, std::strlen(scheme)) == 0) known = true;
    }
    if (!known) return false;
    // Read as unsigned, so that bytes from 0x80 on are not taken for control characters.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(url); *p; ++p) {
        if (*p < 0x20 || *p == 0x7F) return false;
    }
    return true;
}
