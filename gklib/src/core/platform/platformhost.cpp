/*
 * Defines the virtual destructor that lets a host be deleted through its base pointer.
 */
#include "core/platform/platformhost.h"

TPlatformHost::~TPlatformHost() = default;
