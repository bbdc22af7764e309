// Loads the input as a preference file (chunk form or the older XML form)
// and reads back what it found.
#include "core/base/debug.h"
#include "core/files/prefs.h"
#include "core/platform/platform.h"

#include <cstddef>
#include <cstdint>

namespace {

void Quiet(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDbgSink(Quiet, nullptr);
    static bool configured = false;
    if (!configured) {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str("Zm9yVGVzdHM1"));
        configured = true;
    }
    TPrefs prefs(false);
    prefs.LoadPrefsFromMemory(data, size);
    const int users = prefs.GetNumUsers();
    for (int player = -1; player < users && player < 4; ++player) {
        prefs.GetStr(str("name"), str(), player);
        prefs.GetInt(str("score"), 0, player);
        unsigned char buffer[16];
        prefs.GetBinary(str("blob"), buffer, sizeof buffer, player);
    }
    prefs.DeleteUser(0);
    return 0;
}
