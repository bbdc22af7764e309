/*
 * Runs one HTTP transfer per request object, a step at a time, with no thread of its own. Install
 * has to come first, because Start fails a request while libcurl is not initialised. Create
 * returns a request whose handles Start has set up; Poll then drives the transfer, and libcurl
 * calls OnData from inside it to store the reply in the output file or in memory. Success, failure
 * and destruction all end in Finish, which releases what the request holds.
 */
#include "sdl/curl/curlhttpdata.h"

#include <curl/curl.h>

#include <string>

#include "core/base/debug.h"
#include "core/files/file.h"

namespace {

bool gInitialised = false;
long gConnectTimeoutMs = TCurlHttpData::kConnectTimeoutMs;
long gTotalTimeoutMs = TCurlHttpData::kTotalTimeoutMs;

const char kUserAgent[] = "gklib/Mac";
const long kMaxRedirects = 5;

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }
CURL* Easy(void* p) { return static_cast<CURL*>(p); }

}  // namespace

void TCurlHttpData::Install() {
    // After a failure the flag stays false, so a later Install tries again.
    if (!gInitialised) {
        gInitialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (!gInitialised) WriteDbg("HTTP: the transfer library could not be initialised");
    }
    THttpData::SetFactory(&TCurlHttpData::Create);
}

// Zero or less selects the default: (0, 500) gives 10000 ms to connect and 500 ms in total. Start
// copies the values into the handle, so requests already started keep theirs.
void TCurlHttpData::SetTimeouts(long connectMs, long totalMs) {
    gConnectTimeoutMs = connectMs > 0 ? connectMs : kConnectTimeoutMs;
    gTotalTimeoutMs = totalMs > 0 ? totalMs : kTotalTimeoutMs;
}

THttpData* TCurlHttpData::Create(const char* url, const char* outputFile, const char* arguments, bool post) {
    TCurlHttpData* request = new TCurlHttpData(url, outputFile, arguments, post);
    request->Start();
    return request;
}

TCurlHttpData::TCurlHttpData(const char* url, const char* outputFile, const char* arguments, bool post)
    : THttpData(url, outputFile, arguments, post) {}

TCurlHttpData::~TCurlHttpData() { Finish(GetStatus()); }

void TCurlHttpData::Start() {
    if (!gInitialised) {
        SetStatus(kFailed);
        return;
    }
    mMulti = curl_multi_init();
    mEasy = curl_easy_init();
    if (!mMulti || !mEasy) {
        Finish(kFailed);
        return;
    }
    if (HasOutputFile()) {
        mFile = gk_open(GetOutputFile().c_str(), kFileWrite);
        if (!mFile) {
            Finish(kNoOutputFile);
            return;
        }
    }
    CURL* easy = Easy(mEasy);
    // No separator is added for a GET, so "/s" with "?a=1" becomes "/s?a=1" and the "?" has to
    // come from one of the two parts.
    const std::string address = IsPost() ? GetUrl() : GetUrl() + GetArguments();
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, address.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, gConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, gTotalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplySize));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TCurlHttpData::OnData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (IsPost()) {
        // The size has to be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it libcurl would measure the body up to the first zero byte.
        ok = ok && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(GetArguments().size())) ==
                       CURLE_OK;
        ok = ok && curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, GetArguments().c_str()) == CURLE_OK;
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    if (!ok || curl_multi_add_handle(Multi(mMulti), easy) != CURLM_OK) {
        Finish(kFailed);
        return;
    }
}

size_t TCurlHttpData::OnData(char* data, size_t size, size_t count, void* context) {
    TCurlHttpData* self = static_cast<TCurlHttpData*>(context);
    const size_t bytes = size * count;
    bool ok;
    if (self->mFile) {
        // Counting comes first, so a block that CountReceived refuses is not written to the file.
        ok = self->CountReceived(bytes) && gk_write(self->mFile, data, bytes) == bytes;
    } else {
        ok = self->WriteToBuffer(data, bytes);
    }
    if (!ok) {
        self->mWriteFailed = true;
        // For an empty block 0 would mean success, so 1 is returned instead.
        return bytes == 0 ? 1 : 0;  // any other count than `bytes` ends the transfer
    }
    return bytes;
}

int TCurlHttpData::Poll() {
    if (GetStatus() != kRunning || !mMulti) return GetStatus();
    int running = 0;
    if (curl_multi_perform(Multi(mMulti), &running) != CURLM_OK) {
        WriteDbg("HTTP request failed");
        Finish(kFailed);
        return GetStatus();
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(mMulti), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out because the message does not survive the handle clean-up in Finish; for the
        // same reason the loop returns right after it.
        const CURLcode result = message->data.result;
        if (result == CURLE_OK && !mWriteFailed) {
            Finish(kCompleted);
        } else {
            if (mWriteFailed || result == CURLE_FILESIZE_EXCEEDED) {
                WriteDbg("HTTP request failed: the reply is too large or cannot be stored");
            } else {
                WriteDbg("HTTP request failed: %s", curl_easy_strerror(result));
            }
            Finish(kFailed);
        }
        return GetStatus();
    }
    return GetStatus();
}

// Safe to repeat, since each pointer is cleared once released. The easy handle leaves the multi
// handle before either is cleaned up, the order libcurl asks for.
void TCurlHttpData::Finish(int status) {
    if (mEasy) {
        if (mMulti) curl_multi_remove_handle(Multi(mMulti), Easy(mEasy));
        curl_easy_cleanup(Easy(mEasy));
        mEasy = nullptr;
    }
    if (mMulti) {
        curl_multi_cleanup(Multi(mMulti));
        mMulti = nullptr;
    }
    if (mFile) {
        gk_close(mFile);
        mFile = nullptr;
    }
    SetStatus(status);
}
