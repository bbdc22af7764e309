/*
 * Drives the libcurl transfer through TSimpleHttp against a score server process on the loopback
 * interface. A test puts the server in some mode, forms a request, starts it and polls the status
 * until it leaves 0, then compares the status, the reply and what the server says it received.
 * Status 1 means a reply arrived, 2 that the transfer failed and 3 that the reply file could not
 * be opened. The transfer factory and the timeouts are static settings, so the fixture sets them
 * before each test and puts them back afterwards.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "core/hiscore/httpdata.h"
#include "core/hiscore/simplehttp.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/scoreserverprocess.h"
#include "sdl/curl/curlhttpdata.h"

namespace {

// Kept short so the failing cases finish quickly, and different from each other so the elapsed
// time shows which of the two limits ended a request.
const long kConnectMs = 1000;
const long kTotalMs = 2000;
// Every request here ends well within this, or the test fails.
const long long kBoundMs = 8000;

class CurlHttp : public testing::Test {
protected:
    void SetUp() override {
        // The loopback server is reached directly, whatever the environment says.
        unsetenv("http_proxy");
        unsetenv("HTTP_PROXY");
        unsetenv("all_proxy");
        unsetenv("ALL_PROXY");
        TCurlHttpData::Install();
        TCurlHttpData::SetTimeouts(kConnectMs, kTotalMs);
        ASSERT_TRUE(server.running());
    }
    // These settings outlive the fixture, so leaving them in place would carry this test's
    // timeouts and factory into the tests that follow.
    void TearDown() override {
        TCurlHttpData::SetTimeouts(0, 0);
        THttpData::SetFactory(nullptr);
    }

    // Polls until the request ends (at most kBoundMs); the status, and the
    // time it took in *elapsed.
    static int Wait(TSimpleHttp& http, long long* elapsed = nullptr) {
        // Polls every 2 ms. If the bound passes first, the result is still 0, which none of the
        // callers expect, so a hung request shows up as a failed check instead of a hung test.
        const long long start = MonotonicMs();
        int status = 0;
        while ((status = http.GetStatus()) == 0 && MonotonicMs() - start < kBoundMs) usleep(2000);
        if (elapsed) *elapsed = MonotonicMs() - start;
        return status;
    }

    // Init starts the request afresh, so one TSimpleHttp can be passed here repeatedly. The
    // arguments are added after Init and before DoRequest.
    int Get(TSimpleHttp& http, const std::string& url, long long* elapsed = nullptr) {
        http.Init(url.c_str(), false, nullptr);
        http.AddArg("ver", "1.0");
        http.AddArg("action", "tables");
        http.DoRequest(1);
        return Wait(http, elapsed);
    }

    TestDataTree tree;
    ScoreServerProcess server{"S2V5S2V5S2V5"};
};

TEST_F(CurlHttp, GetReachesTheServerAsFormedAndTheReplyGoesToMemory) {
    TSimpleHttp http;
    http.Init(server.url().c_str(), false, nullptr);
    http.AddArg("ver", "1.0");
    http.AddArg("action", "tables");
    // Covers the characters that would break a query string: the space, the ampersand that
    // separates arguments, a line break and bytes above 127. Each is expected as a percent code
    // per byte, so the two-byte letter at the end becomes %C3%A9.
    http.AddArg("name", "a b&c\r\n\xc3\xa9");
    http.DoRequest(1);
    // The first poll never waits for the server.
    EXPECT_EQ(http.GetStatus(), 0);
    ASSERT_EQ(Wait(http), 1);
    ASSERT_NE(http.GetContents(), nullptr);
    EXPECT_NE(std::string(http.GetContents()).find("<table table=\"all\" name=\"All time\"/>"),
              std::string::npos);
    // The server reports its last request as four fields separated by tabs: target, user agent,
    // method and body. A GET has no body, so the line ends in a tab.
    EXPECT_EQ(server.command("last"),
              "/go/hiscore?ver=1.0&action=tables&name=a%20b%26c%0D%0A%C3%A9\tgklib/Mac\tGET\t");
}

TEST_F(CurlHttp, PostSendsTheArgumentsAsTheBody) {
    TSimpleHttp http;
    http.Init(server.url("/go/hiscore").c_str(), true, nullptr);
    http.AddArg("ver", "1.0");
    http.AddArg("action", "tables");
    http.DoRequest(1);
    ASSERT_EQ(Wait(http), 1);
    // The arguments move from the target to the body, with the same joining but no leading
    // question mark.
    EXPECT_EQ(server.command("last"), "/go/hiscore\tgklib/Mac\tPOST\tver=1.0&action=tables");
}

TEST_F(CurlHttp, ReplyToAFileAndAFileThatCannotBeOpened) {
    TSimpleHttp http;
    http.Init((server.url() + "?ver=1.0&action=tables").c_str(), false, "user:reply.xml");
    http.DoRequest(1);
    ASSERT_EQ(Wait(http), 1);
    // A reply goes either to memory or to the named file, so GetContents is null here even though
    // the request succeeded.
    EXPECT_EQ(http.GetContents(), nullptr);
    EXPECT_NE(tree.Read("user/reply.xml").find("<tables>"), std::string::npos);

    const std::string before = server.command("count");
    http.Init((server.url() + "?ver=1.0&action=tables").c_str(), false, "user:../outside.xml");
    http.DoRequest(1);
    EXPECT_EQ(Wait(http), 3);
    // An unchanged count shows that the file is opened before anything is sent: a path leading out
    // of the user folder costs no request.
    EXPECT_EQ(server.command("count"), before);
}

TEST_F(CurlHttp, HttpErrorStatusIsAReply) {
    ASSERT_EQ(server.command("mode error500"), "ok");
    TSimpleHttp http;
    // The transfer counts an HTTP 500 as success and hands over its body. That lets the layer
    // above read the server's own message.
    ASSERT_EQ(Get(http, server.url()), 1);
    EXPECT_NE(std::string(http.GetContents()).find("<message>Server trouble</message>"), std::string::npos);
}

// Each case checks the status and a time window. For a silent server it is 1900 to 3500 ms: the
// 2000 ms limit, less 100 for timer rounding and plus 1500 for a busy machine.
TEST_F(CurlHttp, MisbehavingServersFailWithinTheTimeouts) {
    struct Case {
        const char* mode;
        int status;
        long long atLeastMs;
    };
    const Case cases[] = {
        {"mode silent", 2, kTotalMs - 100},    // the total timeout ends it
        {"mode slow 400", 2, kTotalMs - 100},  // so does a trickle
        {"mode huge", 2, 0},                   // past the reply limit
        {"mode cut", 2, 0},                    // closed mid-reply
        {"mode slow 10", 1, 0},                // slow, but within the timeout
        {"mode garbage", 1, 0},                // bytes are bytes: the protocol judges them
        {"mode redirect ftp://127.0.0.1/x", 2, 0},
        {"mode redirect file:///etc/passwd", 2, 0},
    };
    DbgCapture log;
    for (const Case& c : cases) {
        ASSERT_EQ(server.command(c.mode), "ok");
        TSimpleHttp http;
        long long elapsed = 0;
        EXPECT_EQ(Get(http, server.url(), &elapsed), c.status) << c.mode;
        EXPECT_LT(elapsed, kTotalMs + 1500) << c.mode;
        EXPECT_GE(elapsed, c.atLeastMs) << c.mode;
        if (c.status == 2) {
            // Whatever arrived before the failure must not be offered as a reply, as with the one
            // cut halfway.
            EXPECT_EQ(http.GetContents(), nullptr) << c.mode;
        }
        ASSERT_EQ(server.command("mode normal"), "ok");
        // The next request goes through as if nothing had happened.
        EXPECT_EQ(Get(http, server.url()), 1) << c.mode;
    }
    // Log lines about failures must not include the server's address.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("127.0.0.1"), std::string::npos) << line;
}

TEST_F(CurlHttp, RedirectWithinHttpIsFollowed) {
    // The extra argument again=1 marks the redirected request, so the server's last line shows
    // that the second address was really fetched.
    ASSERT_EQ(server.command("mode redirect " + server.url() + "?ver=1.0&action=tables&again=1"), "ok");
    TSimpleHttp http;
    ASSERT_EQ(Get(http, server.url()), 1);
    EXPECT_NE(std::string(http.GetContents()).find("<tables>"), std::string::npos);
    EXPECT_EQ(server.command("last").find("/go/hiscore?ver=1.0&action=tables&again=1\t"), 0u);
}

TEST_F(CurlHttp, OtherSchemesAndClosedPortsFail) {
    TSimpleHttp http;
    const std::string port = std::to_string(server.port());
    // The ftp and gopher addresses use the score server's real port. The count of 0 below
    // therefore shows they were refused before connecting, not that nobody was listening.
    const std::string urls[] = {"file:///etc/passwd", "ftp://127.0.0.1:" + port + "/",
                                "gopher://127.0.0.1:" + port, "not a url", ""};
    for (const std::string& url : urls) EXPECT_EQ(Get(http, url), 2) << url;
    EXPECT_EQ(server.command("count"), "0");

    // A port nobody listens on.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    // The port is left at 0, so the system picks a free one when binding and getsockname reports
    // which. Closing the socket then leaves a port that refuses connections.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
    close(probe);
    EXPECT_EQ(Get(http, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/"), 2);
}

TEST_F(CurlHttp, ConnectionThatIsNeverAcceptedEndsWithTheConnectTimeout) {
    // A listener that never accepts, its queue filled: the next connection
    // attempt gets no answer at all.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    int fillers[4];
    for (int& filler : fillers) {
        // Non-blocking sockets, because connect would otherwise hang once the queue is full. Its
        // result does not matter, only that the attempts take up the queue.
        filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    usleep(50000);
    // The total limit is raised to 20 seconds, far beyond the time allowed below, so only the 1000
    // ms connect limit can end this request in time.
    TCurlHttpData::SetTimeouts(kConnectMs, 20000);
    TSimpleHttp http;
    long long elapsed = 0;
    EXPECT_EQ(Get(http, "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/", &elapsed), 2);
    EXPECT_GE(elapsed, kConnectMs - 100);
    EXPECT_LT(elapsed, kConnectMs + 1500);
    for (int filler : fillers) close(filler);
    close(listener);
}

TEST_F(CurlHttp, AbandoningARunningRequestLeavesTheClientUsable) {
    ASSERT_EQ(server.command("mode silent"), "ok");
    TSimpleHttp http;
    http.Init(server.url().c_str(), false, nullptr);
    http.DoRequest(1);
    // About 40 ms of polling gets the transfer under way before it is dropped, so the next Init
    // has to abandon a live request.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(http.GetStatus(), 0);
        usleep(2000);
    }
    ASSERT_EQ(server.command("mode normal"), "ok");
    http.Init(server.url().c_str(), false, nullptr);
    // After Init but before DoRequest there is nothing running, and the status reads as failed
    // rather than as pending.
    EXPECT_EQ(http.GetStatus(), 2);
    EXPECT_EQ(Get(http, server.url()), 1);
}

}  // namespace
