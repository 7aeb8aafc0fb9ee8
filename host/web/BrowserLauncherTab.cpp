// BrowserLauncher in the browser: the page opens in a new tab, cut off from the game's page
// (noopener), so the game keeps running where it is. A tab the browser blocks is logged.
#include "engine/base/Log.h"
#include "host/BrowserLauncher.h"

#include <emscripten.h>

namespace {

// window.open with noopener answers null even when it opened the tab, so only a thrown
// refusal counts as a failure.
// clang-format off
EM_JS(int, openInNewTab, (const char* address), {
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (failure) {
        return 0;
    }
});
// clang-format on

} // namespace

bool BrowserLauncher::launch(const std::string& url) {
    if (openInNewTab(url.c_str()) == 0) {
        engine::log("BrowserLauncher: the browser did not open a tab for %s", url.c_str());
        return false;
    }
    return true;
}
