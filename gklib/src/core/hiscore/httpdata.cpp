/*
 * Creates HTTP requests through a replaceable factory and keeps the reply state that the back ends
 * share. A back end feeds received blocks to the buffer or, for an output file, only counts them;
 * both ways advance the same length against one limit. The contents become readable once the
 * status is kCompleted.
 */
#include "core/hiscore/httpdata.h"

#include <cstring>

#include "core/hiscore/nullhttpdata.h"

namespace {

THttpData::Factory gFactory = nullptr;

std::string Copy(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace

THttpData* THttpData::Create(const char* url, const char* outputFile, const char* arguments, bool post) {
    THttpData* request = gFactory ? gFactory(url, outputFile, arguments, post) : nullptr;
    return request ? request : new TNullHttpData(url, outputFile, arguments, post);
}

void THttpData::SetFactory(Factory factory) { gFactory = factory; }

THttpData::Factory THttpData::GetFactory() { return gFactory; }

THttpData::THttpData(const char* url, const char* outputFile, const char* arguments, bool post)
    : mUrl(Copy(url)), mOutputFile(Copy(outputFile)), mArguments(Copy(arguments)), mPost(post) {
    // Only a request to memory gets a buffer; with an output file it stays null, so WriteToBuffer
    // refuses and GetContents gives null.
    if (mOutputFile.empty()) {
        mCapacity = 1;
        mBuffer.reset(new char[1]);
        mBuffer[0] = 0;
    }
}

THttpData::~THttpData() {}

const char* THttpData::GetContents() const {
    return mStatus == kCompleted && mBuffer ? mBuffer.get() : nullptr;
}

bool THttpData::CountReceived(std::size_t size) {
    // mLength never passes the limit, so the subtraction cannot wrap, whereas mLength + size could
    // for a huge size.
    if (size > kMaxReplySize - mLength) return false;
    mLength += size;
    return true;
}

bool THttpData::WriteToBuffer(const char* data, std::size_t size) {
    if (!mBuffer || size > kMaxReplySize - mLength) return false;
    // The limit keeps `needed` and the doubled capacity far from overflow.
    const std::size_t needed = mLength + size + 1;
    if (mCapacity < needed) {
        // From capacity 1, a first block of 5 bytes needs 6, so the capacity goes 1, 2, 4, 8.
        std::size_t capacity = mCapacity;
        while (capacity < needed) capacity *= 2;
        std::unique_ptr<char[]> grown(new char[capacity]);
        // The extra byte carries the NUL along.
        std::memcpy(grown.get(), mBuffer.get(), mLength + 1);
        mBuffer = std::move(grown);
        mCapacity = capacity;
    }
    if (size > 0) std::memcpy(mBuffer.get() + mLength, data, size);
    mLength += size;
    mBuffer[mLength] = 0;
    return true;
}
