/*
 * Tests the HTTP layer from the bottom up: percent encoding, the life of a request in TSimpleHttp,
 * and the growth of the reply buffer in THttpData. A request goes through Init, AddArg and
 * DoRequest, and is then moved on by calls to GetStatus until its contents can be read. FakeHttp
 * records what was sent and answers after a set number of polls, while the buffer tests use a
 * subclass that does no transfer. The status numbers differ from the manager's: here 0 is running,
 * 1 is done and 2 is failed or no request.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/hiscore/httpdata.h"
#include "core/hiscore/nullhttpdata.h"
#include "core/hiscore/simplehttp.h"
#include "gklib/support/fakehttpdata.h"

namespace {

// Copies the text, so the result outlives the temporary str and EXPECT_EQ compares characters.
std::string S(const str& s) { return s.c_str(); }

TEST(SimpleHttpEncode, ReservedControlAndHighBytesAreEscapedOthersKept) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Bytes are escaped one by one: the two-byte é gives %C3%A9, and a lone 0xE9 gives %E9 even
    // where char is signed.
    const Case cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"!'()*-._~", "!'()*-._~"},
        {" \"#$%&+,/:;<=>?@", "%20%22%23%24%25%26%2B%2C%2F%3A%3B%3C%3D%3E%3F%40"},
        {"[\\]^`{|}", "%5B%5C%5D%5E%60%7B%7C%7D"},
        // Base64 text as a payload carries it.
        {"ab+c/d==", "ab%2Bc%2Fd%3D%3D"},
        // A typed name cannot end the request line or smuggle a header.
        {"a\r\nHost: x", "a%0D%0AHost%3A%20x"},
        {"\x01\x1f\x7f", "%01%1F%7F"},
        {"caf\xc3\xa9", "caf%C3%A9"},
        {"\xe9", "%E9"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(TSimpleHttp::Encode(c.in)), c.out) << c.in;
    EXPECT_EQ(S(TSimpleHttp::Encode(nullptr)), "");
}

TEST(SimpleHttp, GetArgumentsFollowTheUrlPostSendsThemAsBody) {
    FakeHttp fake;
    TSimpleHttp http;
    http.Init("http://h/go/hiscore", false, nullptr);
    http.AddArg("a", "x y");
    http.AddArg("n", 42);
    // A null value keeps its name and sends an empty value, "empty=".
    http.AddArg("empty", static_cast<const char*>(nullptr));
    http.DoRequest(1);
    ASSERT_EQ(fake.requests().size(), 1u);
    EXPECT_EQ(fake.requests()[0].url, "http://h/go/hiscore");
    EXPECT_EQ(fake.requests()[0].arguments, "?a=x%20y&n=42&empty=");
    EXPECT_FALSE(fake.requests()[0].post);

    // Init drops the earlier arguments. A POST body also has no leading question mark.
    http.Init("http://h/p", true, nullptr);
    http.AddArg("a", "x y");
    http.AddArg("n", -7);
    http.DoRequest(0);
    ASSERT_EQ(fake.requests().size(), 2u);
    EXPECT_EQ(fake.requests()[1].url, "http://h/p");
    EXPECT_EQ(fake.requests()[1].arguments, "a=x%20y&n=-7");
    EXPECT_TRUE(fake.requests()[1].post);
}

TEST(SimpleHttp, StatusContentsAndAbandoning) {
    FakeHttp fake;
    TSimpleHttp http;
    EXPECT_EQ(http.GetStatus(), 2);
    EXPECT_EQ(http.GetContents(), nullptr);

    fake.reply = "<hiscore/>";
    // Each GetStatus is one poll: the first two give 0 and the third gives 1. GetContents does not
    // move the request on and stays null until then.
    fake.pollsToAnswer = 3;
    http.Init("http://h/", false, nullptr);
    http.DoRequest(1);
    EXPECT_EQ(fake.alive(), 1);
    EXPECT_EQ(http.GetStatus(), 0);
    EXPECT_EQ(http.GetContents(), nullptr);
    EXPECT_EQ(http.GetStatus(), 0);
    EXPECT_EQ(http.GetStatus(), 1);
    ASSERT_NE(http.GetContents(), nullptr);
    EXPECT_STREQ(http.GetContents(), "<hiscore/>");
    EXPECT_EQ(http.GetStatus(), 1);

    // Init abandons the request: nothing until the next DoRequest.
    http.Init("http://h/", false, nullptr);
    EXPECT_EQ(fake.alive(), 0);
    EXPECT_EQ(http.GetStatus(), 2);
    EXPECT_EQ(http.GetContents(), nullptr);

    // DoRequest abandons the running one; the destructor the last.
    {
        TSimpleHttp other;
        other.Init("http://h/", false, nullptr);
        other.DoRequest(1);
        // A second DoRequest needs no new Init, and it ends the first request, so only one is
        // alive.
        other.DoRequest(1);
        EXPECT_EQ(fake.alive(), 1);
    }
    EXPECT_EQ(fake.alive(), 0);

    fake.fail = true;
    fake.pollsToAnswer = 1;
    http.DoRequest(1);
    EXPECT_EQ(http.GetStatus(), 2);
    EXPECT_EQ(http.GetContents(), nullptr);
}

TEST(SimpleHttp, WithoutABackEndEveryRequestFails) {
    THttpData::SetFactory(nullptr);
    TSimpleHttp http;
    http.Init("http://127.0.0.1:1/", false, nullptr);
    http.DoRequest(1);
    EXPECT_EQ(http.GetStatus(), 2);
    EXPECT_EQ(http.GetContents(), nullptr);
}

// Needs no network: Poll only repeats the stored status, and Complete lets a test finish the reply
// by hand.
class BufferOnly : public THttpData {
public:
    BufferOnly() : THttpData("u", nullptr, "", false) {}
    int Poll() override { return GetStatus(); }
    void Complete() { SetStatus(kCompleted); }
};

TEST(HttpData, BufferDoublesAndStaysTerminated) {
    BufferOnly data;
    EXPECT_EQ(data.GetCapacity(), 1u);
    const std::string block(1000, 'x');
    // Room for the terminator counts too: 601 bytes double the capacity from 1 up to 1024, and
    // 1001 still fit. Another 24 make 1025, which needs 2048.
    ASSERT_TRUE(data.WriteToBuffer(block.data(), 600));
    EXPECT_EQ(data.GetCapacity(), 1024u);
    ASSERT_TRUE(data.WriteToBuffer(block.data(), 400));
    EXPECT_EQ(data.GetLength(), 1000u);
    EXPECT_EQ(data.GetCapacity(), 1024u);
    data.Complete();
    ASSERT_NE(data.GetContents(), nullptr);
    EXPECT_EQ(data.GetContents()[999], 'x');
    EXPECT_EQ(data.GetContents()[1000], 0);
    ASSERT_TRUE(data.WriteToBuffer(block.data(), 24));
    EXPECT_EQ(data.GetCapacity(), 2048u);
}

TEST(HttpData, ReplyPastTheLimitIsRefusedWithoutGrowing) {
    BufferOnly data;
    const std::string block(64 * 1024, 'y');
    std::size_t written = 0;
    // Fills the buffer exactly to the limit, which works only while the limit is a multiple of 64
    // KiB.
    while (written + block.size() <= THttpData::kMaxReplySize) {
        ASSERT_TRUE(data.WriteToBuffer(block.data(), block.size()));
        written += block.size();
    }
    EXPECT_EQ(data.GetLength(), THttpData::kMaxReplySize);
    const std::size_t capacity = data.GetCapacity();
    EXPECT_FALSE(data.WriteToBuffer("z", 1));
    EXPECT_EQ(data.GetLength(), THttpData::kMaxReplySize);
    EXPECT_EQ(data.GetCapacity(), capacity);
    // Writing nothing succeeds even when the buffer is full.
    EXPECT_TRUE(data.WriteToBuffer("", 0));
}

}  // namespace
