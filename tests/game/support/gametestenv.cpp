/*
 * Configures the platform and its sound on top of the widget environment, writes assets into the
 * data tree, and steps time, tasks and sound together. It also packs text into ZXML blocks.
 */
#include "game/support/gametestenv.h"

#include <algorithm>
#include <cstdint>

#include <zlib.h>

#include "core/audio/soundmanager.h"
#include "core/files/file.h"
#include "core/platform/platform.h"
#include "gklib/support/oggtone.h"

const char* const GameTestEnv::kKey = "R2FtZVRlc3Qx";

GameTestEnv::GameTestEnv() {
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(kKey));
    TPlatform::SetConfig(str(TPlatform::kInstallKey), str(""));
    Platform().InitSound();
}

GameTestEnv::~GameTestEnv() = default;

void GameTestEnv::WriteAsset(const std::string& name, const std::string& bytes) {
    env.tree.Write("assets/" + name, bytes);
    env.tree.Scan();
}

void GameTestEnv::WriteTone(const std::string& name, double seconds) {
    ToneSpec spec;
    spec.seconds = seconds;
    WriteAsset(name, EncodeOggTone(spec));
}

// Tick(40) runs steps of 16, 16 and 8 ms; Tick(0) does nothing.
void GameTestEnv::Tick(unsigned ms) {
    while (ms > 0) {
        unsigned step = std::min(ms, 16u);
        ms -= step;
        env.ui.Advance(step);
        Platform().GetTaskList()->DoAll(TTask::kEventPass);
        if (TSoundManager* sound = Platform().GetSoundManager()) {
            sound->HandleNotifications();
        }
    }
}

std::string GameTestEnv::PrefsPath() const { return env.tree.Root() + "/user/prefs.dat"; }

// The 12-byte header is "ZXML", the packed size and the text size, followed by the zlib data.
std::string ZxmlBytes(const std::string& text) {
    uLongf packed = compressBound(static_cast<uLong>(text.size()));
    std::string out(12 + packed, '\0');
    // `packed` goes in as the room available and comes back as the size used, hence the resize
    // afterwards.
    compress(reinterpret_cast<Bytef*>(&out[12]), &packed, reinterpret_cast<const Bytef*>(text.data()),
             static_cast<uLong>(text.size()));
    out.resize(12 + packed);
    const uint32_t sizes[2] = {static_cast<uint32_t>(packed), static_cast<uint32_t>(text.size())};
    out.replace(0, 4, "ZXML");
    for (int f = 0; f < 2; ++f) {
        for (int i = 0; i < 4; ++i) {
            // Low byte first: 300 is stored as 2C 01 00 00.
            out[4 + 4 * f + i] = static_cast<char>(sizes[f] >> (8 * i));
        }
    }
    return out;
}
