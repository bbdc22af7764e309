// FakeHttp: an HTTP back end for tests, installed while it exists. Every
// request it makes is recorded (address, arguments, method) and answers with
// the scripted reply: after `pollsToAnswer` polls it completes with the
// reply text, or fails when `fail` is set. The requests alive are counted,
// so a test can see that a request was abandoned.
#ifndef GK_TESTS_GKLIB_SUPPORT_FAKEHTTPDATA_H
#define GK_TESTS_GKLIB_SUPPORT_FAKEHTTPDATA_H

#include <string>
#include <vector>

struct FakeHttpRequest {
    std::string url;
    std::string arguments;
    std::string outputFile;
    bool post = false;
};

class FakeHttp {
public:
    FakeHttp();
    ~FakeHttp();
    FakeHttp(const FakeHttp&) = delete;
    FakeHttp& operator=(const FakeHttp&) = delete;

    // What the next requests answer.
    std::string reply;
    bool fail = false;
    int pollsToAnswer = 1;

    const std::vector<FakeHttpRequest>& requests() const { return mRequests; }
    // The address of the last request as sent: for a GET the url with its
    // arguments.
    std::string lastRequestLine() const;
    // The value of one argument of the last request, percent-decoded; "<none>"
    // when it is missing.
    std::string lastArgument(const std::string& name) const;
    // The argument names of the last request, in order.
    std::vector<std::string> lastArgumentNames() const;
    int alive() const { return mAlive; }

    static FakeHttp* Current();
    void Record(const FakeHttpRequest& request) { mRequests.push_back(request); }
    void Born() { ++mAlive; }
    void Died() { --mAlive; }

private:
    std::vector<FakeHttpRequest> mRequests;
    int mAlive = 0;
};

// Percent-decoding of one value.
std::string PercentDecode(const std::string& text);

#endif  // GK_TESTS_GKLIB_SUPPORT_FAKEHTTPDATA_H
