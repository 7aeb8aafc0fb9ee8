// vorpel-web: the game in a browser page. The page (web/shell/vorpel.js) mounts the save's folder,
// unpacks the assets and creates this module; main starts the game and hands its frames to the
// browser's animation frame, then returns while the page keeps the game alive.
#include "app/vorpel-web/WebSession.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace {

std::unique_ptr<WebSession>& session() {
    static std::unique_ptr<WebSession> running;
    return running;
}

// What the page's address asked for: ?master=URL (resolved by the page, http or https only),
// ?skip-tutorial and ?verbose; the master URL defaults to the page's own folder.
// clang-format off
EM_JS(char*, pageMasterUrl, (), { return allocateUTF8(Module.page.options.masterUrl); });
EM_JS(int, pageSkipsTutorial, (), { return Module.page.options.skipTutorial ? 1 : 0; });
EM_JS(int, pageIsVerbose, (), { return Module.page.options.verbose ? 1 : 0; });
// clang-format on

WebOptions pageOptions() {
    WebOptions options;
    char* const masterUrl = pageMasterUrl();
    options.masterUrl = masterUrl;
    free(masterUrl);
    options.skipTutorial = pageSkipsTutorial() != 0;
    options.verbose = pageIsVerbose() != 0;
    return options;
}

void runFrame() {
    session()->frame();
}

} // namespace

// The page's visibility, from its visibilitychange and pagehide listeners.
extern "C" EMSCRIPTEN_KEEPALIVE void vorpelPageHidden() {
    if (session()) {
        session()->pageHidden();
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void vorpelPageShown() {
    if (session()) {
        session()->pageShown();
    }
}

// The screens' pictures are unpacked: the boot may move on.
extern "C" EMSCRIPTEN_KEEPALIVE void vorpelContentArrived() {
    engine::FileUtils::getInstance().setContentComplete(true);
}

int main() {
    session() = std::make_unique<WebSession>(pageOptions());
    session()->start();
    // 0 frames a second: every animation frame of the page.
    emscripten_set_main_loop(runFrame, 0, 0);
    return 0;
}
