// Loads the input as a score file ("user:hiscore.dat") and reads back what
// it found. The first byte picks how the rest is offered:
//   0: as the file's bytes;
//   1: as the file's body, with a checksum block that matches it (so the
//      body's deciphering and parsing are reached);
//   2: as the plain text, enciphered with its NUL and checksummed;
//   3: the same without the NUL.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/base/debug.h"
#include "core/base/encrypt.h"
#include "core/hiscore/gkhiscores.h"
#include "core/platform/platform.h"

namespace {

const char kKey[] = "RnV6elNjb3Jl";

void Quiet(void*, const char*) {}

std::string Encipher(const void* data, std::size_t size) {
    TEncrypt cipher{str(kKey)};
    const unsigned needed = cipher.EncryptBinary(data, static_cast<unsigned>(size), nullptr, 0, false);
    if (needed == TEncrypt::kTooLarge) return std::string();
    std::vector<char> out(needed);
    cipher.EncryptBinary(data, static_cast<unsigned>(size), out.data(), needed, false);
    return std::string(out.data(), out.size());
}

std::string WithChecksum(const std::string& body) {
    unsigned char sum[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < body.size(); ++i) sum[i % 4] ^= static_cast<unsigned char>(body[i]);
    return body + Encipher(sum, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDbgSink(Quiet, nullptr);
    static bool configured = false;
    if (!configured) {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str(kKey));
        configured = true;
    }
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string file;
    switch (data[0] % 4) {
        case 0:
            file = rest;
            break;
        case 1:
            file = WithChecksum(rest);
            break;
        case 2:
            file = WithChecksum(Encipher(rest.c_str(), rest.size() + 1));
            break;
        default:
            file = WithChecksum(Encipher(rest.data(), rest.size()));
            break;
    }
    TGkHiscores hiscores(false);
    hiscores.LoadScoreData(file.data(), file.size());
    const char* const types[] = {"story", "endless", ""};
    const char* const players[] = {"ann", "bob", ""};
    for (const char* type : types) {
        hiscores.SetProperty(TGkHiscores::kScoreType, str(type));
        for (const char* player : players) {
            hiscores.SetProperty(TGkHiscores::kPlayerName, str(player));
            char text[16] = "";
            int rank = 0, score = 0;
            bool flag = false;
            const int count = hiscores.GetScoreCount(true);
            for (int i = 0; i < count && i < 8; ++i)
                hiscores.GetScore(true, i, &rank, text, sizeof text, &flag, &score, text, sizeof text);
            hiscores.GetUserBestScore(TGkHiscores::kEligibleScore, &score, &rank, text, sizeof text);
            str account, password;
            hiscores.GetRememberedUserInfo(&account, &password);
            hiscores.GetNumMedalsToSubmit();
            hiscores.LogScore(rank, true, text, nullptr);
            hiscores.SubmitDataToServer("a", "p", true, true);
            hiscores.GetServerRequestStatus(text, sizeof text, nullptr);
        }
    }
    return 0;
}
