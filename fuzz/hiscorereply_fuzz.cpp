// Hands the input to the hiscore manager as the score server's reply. The
// first byte picks the request it answers (tables, get, submit, medals);
// the rest is the reply. The status is polled twice (a completed request is
// parsed again on every poll) and the tables read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/base/debug.h"
#include "core/hiscore/gkhiscores.h"
#include "core/hiscore/httpdata.h"
#include "core/platform/platform.h"

namespace {

// Poll reads this when it runs, not when a request is created, so it has to hold the current input
// before the first status poll.
std::string gReply;

class ReplyData : public THttpData {
public:
    ReplyData(const char* url, const char* outputFile, const char* arguments, bool post)
        : THttpData(url, outputFile, arguments, post) {}
    int Poll() override {
        // Only a running request takes the reply. Once the status has settled, a later poll just
        // returns it, so the bytes are not written a second time. A buffer that refuses them makes
        // the request fail.
        if (GetStatus() == kRunning)
            SetStatus(WriteToBuffer(gReply.data(), gReply.size()) ? kCompleted : kFailed);
        return GetStatus();
    }
};

THttpData* Make(const char* url, const char* outputFile, const char* arguments, bool post) {
    return new ReplyData(url, outputFile, arguments, post);
}

void Quiet(void*, const char*) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SetDbgSink(Quiet, nullptr);
    // The key and the factory are set once per process and stay for later inputs, while the reply
    // and the hiscore object are renewed for each one.
    static bool configured = false;
    if (!configured) {
        TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str("RnV6elJlcGx5"));
        THttpData::SetFactory(&Make);
        configured = true;
    }
    if (size == 0) return 0;
    // A one-byte input gives an empty reply.
    gReply.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    TGkHiscores hiscores(false);
    hiscores.SetProperty(TGkHiscores::kScoreType, str("story"));
    hiscores.SetProperty(TGkHiscores::kPlayerName, str("ann"));
    hiscores.LogScore(10, true, "1", "<medal name=\"m\"/>");
    // The remainder makes every byte value valid: 6 gives 2, a score submission.
    switch (data[0] % 4) {
        case 0:
            hiscores.RequestCategoryInformation();
            break;
        case 1:
            hiscores.RequestScores(0);
            break;
        case 2:
            hiscores.SubmitScore(str("annie"), str("pw"), true);
            break;
        default:
            hiscores.SubmitMedalsToServer("<medal name=\"m\" per=\"game\"/>", "annie", "pw", true);
            break;
    }
    char text[64];
    bool accepted = false;
    for (int poll = 0; poll < 2; ++poll) hiscores.GetServerRequestStatus(text, sizeof text, &accepted);
    const int categories = hiscores.GetCategoryCount();
    // The cap of 8 bounds the work per input, however many categories are counted.
    for (int i = 0; i < categories && i < 8; ++i) hiscores.GetCategoryName(i, text, sizeof text);
    const int rows = hiscores.GetScoreCount(false);
    for (int i = 0; i < rows && i < 8; ++i) {
        int rank = 0, score = 0;
        bool flag = false;
        hiscores.GetScore(false, i, &rank, text, sizeof text, &flag, &score, text, sizeof text);
    }
    int rank = 0, score = 0;
    hiscores.GetUserGlobalScore(&score, &rank, text, sizeof text);
    // The last category has index count - 1, so a count of zero must be skipped or the index would
    // be -1. No status poll follows this request here.
    if (categories > 0) hiscores.RequestScores(categories - 1);
    return 0;
}
