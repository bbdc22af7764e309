/*
 * Defines the destructor, which has no work of its own.
 */
#include "core/luafunction.h"

TLuaFunction::~TLuaFunction() {}
