// THttpData: one HTTP request as TSimpleHttp sees it, and the interface of
// the transfer back ends.
//
// A request is made by the installed factory (SetFactory; the platform layer
// installs the libcurl transfer, gklib/src/sdl/curl). With no factory every
// request is the null one (TNullHttpData), which fails at once; it is also
// the template of a back end.
//
// The contract every back end keeps:
// - Nothing runs off the main thread and nothing blocks: each Poll advances
//   the transfer by what can be done without waiting, then tells the status.
// - The status moves from kRunning to exactly one of kCompleted, kFailed or
//   kNoOutputFile and then stays.
// - An HTTP error status (404, 500, ...) is a reply like any other: the
//   request completes and its body is the contents.
// - A reply goes to memory (WriteToBuffer) or, when the request names an
//   output file, to that virtual file. Either way a reply of more than
//   kMaxReplySize bytes fails the request.
// - Deleting a request abandons it: the transfer stops and every resource
//   goes with the object.
// - The request's address, arguments and reply are never written to a log
//   line: they can carry account names, passwords and enciphered scores.
#ifndef GK_CORE_HISCORE_HTTPDATA_H
#define GK_CORE_HISCORE_HTTPDATA_H

#include <cstddef>
#include <memory>
#include <string>

class THttpData {
public:
    enum EStatus { kRunning = 0, kCompleted = 1, kFailed = 2, kNoOutputFile = 3 };

    // The largest reply a request accepts (1 MiB).
    static constexpr std::size_t kMaxReplySize = 1024u * 1024u;

    // Makes the request of `url` (with the argument text appended for a GET,
    // or sent as the body of a POST) and starts it. outputFile null or
    // empty: the reply goes to memory.
    typedef THttpData* (*Factory)(const char* url, const char* outputFile, const char* arguments, bool post);

    // A new request from the installed factory (the null request when there
    // is none, or it gives none). Never null; the caller owns it.
    static THttpData* Create(const char* url, const char* outputFile, const char* arguments, bool post);
    // Replaces the factory; null restores the null requests.
    static void SetFactory(Factory factory);
    static Factory GetFactory();

    virtual ~THttpData();

    // Advances the transfer without waiting; the status afterwards.
    virtual int Poll() = 0;

    int GetStatus() const { return mStatus; }
    // The reply (NUL-terminated) once the request completed into memory;
    // null otherwise.
    const char* GetContents() const;
    // Bytes received so far and the reply buffer's size.
    std::size_t GetLength() const { return mLength; }
    std::size_t GetCapacity() const { return mCapacity; }

    const std::string& GetUrl() const { return mUrl; }
    const std::string& GetOutputFile() const { return mOutputFile; }
    const std::string& GetArguments() const { return mArguments; }
    bool IsPost() const { return mPost; }

    // Appends a block to the reply in memory: the buffer doubles (1, 2, 4,
    // ...) until it holds the received bytes, the block and a NUL, which is
    // written after the block. False, with nothing appended, when the reply
    // would pass kMaxReplySize.
    bool WriteToBuffer(const char* data, std::size_t size);

protected:
    // Copies the texts (null gives empty). A request to memory starts with
    // a buffer of capacity 1 holding the empty text; status kRunning.
    THttpData(const char* url, const char* outputFile, const char* arguments, bool post);

    void SetStatus(int status) { mStatus = status; }
    // Counts bytes written elsewhere (to the output file) against the reply
    // limit; false when they would pass it.
    bool CountReceived(std::size_t size);
    bool HasOutputFile() const { return !mOutputFile.empty(); }

private:
    THttpData(const THttpData&) = delete;
    THttpData& operator=(const THttpData&) = delete;

    std::string mUrl;
    std::string mOutputFile;
    std::string mArguments;
    bool mPost;
    int mStatus = kRunning;
    std::size_t mLength = 0;
    std::size_t mCapacity = 0;
    std::unique_ptr<char[]> mBuffer;
};

#endif  // GK_CORE_HISCORE_HTTPDATA_H
