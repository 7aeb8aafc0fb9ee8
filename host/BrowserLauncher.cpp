// BrowserLauncher: the address check every platform shares; launch() is the platform's.
#include "host/BrowserLauncher.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowercase(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 0x7f can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The space, 0x20, counts here but not in printable, which leaves spaces readable in the log.
// Bytes from 0x80 up are accepted.
bool isSpaceOrControl(unsigned char c) {
    return c <= 0x20 || c == 0x7f;
}

// The address with control characters shown as '?', safe to put in a log line.
std::string printable(const std::string& url) {
    std::string shown = url;
    std::replace_if(
        shown.begin(), shown.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '?');
    return shown;
}

} // namespace

bool BrowserLauncher::isOpenableUrl(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return false;
    }
    // Schemes are compared in lower case, so HTTPS passes as well.
    const std::string scheme = lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        return false;
    }
    // Skips the three characters of the separator. For http, schemeEnd is 4 and hostStart 7, so an
    // address of just those seven characters has no host and is refused.
    const std::size_t hostStart = schemeEnd + 3;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '?' ||
        url[hostStart] == '#') {
        return false;
    }
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return isSpaceOrControl(c); });
}

bool BrowserLauncher::open(const std::string& url) {
    if (!isOpenableUrl(url)) {
        engine::log("BrowserLauncher: refused to open \"%s\": only http and https addresses",
                    printable(url).c_str());
        return false;
    }
    // The only call to launch here, so the platform code receives checked addresses.
    return launch(url);
}
