// CommonNativeBridge: forwards the game's requests to the current host and holds the one-shot
// callbacks of the message box and the review dialog until the host reports back.
#include "Classes/Native/CommonNativeBridge.h"

#include "Classes/Native/Host.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <utility>

// Requests go straight to the current host through Host::call, while queries fetch the host
// themselves because they need its return value. The two dialogs work in two steps: the request
// parks a callback in a static slot, and the host's later report takes it out and runs it. Each
// dialog has a single slot, so reports carry no identifier and belong to the latest request.
void CommonNativeBridge::launchBrowser(const std::string& url) {
    Host::call(&Host::onLaunchBrowser, url);
}

void CommonNativeBridge::showMsgBox(const std::string& text, MsgBoxCallback onClosed) {
    // Parked before the host is asked, so a host that reports back at once finds it. An empty
    // function is accepted; the report is then logged as dropped.
    pendingMsgBox() = std::move(onClosed);
    Host::call(&Host::showMsg, text);
}

void CommonNativeBridge::showReview(ReviewCallback onChoice, const std::string& title,
                                    const std::string& message, const std::string& button1,
                                    const std::string& button2, const std::string& button3) {
    pendingReview() = std::move(onChoice);
    Host::call(&Host::showMsgReview, title, message, button1, button2, button3);
}

void CommonNativeBridge::initTextField(float x, float y, float width, float height,
                                       const std::string& text) {
    // Scene y grows upwards and host y downwards: with a height of 960, y 200 becomes 760. Only
    // the position is flipped; width and height pass unchanged.
    const float screenHeight = engine::Director::getInstance()->getWinSize().height;
    Host::call(&Host::initTextField, x, screenHeight - y, width, height, text);
}

void CommonNativeBridge::setTextFieldVisible(bool visible) {
    Host::call(&Host::setTextFieldVisible, visible);
}

void CommonNativeBridge::setTextFieldString(const std::string& text) {
    Host::call(&Host::setTextFieldString, text);
}

// Empty text can mean an empty field, no host, or a host that keeps the default answer.
std::string CommonNativeBridge::getTextFieldString() {
    Host* host = Host::current();
    return host ? host->getTextFieldString() : std::string();
}

void CommonNativeBridge::deleteKeyboard() {
    Host::call(&Host::deleteKeyboard);
}

void CommonNativeBridge::restartApp() {
    Host::call(&Host::restartApp);
}

// Without a host the answer is false, the same as for a package that is not installed.
bool CommonNativeBridge::isInstalledApp(const std::string& package) {
    Host* host = Host::current();
    return host && host->isInstalledApp(package);
}

std::string CommonNativeBridge::getAppVersion() {
    Host* host = Host::current();
    return host ? host->getVerString() : std::string();
}

void CommonNativeBridge::sendScreen(const std::string& name) {
    Host::call(&Host::sendScreen, name);
}

void CommonNativeBridge::sendEvent(const std::string& category, const std::string& action,
                                   const std::string& label, int /*value*/) {
    Host::call(&Host::sendEvent, category, action, label);
}

void CommonNativeBridge::cbShowMsgBox() {
    // Taken out before it runs, so that the callback may open the next message box.
    MsgBoxCallback onClosed = std::exchange(pendingMsgBox(), nullptr);
    if (!onClosed) {
        engine::log("CommonNativeBridge::cbShowMsgBox: no callback registered, dropped");
        return;
    }
    onClosed();
}

// The index reaches the callback unchecked. Emptying the slot first lets the callback open another
// review without its new callback being wiped, and makes a repeated report end in the log.
void CommonNativeBridge::cbReview(int index) {
    ReviewCallback onChoice = std::exchange(pendingReview(), nullptr);
    if (!onChoice) {
        engine::log("CommonNativeBridge::cbReview(%d): no callback registered, dropped", index);
        return;
    }
    onChoice(index);
}

void CommonNativeBridge::resetForTesting() {
    pendingMsgBox() = nullptr;
    pendingReview() = nullptr;
}

// The slot is created on first use and returned by reference, so callers can fill, swap or empty
// it in place.
CommonNativeBridge::MsgBoxCallback& CommonNativeBridge::pendingMsgBox() {
    static MsgBoxCallback pending;
    return pending;
}

CommonNativeBridge::ReviewCallback& CommonNativeBridge::pendingReview() {
    static ReviewCallback pending;
    return pending;
}
