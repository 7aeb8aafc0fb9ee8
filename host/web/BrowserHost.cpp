// BrowserHost: each operation is one call into the page's host object (Module.page, set up by
// web/shell/vorpel.js); the page's answers come back through the exported functions at the end,
// and reach the game on the main thread at the start of the next frame, as a phone's do.
#include "host/web/BrowserHost.h"

#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emscripten.h>
#include <memory>

namespace {

BrowserHost* sharingHost = nullptr;

// The page's host object does the work; these only pass the arguments on. (The JavaScript is kept
// as written: clang-format would break its operators.)
// clang-format off

// The field's box in the game's screen (centre, y down from the top) and the screen's size; the
// page places it over the canvas where the game's picture is drawn.
EM_JS(void, placeTextField, (double x, double y, double width, double height,
                             double screenWidth, double screenHeight), {
    Module.page.textField.place(x, y, width, height, screenWidth, screenHeight);
});
EM_JS(void, showTextField, (int visible), { Module.page.textField.setVisible(visible !== 0); });
EM_JS(void, setTextFieldText, (const char* text), {
    Module.page.textField.setText(UTF8ToString(text));
});
EM_JS(char*, copyTextFieldText, (), { return allocateUTF8(Module.page.textField.getText()); });
EM_JS(void, blurTextField, (), { Module.page.textField.blur(); });

EM_JS(void, scheduleNotification, (int id, const char* message, double dueAtMs), {
    Module.page.notifications.schedule(id, UTF8ToString(message), dueAtMs);
});
EM_JS(void, cancelNotifications, (), { Module.page.notifications.cancelAll(); });
EM_JS(void, showMissedNotificationList, (double nowMs), {
    Module.page.notifications.showMissed(nowMs);
});

// The page reads the picture from the game's file system; its answer comes back through
// vorpelShareFinished.
EM_JS(void, sharePicture, (const char* service, const char* text, const char* imagePath), {
    Module.page.share(UTF8ToString(service), UTF8ToString(text), UTF8ToString(imagePath))
        .then((completed) => _vorpelShareFinished(completed ? 1 : 0));
});
EM_JS(int, downloadPicture, (const char* imagePath, const char* fileName), {
    return Module.page.download(UTF8ToString(imagePath), UTF8ToString(fileName)) ? 1 : 0;
});
// clang-format on

double nowMs() {
    return engine::Clock::nowPrecise() * 1000.0;
}

} // namespace

BrowserHost::~BrowserHost() {
    if (sharingHost == this) {
        sharingHost = nullptr;
    }
}

void BrowserHost::showMissedNotifications() {
    showMissedNotificationList(nowMs());
}

void BrowserHost::initTextField(float x, float y, float width, float height,
                                const std::string& text) {
    const engine::Size& screen = engine::Director::getInstance()->getWinSize();
    engine::log("BrowserHost: text field at (%.0f, %.0f) size %.0f x %.0f", x, y, width, height);
    placeTextField(x, y, width, height, screen.width, screen.height);
    setTextFieldText(text.c_str());
}

void BrowserHost::setTextFieldVisible(bool visible) {
    textFieldShown_ = visible;
    showTextField(visible ? 1 : 0);
}

void BrowserHost::setTextFieldString(const std::string& text) {
    setTextFieldText(text.c_str());
}

std::string BrowserHost::getTextFieldString() {
    const std::unique_ptr<char, decltype(&std::free)> text(copyTextFieldText(), &std::free);
    return text ? std::string(text.get()) : std::string();
}

void BrowserHost::deleteKeyboard() {
    blurTextField();
}

void BrowserHost::onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                             int id) {
    DesktopHost::onRegisterNotificationOnce(delaySeconds, message, id);
    const double delayMs = std::max(0.0, std::round(static_cast<double>(delaySeconds))) * 1000.0;
    scheduleNotification(id, message.c_str(), nowMs() + delayMs);
}

void BrowserHost::onCancelAll(int reason) {
    DesktopHost::onCancelAll(reason);
    cancelNotifications();
}

void BrowserHost::onShareFacebook(const std::string& text, const std::string& imagePath) {
    share("Facebook", text, imagePath);
}

void BrowserHost::onShareTwitter(const std::string& text, const std::string& imagePath) {
    share("Twitter", text, imagePath);
}

void BrowserHost::onSaveImageToPhotos(const std::string& imagePath) {
    if (downloadPicture(imagePath.c_str(), "vorpel-photo.jpg") == 0) {
        overlay().notice().show("The picture could not be saved");
        return;
    }
    engine::log("BrowserHost: photo album: downloaded %s", imagePath.c_str());
    overlay().notice().show("Saved to your downloads");
}

void BrowserHost::share(const std::string& serviceName, const std::string& text,
                        const std::string& imagePath) {
    engine::log("BrowserHost: sharing to %s", serviceName.c_str());
    sharingTo_ = serviceName;
    sharingHost = this;
    sharePicture(serviceName.c_str(), text.c_str(), imagePath.c_str());
}

void BrowserHost::shareFinished(bool completed) {
    if (!completed) {
        // No result goes back: a share that did not happen must not count as done.
        engine::log("BrowserHost: share to %s not completed", sharingTo_.c_str());
        overlay().notice().show("Not shared");
        return;
    }
    engine::log("BrowserHost: share to %s completed", sharingTo_.c_str());
    overlay().notice().show("Shared to " + sharingTo_);
    ShareNativeBridge::cbShare(kShareCompleted);
}

extern "C" EMSCRIPTEN_KEEPALIVE void vorpelShareFinished(int completed) {
    engine::MainThreadQueue::getInstance().post([completed] {
        if (sharingHost != nullptr) {
            sharingHost->shareFinished(completed != 0);
        }
    });
}
