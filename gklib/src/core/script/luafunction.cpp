/*
 * Defines the virtual destructor out of line; its body is empty.
 */
#include "core/script/luafunction.h"

TLuaFunction::~TLuaFunction() {}
