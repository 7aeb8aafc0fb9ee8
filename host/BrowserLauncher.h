// BrowserLauncher: opens a web page in the desktop's browser. Only http and https addresses are
// opened, and without a shell: xdg-open is started directly with the address as its one argument.
#pragma once

#include <string>

class BrowserLauncher {
public:
    // True for an http or https address with a host and no spaces or control characters.
    static bool isOpenableUrl(const std::string& url);

    // Starts xdg-open for an openable address; anything else is refused with a log line.
    // False when refused or when xdg-open could not be started.
    static bool open(const std::string& url);
};
