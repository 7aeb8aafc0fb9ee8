// DesktopHost: answers from the build settings and the writable directory, and one log line per
// request it cannot show yet. Ad and measurement keys are never logged, only that a request came.
#include "host/DesktopHost.h"

#include "BuildSettings.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/BrowserLauncher.h"

#include <algorithm>
#include <cmath>

namespace {

std::string writableFile(const char* name) {
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

} // namespace

DesktopHost::DesktopHost()
    : installedApps_(writableFile("installed_apps.txt")),
      notifications_(writableFile("notifications.json")) {
}

std::vector<NotificationStore::Entry> DesktopHost::dueNotifications() const {
    return notifications_.dueAt(engine::Clock::now());
}

void DesktopHost::onLaunchBrowser(const std::string& url) {
    BrowserLauncher::open(url);
}

void DesktopHost::showMsg(const std::string& text) {
    engine::log("DesktopHost: message box \"%s\" (not drawn yet; its callback stays pending)",
                text.c_str());
}

void DesktopHost::showMsgReview(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3) {
    engine::log("DesktopHost: review dialog \"%s\" \"%s\" [%s] [%s] [%s] (not drawn yet; its "
                "callback stays pending)",
                title.c_str(), message.c_str(), button1.c_str(), button2.c_str(), button3.c_str());
}

void DesktopHost::initTextField(float x, float y, float width, float height,
                                const std::string& text) {
    textFieldContents_ = text;
    engine::log("DesktopHost: text field at (%.0f, %.0f) size %.0f x %.0f", x, y, width, height);
}

void DesktopHost::setTextFieldVisible(bool visible) {
    textFieldVisible_ = visible;
}

void DesktopHost::setTextFieldString(const std::string& text) {
    textFieldContents_ = text;
}

std::string DesktopHost::getTextFieldString() {
    return textFieldContents_;
}

void DesktopHost::deleteKeyboard() {
}

void DesktopHost::restartApp() {
    if (onRestart_) {
        onRestart_();
        return;
    }
    engine::log("DesktopHost: restart requested, but the application set no restart handler");
}

bool DesktopHost::isInstalledApp(const std::string& package) {
    return installedApps_.contains(package);
}

void DesktopHost::sendScreen(const std::string& name) {
    engine::log("DesktopHost: analytics screen %s", name.c_str());
}

void DesktopHost::sendEvent(const std::string& category, const std::string& action,
                            const std::string& label) {
    engine::log("DesktopHost: analytics event %s / %s / %s", category.c_str(), action.c_str(),
                label.c_str());
}

std::string DesktopHost::getVerString() {
    return build_settings::kAppVersion;
}

void DesktopHost::onInitNotification() {
    engine::log("DesktopHost: notifications kept in %s", notifications_.filePath().c_str());
}

void DesktopHost::onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                             int id) {
    const auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0f, delaySeconds)));
    notifications_.registerOnce(id, message, engine::Clock::now() + delay);
}

void DesktopHost::onCancelAll(int /*reason*/) {
    notifications_.cancelAll();
}

void DesktopHost::onShareFacebook(const std::string& text, const std::string& imagePath) {
    engine::log("DesktopHost: share to Facebook \"%s\" with %s", text.c_str(), imagePath.c_str());
}

void DesktopHost::onShareTwitter(const std::string& text, const std::string& imagePath) {
    engine::log("DesktopHost: share to Twitter \"%s\" with %s", text.c_str(), imagePath.c_str());
}

void DesktopHost::onSaveImageToPhotos(const std::string& imagePath) {
    engine::log("DesktopHost: save %s to the photo album", imagePath.c_str());
}

void DesktopHost::onStartIconAdstir(int position, float scale, const std::string& /*mediaId*/) {
    engine::log("DesktopHost: icon-ad row at position %d, scale %.3f", position, scale);
}

void DesktopHost::onStopIconAdstir() {
    engine::log("DesktopHost: icon-ad row stopped");
}

void DesktopHost::onStartApppPlay() {
    engine::log("DesktopHost: video offer wall");
}

void DesktopHost::createNADViewBottom(const std::string& /*apiKey*/,
                                      const std::string& /*spotId*/) {
    engine::log("DesktopHost: banner ad created");
}

void DesktopHost::showNADView() {
    engine::log("DesktopHost: banner ad shown");
}

void DesktopHost::hideNADView() {
    engine::log("DesktopHost: banner ad hidden");
}

void DesktopHost::releaseNADView() {
    engine::log("DesktopHost: banner ad released");
}

void DesktopHost::createNADIconLoader(const std::string& /*apiKey*/,
                                      const std::string& /*spotId*/) {
    engine::log("DesktopHost: icon-ad loader created");
}

void DesktopHost::createNADIconViewTop(int iconCount) {
    engine::log("DesktopHost: top icon-ad row of %d", iconCount);
}

void DesktopHost::createNADIconViewBottom(int iconCount) {
    engine::log("DesktopHost: bottom icon-ad row of %d", iconCount);
}

void DesktopHost::loadNADIcon() {
    engine::log("DesktopHost: icon ads loaded");
}

void DesktopHost::pauseNADIcon() {
    engine::log("DesktopHost: icon ads paused");
}

void DesktopHost::resumeNADIcon() {
    engine::log("DesktopHost: icon ads resumed");
}

void DesktopHost::showNADIconViewTop() {
    engine::log("DesktopHost: top icon-ad row shown");
}

void DesktopHost::hideNADIconViewTop() {
    engine::log("DesktopHost: top icon-ad row hidden");
}

void DesktopHost::showNADIconViewBottom() {
    engine::log("DesktopHost: bottom icon-ad row shown");
}

void DesktopHost::hideNADIconViewBottom() {
    engine::log("DesktopHost: bottom icon-ad row hidden");
}

void DesktopHost::releaseNADIcon() {
    engine::log("DesktopHost: icon ads released");
}

void DesktopHost::createNADInterstitial(const std::string& /*apiKey*/,
                                        const std::string& /*spotId*/) {
    engine::log("DesktopHost: interstitial ad created");
}

void DesktopHost::showNADInterstitialView() {
    engine::log("DesktopHost: interstitial ad shown");
}

void DesktopHost::dismissNADInterstitialView() {
    engine::log("DesktopHost: interstitial ad dismissed");
}

void DesktopHost::initVideoAd(const std::string& activityClassName, const std::string& /*appKey*/,
                              const std::string& /*secondAppKey*/) {
    engine::log("DesktopHost: video-ad service started for %s", activityClassName.c_str());
}

void DesktopHost::prepareVideoAd() {
    engine::log("DesktopHost: video ads prepared");
}

void DesktopHost::loadVideoTrigger(const std::string& triggerId,
                                   const std::string& secondTriggerId) {
    engine::log("DesktopHost: video trigger %s / %s requested", triggerId.c_str(),
                secondTriggerId.c_str());
}

void DesktopHost::onTriggerClick(const std::string& /*activityClassName*/,
                                 const std::string& /*text1*/, const std::string& /*text2*/,
                                 const std::string& /*text3*/, const std::string& /*text4*/,
                                 const std::string& id1, const std::string& id2) {
    engine::log("DesktopHost: video trigger %s / %s clicked", id1.c_str(), id2.c_str());
}

void DesktopHost::sendConversion(const std::string& measurementUrl) {
    engine::log("DesktopHost: install measurement conversion to %s", measurementUrl.c_str());
}

void DesktopHost::sendStartSession() {
    engine::log("DesktopHost: install measurement session start");
}

void DesktopHost::sendLtv(const std::string& pointId) {
    engine::log("DesktopHost: install measurement point %s", pointId.c_str());
}
