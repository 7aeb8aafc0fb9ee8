// Host: the process-wide current host, and the default of every operation: its request handed
// to handle(). Only the pointer lives here; the application (or a test) owns the host object and
// clears the pointer before the object goes.
#include "Classes/Native/Host.h"

#include <cstdio>

namespace {

// Bridges reach the host through this pointer, and a virtual call then lands either in a host's
// override or in the default below. A default turns its arguments into texts, packs them in
// declaration order under the operation's own name and passes them to handle(). An override that
// does not call its default therefore bypasses handle(). The queries also report to handle(), then
// return a fixed empty or false answer.
Host* currentHost = nullptr;

// Keeps six significant digits: 0.5 gives "0.5" and 432000 gives "432000", but 1234567 gives
// "1.23457e+06". The longest %g result fits well within the 32 bytes.
std::string text(float number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(number));
    return buffer;
}

std::string text(int number) {
    return std::to_string(number);
}

// Without this overload a bool would be promoted to int and appear as "1" or "0". A string literal
// passed to text() would also land here and give "true", so strings go into the argument lists
// directly.
std::string text(bool flag) {
    return flag ? "true" : "false";
}

} // namespace

Host* Host::current() {
    return currentHost;
}

// Replaces the pointer without deleting the previous host; nullptr turns the bridges' calls off.
// The icon-ad flag lives in the host object, so it does not carry over to another host. There is
// no locking, so setting and using the host must not overlap across threads.
void Host::setCurrent(Host* host) {
    currentHost = host;
}

// Deliberately empty rather than pure, so a host that overrides only some operations silently
// ignores the others.
void Host::handle(const Request& /*request*/) {
}

void Host::onLaunchBrowser(const std::string& url) {
    handle({"onLaunchBrowser", {url}});
}

void Host::showMsg(const std::string& message) {
    handle({"showMsg", {message}});
}

void Host::showMsgReview(const std::string& title, const std::string& message,
                         const std::string& button1, const std::string& button2,
                         const std::string& button3) {
    handle({"showMsgReview", {title, message, button1, button2, button3}});
}

// The last parameter is not called text as in the header, because that name would hide the text()
// helpers used in the body.
void Host::initTextField(float x, float y, float width, float height,
                         const std::string& initialText) {
    handle({"initTextField", {text(x), text(y), text(width), text(height), initialText}});
}

void Host::setTextFieldVisible(bool visible) {
    handle({"setTextFieldVisible", {text(visible)}});
}

void Host::setTextFieldString(const std::string& contents) {
    handle({"setTextFieldString", {contents}});
}

// handle() returns nothing, so a host cannot answer a query there; it has to override the query
// itself. The request is still passed on, which lets a recording host see that the question was
// asked.
std::string Host::getTextFieldString() {
    handle({"getTextFieldString"});
    return {};
}

void Host::deleteKeyboard() {
    handle({"deleteKeyboard"});
}

void Host::restartApp() {
    handle({"restartApp"});
}

// False is the fixed answer whatever the package, even if handle() has dealt with the request.
bool Host::isInstalledApp(const std::string& package) {
    handle({"isInstalledApp", {package}});
    return false;
}

void Host::sendScreen(const std::string& name) {
    handle({"sendScreen", {name}});
}

void Host::sendEvent(const std::string& category, const std::string& action,
                     const std::string& label) {
    handle({"sendEvent", {category, action, label}});
}

std::string Host::getVerString() {
    handle({"getVerString"});
    return {};
}

void Host::onInitNotification() {
    handle({"onInitNotification"});
}

// The delay is rounded only in the request's text; an override receives the full float. One day,
// 86400 seconds, becomes "86400".
void Host::onRegisterNotificationOnce(float delaySeconds, const std::string& message, int id) {
    handle({"onRegisterNotificationOnce", {text(delaySeconds), message, text(id)}});
}

void Host::onCancelAll(int reason) {
    handle({"onCancelAll", {text(reason)}});
}

void Host::onShareFacebook(const std::string& message, const std::string& imagePath) {
    handle({"onShareFacebook", {message, imagePath}});
}

void Host::onShareTwitter(const std::string& message, const std::string& imagePath) {
    handle({"onShareTwitter", {message, imagePath}});
}

void Host::onSaveImageToPhotos(const std::string& imagePath) {
    handle({"onSaveImageToPhotos", {imagePath}});
}

// Position 2 and scale 0.5 arrive in handle() as "2" and "0.5", followed by the media id.
void Host::onStartIconAdstir(int position, float scale, const std::string& mediaId) {
    handle({"onStartIconAdstir", {text(position), text(scale), mediaId}});
}

void Host::onStopIconAdstir() {
    handle({"onStopIconAdstir"});
}

void Host::onStartApppPlay() {
    handle({"onStartApppPlay"});
}

// The trailing {0} marks the API key as secret. These indexes count from the first argument, not
// from the operation name, so putting an argument before the key means changing the index. The
// mark hides nothing by itself: handle() still receives the key and must leave it out of its
// output.
void Host::createNADViewBottom(const std::string& apiKey, const std::string& spotId) {
    handle({"createNADViewBottom", {apiKey, spotId}, {0}});
}

void Host::showNADView() {
    handle({"showNADView"});
}

void Host::hideNADView() {
    handle({"hideNADView"});
}

void Host::releaseNADView() {
    handle({"releaseNADView"});
}

void Host::createNADIconLoader(const std::string& apiKey, const std::string& spotId) {
    handle({"createNADIconLoader", {apiKey, spotId}, {0}});
}

void Host::createNADIconViewTop(int iconCount) {
    handle({"createNADIconViewTop", {text(iconCount)}});
}

void Host::createNADIconViewBottom(int iconCount) {
    handle({"createNADIconViewBottom", {text(iconCount)}});
}

void Host::loadNADIcon() {
    handle({"loadNADIcon"});
}

void Host::pauseNADIcon() {
    handle({"pauseNADIcon"});
}

void Host::resumeNADIcon() {
    handle({"resumeNADIcon"});
}

void Host::showNADIconViewTop() {
    handle({"showNADIconViewTop"});
}

void Host::hideNADIconViewTop() {
    handle({"hideNADIconViewTop"});
}

void Host::showNADIconViewBottom() {
    handle({"showNADIconViewBottom"});
}

void Host::hideNADIconViewBottom() {
    handle({"hideNADIconViewBottom"});
}

void Host::releaseNADIcon() {
    handle({"releaseNADIcon"});
}

void Host::createNADInterstitial(const std::string& apiKey, const std::string& spotId) {
    handle({"createNADInterstitial", {apiKey, spotId}, {0}});
}

void Host::showNADInterstitialView() {
    handle({"showNADInterstitialView"});
}

void Host::dismissNADInterstitialView() {
    handle({"dismissNADInterstitialView"});
}

// Indexes 1 and 2 are the two app keys; the activity class name at index 0 stays printable.
void Host::initVideoAd(const std::string& activityClassName, const std::string& appKey,
                       const std::string& secondAppKey) {
    handle({"initVideoAd", {activityClassName, appKey, secondAppKey}, {1, 2}});
}

void Host::prepareVideoAd() {
    handle({"prepareVideoAd"});
}

// The default sends no answer back, so a receiver registered for this trigger hears nothing unless
// the host calls the plugin's cb... methods.
void Host::loadVideoTrigger(const std::string& triggerId, const std::string& secondTriggerId) {
    handle({"loadVideoTrigger", {triggerId, secondTriggerId}});
}

void Host::onTriggerClick(const std::string& activityClassName, const std::string& text1,
                          const std::string& text2, const std::string& text3,
                          const std::string& text4, const std::string& id1,
                          const std::string& id2) {
    handle({"onTriggerClick", {activityClassName, text1, text2, text3, text4, id1, id2}});
}

void Host::sendConversion(const std::string& measurementUrl) {
    handle({"sendConversion", {measurementUrl}});
}

void Host::sendStartSession() {
    handle({"sendStartSession"});
}

void Host::sendLtv(const std::string& pointId) {
    handle({"sendLtv", {pointId}});
}
