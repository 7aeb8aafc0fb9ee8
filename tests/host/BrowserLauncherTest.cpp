// Tests of the browser's address check: only http and https addresses with a host are opened,
// and a refused address is logged without starting anything.
#include "host/BrowserLauncher.h"

#include "engine/base/LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct UrlCase {
    const char* url;
    bool openable;
};

// CTest names each case after the value printed here: the address escaped and quoted (a line
// break in it cannot split the test listing), then what should happen to it.
void PrintTo(const UrlCase& urlCase, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(urlCase.url))
         << (urlCase.openable ? " opens" : " is refused");
}

class BrowserLauncherUrlTest : public ::testing::TestWithParam<UrlCase> {};

TEST_P(BrowserLauncherUrlTest, OpensOnlyHttpAndHttpsAddresses) {
    EXPECT_EQ(BrowserLauncher::isOpenableUrl(GetParam().url), GetParam().openable)
        << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserLauncherUrlTest,
    ::testing::Values(UrlCase{"https://example.org/review?id=1", true},
                      UrlCase{"http://example.org", true}, UrlCase{"HTTPS://Example.org/", true},
                      UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
                      UrlCase{"ftp://example.org/", false}, UrlCase{"--help", false},
                      UrlCase{"example.org", false}, UrlCase{"https://", false},
                      UrlCase{"https:///path", false}, UrlCase{"https://example.org/a b", false},
                      UrlCase{"https://example.org/\nsecond line", false},
                      UrlCase{" https://example.org/", false}, UrlCase{"", false}));

TEST(BrowserLauncherTest, RefusedAddressIsLoggedAndNotOpened) {
    engine::LogCapture log;

    EXPECT_FALSE(BrowserLauncher::open("file:///etc/passwd"));
    EXPECT_TRUE(log.hasLine(
        "BrowserLauncher: refused to open \"file:///etc/passwd\": only http and https addresses"));
}

} // namespace
