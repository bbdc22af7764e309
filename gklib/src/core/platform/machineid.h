// Machine identity: the hardware fingerprint (the MAC address of the primary
// network interface), the 16-character computer id made from it and a
// 32-hex-digit unique id for records that must be told apart across machines.
#ifndef GK_CORE_PLATFORM_MACHINEID_H
#define GK_CORE_PLATFORM_MACHINEID_H

#include <cstdint>

#include "core/base/str.h"

// 64 bits: as a little-endian number, bytes 0 to 5 hold the MAC address in
// transmission order (byte 0 lowest), bytes 6 and 7 are 0. True and the
// fingerprint on success; false and the fingerprint untouched when no
// interface with a hardware address is found. Defined by the platform layer
// (gklib/src/sdl/posix/machinefingerprint.cpp).
bool GetHardwareFingerprint(long long& fingerprint);

// The computer id of a fingerprint: 16 characters, two per byte position,
// each pair made from that byte and the next one (the last byte's neighbour
// is the first). The first character of each pair lies in "@" to "_" (codes
// 64 to 95), the second in "B" to "P" (codes 66 to 80). Any fingerprint,
// all zeros included, gives an id of this form.
str gkComputerIdFromFingerprint(long long fingerprint);

// The computer id of this machine; that of the all-zero fingerprint when the
// fingerprint cannot be read.
str gkGetComputerId();

// "%08x%08x%08x%08x" of the fingerprint's low and high 32 bits, the time of
// day in seconds and one rand() value. The fingerprint is 0 when it cannot
// be read.
str gkGenerateGUIDStr();
str gkFormatGUID(long long fingerprint, uint32_t seconds, uint32_t random);

#endif  // GK_CORE_PLATFORM_MACHINEID_H
