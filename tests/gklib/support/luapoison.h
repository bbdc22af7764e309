#ifndef GK_TESTS_GKLIB_SUPPORT_LUAPOISON_H
#define GK_TESTS_GKLIB_SUPPORT_LUAPOISON_H

#include <cstddef>

// Makes every Lua universe the host opens from now on (gkLuaNewState)
// allocate through a poisoning allocator: a block Lua frees or moves is
// filled with kLuaPoisonByte and held back from reuse (the oldest are
// released once more than a bound is held), so native code that works on a
// collected coroutine thread or a closed state through a pointer it kept
// finds the poison, and crashes on the first pointer it follows, instead of
// memory that still looks alive. liblua is not built with the sanitizers,
// which therefore cannot see such reads. Stays on for the rest of the
// program; calling it again does nothing.
void PoisonLuaMemory();

// Put at namespace scope in a test program whose every test should run with
// the poisoning on (it is on before the first test starts).
#define GK_POISON_LUA_MEMORY() \
    [[maybe_unused]] static const bool gkLuaMemoryPoisoned = (PoisonLuaMemory(), true)

constexpr unsigned char kLuaPoisonByte = 0xDB;

// Bytes of freed Lua memory held poisoned right now.
size_t PoisonedLuaBytes();

#endif  // GK_TESTS_GKLIB_SUPPORT_LUAPOISON_H
