// The resource map: lower-cased virtual names to their locations (a host
// path, "@" + a pack entry's address, or "&" + a memory block's address).
#ifndef GK_CORE_FILES_RESOURCEMAP_H
#define GK_CORE_FILES_RESOURCEMAP_H

#include <map>

#include "core/base/str.h"

typedef std::map<str, str> TResourceMap;

// True for names with a prefix of their own ("::", "user:", "common:",
// "desktop:"): only their own folders may bring them into the map, since a
// pack entry or a data file so named would take over the player's files.
bool gkIsReservedName(const str& key);

#endif  // GK_CORE_FILES_RESOURCEMAP_H
