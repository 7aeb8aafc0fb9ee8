// ShareNativeBridge: forwards share requests to the current host and holds the one-shot result
// callback until the host reports the share's end.
#include "Classes/Native/ShareNativeBridge.h"

#include "Classes/Native/Host.h"
#include "engine/base/Log.h"

#include <utility>

// Share and save requests go straight to the host, while the answer takes a separate path:
// setCallFunc stores one callback and cbShare takes it out and runs it. shareFacebook and
// shareTwitter do not involve the host; they only give the pop-up its starting text. A caller who
// wants the result must set the callback before the host reports.
void ShareNativeBridge::shareFacebookRun(const std::string& text, const std::string& imagePath) {
    Host::call(&Host::onShareFacebook, text, imagePath);
}

void ShareNativeBridge::shareTwitterRun(const std::string& text, const std::string& imagePath) {
    Host::call(&Host::onShareTwitter, text, imagePath);
}

void ShareNativeBridge::saveImageToPhotos(const std::string& imagePath) {
    Host::call(&Host::onSaveImageToPhotos, imagePath);
}

void ShareNativeBridge::setCallFunc(ResultCallback onResult) {
    pendingResult() = std::move(onResult);
}

void ShareNativeBridge::shareFacebook(const std::string& /*text*/, const std::string& /*imagePath*/,
                                      const ReadyCallback& onReady) {
    if (onReady) {
        onReady("");
    }
}

void ShareNativeBridge::shareTwitter(const std::string& text, const std::string& /*imagePath*/,
                                     const ReadyCallback& onReady) {
    if (onReady) {
        onReady(text);
    }
}

void ShareNativeBridge::cbShare(int result) {
    // Empties the slot before the callback runs, so a callback that calls setCallFunc for another
    // share keeps its new registration.
    ResultCallback onResult = std::exchange(pendingResult(), nullptr);
    if (!onResult) {
        engine::log("ShareNativeBridge::cbShare(%d): no callback registered, dropped", result);
        return;
    }
    onResult(result);
}

void ShareNativeBridge::resetForTesting() {
    pendingResult() = nullptr;
}

ShareNativeBridge::ResultCallback& ShareNativeBridge::pendingResult() {
    // The one slot for all shares, built on first use.
    static ResultCallback pending;
    return pending;
}
