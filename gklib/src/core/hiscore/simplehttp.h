// TSimpleHttp: the framework's one-request-at-a-time HTTP client.
//
// Its owner prepares a request (Init, then AddArg for each argument), starts
// it (DoRequest) and polls GetStatus from its per-frame code until the
// request completes or fails; the reply is then read with GetContents. Each
// GetStatus advances the transfer (THttpData::Poll) without waiting, so the
// transfer moves only while its owner polls and never blocks a frame. Main
// thread only.
//
// Starting a new request (Init or DoRequest) or destroying the client
// abandons the running one: its transfer stops and its reply is gone.
#ifndef GK_CORE_HISCORE_SIMPLEHTTP_H
#define GK_CORE_HISCORE_SIMPLEHTTP_H

#include "core/base/str.h"

class THttpData;

class TSimpleHttp {
public:
    TSimpleHttp();
    virtual ~TSimpleHttp();

    // Stores the address, the method and the output file (null: the reply
    // goes to memory), empties the arguments and abandons the running
    // request.
    void Init(const char* url, bool post = false, const char* outputFile = nullptr);
    // Appends a separator ("?" before the first argument of a GET, "&"
    // before every other one, nothing before the first of a POST), the name
    // unchanged, "=" and the percent-encoded value (nothing for a null
    // value).
    void AddArg(const char* name, const char* value);
    // The same with the value written as "%d".
    void AddArg(const char* name, int value);
    // Abandons the running request and starts a new one with the stored
    // address, arguments, method and output file. The argument is not used.
    void DoRequest(int unused = 0);
    // 2 with no request; else the request's status after advancing it:
    // 0 running, 1 completed, 2 failed, 3 output file cannot be opened.
    int GetStatus();
    // The reply (NUL-terminated) when the request completed into memory;
    // else null. Valid until the next Init, DoRequest or the destruction.
    const char* GetContents();

    // The percent-encoded copy of a value: the characters space " # $ % &
    // + , / : ; < = > ? @ [ \ ] ^ ` { | }, every control byte (below 0x20
    // and 0x7F) and every byte from 0x80 on become "%" and two upper-case
    // hexadecimal digits; every other byte is copied.
    static str Encode(const char* value);

    const str& GetUrl() const { return mUrl; }
    const str& GetArguments() const { return mArguments; }

private:
    TSimpleHttp(const TSimpleHttp&) = delete;
    TSimpleHttp& operator=(const TSimpleHttp&) = delete;

    void Abandon();

    str mUrl;
    str mArguments;
    str mOutputFile;
    bool mFirstArgument = true;
    bool mPost = false;
    THttpData* mRequest = nullptr;
};

#endif  // GK_CORE_HISCORE_SIMPLEHTTP_H
