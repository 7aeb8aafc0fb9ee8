// BrowserLauncher: opens a web page in the platform's browser. Only http and https addresses are
// opened. On the desktop xdg-open is started without a shell, with the address as its one argument
// (BrowserLauncherXdg.cpp); in the browser build the page opens in a new tab
// (web/BrowserLauncherTab.cpp).
#pragma once

#include <string>

class BrowserLauncher {
public:
    // True for an http or https address with a host and no spaces or control characters.
    static bool isOpenableUrl(const std::string& url);

    // Opens an openable address; anything else is refused with a log line. False when refused
    // or when the browser could not be started.
    static bool open(const std::string& url);

private:
    // Hands an address that passed the check to the platform's browser.
    static bool launch(const std::string& url);
};
