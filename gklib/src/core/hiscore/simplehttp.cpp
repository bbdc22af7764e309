/*
 * Builds a request's address and argument text, then hands both to a THttpData that it owns and
 * polls. Init resets the arguments, each AddArg extends them, and DoRequest starts the transfer
 * from the stored texts, which stay in place so that it can be repeated.
 */
#include "core/hiscore/simplehttp.h"

#include <cstring>

#include "core/hiscore/httpdata.h"

namespace {

// The characters of the URL syntax that a value must not carry as they are.
const char kReserved[] = " \"#$%&+,/:;<=>?@[\\]^`{|}";

// The range test comes first and also catches 0, which strchr would find as the terminator of
// kReserved.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c >= 0x7F || std::strchr(kReserved, c) != nullptr; }

}  // namespace

TSimpleHttp::TSimpleHttp() {}

TSimpleHttp::~TSimpleHttp() { Abandon(); }

void TSimpleHttp::Abandon() {
    delete mRequest;
    mRequest = nullptr;
}

void TSimpleHttp::Init(const char* url, bool post, const char* outputFile) {
    mUrl = str(url ? url : "");
    mPost = post;
    mOutputFile = str(outputFile ? outputFile : "");
    mArguments = str();
    mFirstArgument = true;
    Abandon();
}

str TSimpleHttp::Encode(const char* value) {
    static const char kHex[] = "0123456789ABCDEF";
    str out("");
    if (!value) return out;
    // Read as unsigned, so that a byte from 0x80 on gives a table index of 8 to 15 for its high
    // half. A space (0x20) becomes "%20".
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(value); *p; ++p) {
        if (NeedsEscape(*p)) {
            out += '%';
            out += kHex[*p >> 4];
            out += kHex[*p & 15];
        } else {
            out += static_cast<char>(*p);
        }
    }
    return out;
}

void TSimpleHttp::AddArg(const char* name, const char* value) {
    // Adding a = "x y" and then n = 5 gives "?a=x%20y&n=5" for a GET and "a=x%20y&n=5" for a POST.
    if (!mFirstArgument) {
        mArguments += '&';
    } else if (!mPost) {
        mArguments += '?';
    }
    mFirstArgument = false;
    mArguments += str(name ? name : "");
    mArguments += '=';
    if (value) mArguments += Encode(value);
}

void TSimpleHttp::AddArg(const char* name, int value) {
    AddArg(name, str::getFormatted("%d", value).c_str());
}

void TSimpleHttp::DoRequest(int) {
    Abandon();
    mRequest = THttpData::Create(mUrl.c_str(), mOutputFile.c_str(), mArguments.c_str(), mPost);
}

int TSimpleHttp::GetStatus() {
    // With no request the status reads as failed, so an owner that polls until the end does not
    // wait forever.
    if (!mRequest) return THttpData::kFailed;
    return mRequest->Poll();
}

const char* TSimpleHttp::GetContents() { return mRequest ? mRequest->GetContents() : nullptr; }
