// Loads the input as a preference file behind the kit's state blocks
// (integer and byte blocks, with and without a player): loads them, reads
// every byte a caller may index, changes and saves them; then, with a
// player made current, saves once more and loads the blocks afresh: what
// was saved must come back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/base/debug.h"
#include "core/files/prefs.h"
#include "core/platform/platform.h"
#include "kit/state/rblock.h"
#include "kit/state/rintblock.h"
#include "kit/state/rstate.h"
#include "kit/state/vbinaryblock.h"

namespace {

struct Blocks {
    boost::shared_ptr<RIntBlock> score = RIntBlock::Create(str("score"), 7, false);
    boost::shared_ptr<RIntBlock> volume = RIntBlock::Create(str("volume"), -1, true);
    boost::shared_ptr<VBinaryBlock> levels = VBinaryBlock::Create(str("levels"), 64, '\x01', false);
    boost::shared_ptr<VBinaryBlock> options = VBinaryBlock::Create(str("options"), 4, 'o', true);
    boost::shared_ptr<VBinaryBlock> none = VBinaryBlock::Create(str("none"), 0, 0, false);
    RState state;
    Blocks() {
        state.AdoptBlock(score);
        state.AdoptBlock(volume);
        state.AdoptBlock(levels);
        state.AdoptBlock(options);
        state.AdoptBlock(none);
    }
};

// Reads the buffer the way its callers do: 32-bit words, then the bytes.
uint32_t Touch(const VBinaryBlock& block) {
    uint32_t sum = 0;
    for (int i = 0; i + 4 <= block.mSize; i += 4) {
        uint32_t word;
        std::memcpy(&word, block.mBuffer + i, 4);
        sum += word;
    }
    for (int i = 0; i < block.mSize; ++i) sum += static_cast<unsigned char>(block.mBuffer[i]);
    return sum;
}

void Change(Blocks& b, uint32_t seed) {
    b.score->mValue = static_cast<int>(seed * 2654435761u);
    b.volume->mValue ^= 0x5A5A;
    b.levels->Set('L', static_cast<int>(seed % 80), 9);
    b.options->Resize(b.options->mSize + 3);
    b.options->Set('p', 0, 1);
    b.none->Set('n', 2, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetDbgSink([](void*, const char*) {}, nullptr);
    static bool configured = false;
    if (!configured) {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str("Zm9yVGVzdHM1"));
        configured = true;
    }
    TPrefs prefs(false);
    prefs.LoadPrefsFromMemory(data, size);
    RBlock::SetPrefs(&prefs);
    uint32_t seed = static_cast<uint32_t>(size);
    {
        // As the file has it: its own "curuser", whatever that is.
        Blocks b;
        b.state.LoadBlocks();
        seed +=
            Touch(*b.levels) + Touch(*b.options) + Touch(*b.none) + static_cast<uint32_t>(b.score->mValue);
        if (b.state.GetIntBlock(str("levels")) || b.state.GetBinaryBlock(str("score"))) __builtin_trap();
        Change(b, seed);
        b.state.SaveBlocks();
        b.state.ResetBlocks(false);
    }
    // A player the store can hold.
    const int player = static_cast<int>(seed % 3) - 1;
    prefs.SetInt(str("curuser"), player, -1, false);
    Blocks saved;
    saved.state.LoadBlocks();
    Change(saved, seed);
    saved.state.SaveBlocks();
    Blocks loaded;
    loaded.state.LoadBlocks();
    auto same = [](const VBinaryBlock& a, const VBinaryBlock& b) {
        return a.mSize == b.mSize && (a.mSize == 0 || std::memcmp(a.mBuffer, b.mBuffer, a.mSize) == 0);
    };
    if (loaded.volume->mValue != saved.volume->mValue || !same(*loaded.options, *saved.options))
        __builtin_trap();
    if (player >= 0) {
        if (loaded.score->mValue != saved.score->mValue || !same(*loaded.levels, *saved.levels) ||
            !same(*loaded.none, *saved.none)) {
            __builtin_trap();
        }
    }
    RBlock::SetPrefs(nullptr);
    return 0;
}
