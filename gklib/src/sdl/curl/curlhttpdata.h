// TCurlHttpData: an HTTP request over the libcurl multi interface
// (THttpData). One easy handle per request, no threads: each Poll runs the
// transfer as far as it goes without waiting, on the main thread.
//
// The request form: GET of the address with the arguments appended, or POST
// of the address with the arguments as the body; user agent "gklib/Mac".
// Only http and https are spoken, and redirects are followed (a few) only
// to them. A connect timeout (10 s) and a total timeout (30 s) end a request
// to a silent server as failed; a reply past THttpData::kMaxReplySize fails
// too. An HTTP error status is a reply. Nothing of the request or reply is
// ever logged, only libcurl's generic error text.
#ifndef GK_SDL_CURL_CURLHTTPDATA_H
#define GK_SDL_CURL_CURLHTTPDATA_H

#include "core/hiscore/httpdata.h"

class TFile;

class TCurlHttpData final : public THttpData {
public:
    static const long kConnectTimeoutMs = 10000;
    static const long kTotalTimeoutMs = 30000;

    // Initialises libcurl (once) and makes Create the factory of
    // THttpData::Create (the entry does this at start-up).
    static void Install();
    // The factory: a started request.
    static THttpData* Create(const char* url, const char* outputFile, const char* arguments, bool post);
    // Replaces the timeouts of the requests made from now on (tests
    // shorten them); 0 restores the default.
    static void SetTimeouts(long connectMs, long totalMs);

    ~TCurlHttpData() override;

    int Poll() override;

private:
    TCurlHttpData(const char* url, const char* outputFile, const char* arguments, bool post);
    void Start();
    void Finish(int status);
    static size_t OnData(char* data, size_t size, size_t count, void* self);

    void* mMulti = nullptr;
    void* mEasy = nullptr;
    TFile* mFile = nullptr;
    bool mWriteFailed = false;
};

#endif  // GK_SDL_CURL_CURLHTTPDATA_H
