// BrowserLauncher: the address check and the spawn of xdg-open. The child is reaped by a
// detached thread, so the game neither waits for the browser nor leaves a zombie behind.
#include "host/BrowserLauncher.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

std::string lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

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
    const std::string scheme = lowercase(url.substr(0, schemeEnd));
    if (scheme != "http" && scheme != "https") {
        return false;
    }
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
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ);
    if (failure != 0) {
        engine::log("BrowserLauncher: could not start xdg-open (error %d)", failure);
        return false;
    }
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return true;
}
