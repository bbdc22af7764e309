/*
 * Replaces the HTTP factory so that each request is recorded and answered from a script without a
 * network. Make records the request in the current FakeHttp and returns a FakeHttpData, whose Poll
 * later delivers the reply or the failure. The two meet through gCurrent, so one FakeHttp at a
 * time can be installed, and it must outlive the requests it made, since their destructors call
 * back into it.
 */
#include "gklib/support/fakehttpdata.h"

#include <cstdlib>

#include "core/hiscore/httpdata.h"

namespace {

FakeHttp* gCurrent = nullptr;

class FakeHttpData : public THttpData {
public:
    // The script is copied here, so changing reply, fail or pollsToAnswer affects later requests
    // only.
    FakeHttpData(const char* url, const char* outputFile, const char* arguments, bool post)
        : THttpData(url, outputFile, arguments, post),
          mReply(gCurrent->reply),
          mFail(gCurrent->fail),
          mPolls(gCurrent->pollsToAnswer),
          mOwner(gCurrent) {
        mOwner->Born();
    }
    ~FakeHttpData() override { mOwner->Died(); }

    int Poll() override {
        if (GetStatus() != kRunning) return GetStatus();
        // With pollsToAnswer 3 the first two polls still return kRunning and the third answers; 1
        // or less answers at the first.
        if (--mPolls > 0) return kRunning;
        // A reply that the buffer does not accept also ends as a failure.
        if (mFail || !WriteToBuffer(mReply.data(), mReply.size())) {
            SetStatus(kFailed);
        } else {
            SetStatus(kCompleted);
        }
        return GetStatus();
    }

private:
    std::string mReply;
    bool mFail;
    int mPolls;
    FakeHttp* mOwner;
};

THttpData* Make(const char* url, const char* outputFile, const char* arguments, bool post) {
    FakeHttpRequest request;
    request.url = url ? url : "";
    request.arguments = arguments ? arguments : "";
    request.outputFile = outputFile ? outputFile : "";
    request.post = post;
    gCurrent->Record(request);
    return new FakeHttpData(url, outputFile, arguments, post);
}

}  // namespace

FakeHttp::FakeHttp() {
    gCurrent = this;
    THttpData::SetFactory(&Make);
}

FakeHttp::~FakeHttp() {
    THttpData::SetFactory(nullptr);
    gCurrent = nullptr;
}

FakeHttp* FakeHttp::Current() { return gCurrent; }

std::string FakeHttp::lastRequestLine() const {
    if (mRequests.empty()) return "<none>";
    const FakeHttpRequest& r = mRequests.back();
    return r.post ? r.url : r.url + r.arguments;
}

namespace {

// Values stay encoded, and a part without '=' gets an empty value: "?a=1&b" gives (a, 1) and (b,
// ""). Splitting before decoding keeps an encoded '&' inside its value.
std::vector<std::pair<std::string, std::string>> Split(const std::string& arguments) {
    std::vector<std::pair<std::string, std::string>> out;
    std::string text = arguments;
    if (!text.empty() && text[0] == '?') text.erase(0, 1);
    std::size_t at = 0;
    while (at <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', at);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(at, end - at);
        const std::size_t equals = pair.find('=');
        out.push_back({pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1)});
        at = end + 1;
        if (end == text.size()) break;
    }
    return out;
}

}  // namespace

std::string FakeHttp::lastArgument(const std::string& name) const {
    if (mRequests.empty()) return "<none>";
    for (const auto& pair : Split(mRequests.back().arguments)) {
        // The first of several equal names wins; names are compared undecoded.
        if (pair.first == name) return PercentDecode(pair.second);
    }
    return "<none>";
}

std::vector<std::string> FakeHttp::lastArgumentNames() const {
    std::vector<std::string> names;
    if (mRequests.empty()) return names;
    for (const auto& pair : Split(mRequests.back().arguments)) names.push_back(pair.first);
    return names;
}

std::string PercentDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two characters after the '%'; a cut-off one such as "%4" at the end is
        // copied as it is. A '+' is not turned into a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex = text.substr(i + 1, 2);
            out += static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
