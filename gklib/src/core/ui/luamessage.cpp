/*
 * Holds only the defaulted destructor; anchoring is left to the base class.
 */
#include "core/ui/luamessage.h"

TLuaMessage::~TLuaMessage() = default;
