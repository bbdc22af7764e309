/*
 * Runs a table of addresses through gkIsBrowsableAddress: web and mail addresses pass, while other
 * schemes, option-like text, control characters, empty text and null are refused.
 */
#include "core/platform/browser.h"

#include <gtest/gtest.h>

namespace {

TEST(Browser, AddressesThatMayBeOpened) {
    // The case of the scheme does not matter, and quotes or shell characters are no reason to
    // refuse an address.
    const struct {
        const char* url;
        bool open;
    } cases[] = {
        {"http://example.com/a?b=c", true},
        {"HTTPS://example.com/", true},
        {"mailto:someone@example.com", true},
        {"https://example.com/it's \"quoted\"; $(rm -rf ~) `x` & | > <", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-help", false},
        {"http:/one-slash", false},
        {"", false},
        {nullptr, false},
        {"http://example.com/\nsecond-line", false},
        {"http://example.com/\x7f", false},
    };
    for (const auto& c : cases) EXPECT_EQ(gkIsBrowsableAddress(c.url), c.open) << (c.url ? c.url : "null");
}

}  // namespace
