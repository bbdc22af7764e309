#include "gklib/support/luapoison.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>

#include <lua.hpp>

#include "core/script/luacompat.h"

namespace {

// Enough for every state of a test to stay poisoned after it is gone; only
// programs that churn through far more memory see old blocks reused.
constexpr size_t kHeldBytes = 64u << 20;

struct TQuarantine {
    std::deque<std::pair<void*, size_t>> blocks;
    size_t held = 0;

    void Retire(void* block, size_t size) {
        memset(block, kLuaPoisonByte, size);
        blocks.emplace_back(block, size);
        held += size;
        while (held > kHeldBytes && !blocks.empty()) {
            held -= blocks.front().second;
            free(blocks.front().first);
            blocks.pop_front();
        }
    }
};

// Never destroyed: states may be closed while the program ends.
TQuarantine& Quarantine() {
    static TQuarantine* quarantine = new TQuarantine;
    return *quarantine;
}

void* PoisoningAlloc(void*, void* block, size_t oldSize, size_t newSize) {
    if (newSize == 0) {
        if (block) {
            Quarantine().Retire(block, oldSize);
        }
        return nullptr;
    }
    // Every resize moves the block, so a pointer into the old one is stale
    // at once, as it may be with the C library's realloc.
    void* fresh = malloc(newSize);
    if (!fresh) {
        return nullptr;  // Lua keeps the old block
    }
    if (block) {
        memcpy(fresh, block, oldSize < newSize ? oldSize : newSize);
        Quarantine().Retire(block, oldSize);
    }
    return fresh;
}

}  // namespace

void PoisonLuaMemory() {
    Quarantine();
    gkLuaSetAllocator(PoisoningAlloc, nullptr);
}

size_t PoisonedLuaBytes() { return Quarantine().held; }
