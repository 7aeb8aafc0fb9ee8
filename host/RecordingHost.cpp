// RecordingHost: records each host call as a name and its arguments written as texts (numbers
// with %g, booleans as true/false), so tests compare whole calls at once.
#include "host/RecordingHost.h"

#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"

#include <cstdio>
#include <utility>

namespace {

std::string text(float number) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(number));
    return buffer;
}

std::string text(int number) {
    return std::to_string(number);
}

std::string text(bool flag) {
    return flag ? "true" : "false";
}

} // namespace

RecordingHost::RecordingHost() : previous_(Host::current()) {
    Host::setCurrent(this);
}

RecordingHost::~RecordingHost() {
    Host::setCurrent(previous_);
}

std::vector<std::string> RecordingHost::callNames() const {
    std::vector<std::string> names;
    for (const Call& call : calls_) {
        names.push_back(call.name);
    }
    return names;
}

std::vector<RecordingHost::Call> RecordingHost::callsNamed(const std::string& name) const {
    std::vector<Call> named;
    for (const Call& call : calls_) {
        if (call.name == name) {
            named.push_back(call);
        }
    }
    return named;
}

void RecordingHost::closeMessageBox() {
    CommonNativeBridge::cbShowMsgBox();
}

void RecordingHost::chooseReviewButton(int index) {
    CommonNativeBridge::cbReview(index);
}

void RecordingHost::finishShare(int result) {
    ShareNativeBridge::cbShare(result);
}

void RecordingHost::answerVideoInit(bool success, const std::string& failureMessage) {
    if (success) {
        ApppPlayVideoAdSDKPlugin::cbInitSuccess();
    } else {
        ApppPlayVideoAdSDKPlugin::cbInitFailure(failureMessage);
    }
}

void RecordingHost::answerVideoPrepare(bool success, const std::string& failureMessage) {
    if (success) {
        ApppPlayVideoAdSDKPlugin::cbPrepareAdSuccess();
    } else {
        ApppPlayVideoAdSDKPlugin::cbPrepareAdFailure(failureMessage);
    }
}

void RecordingHost::answerVideoTrigger(bool ready) {
    if (ready) {
        ApppPlayVideoAdSDKPlugin::cbTriggerSuccess("zone", "trigger", "video");
    } else {
        ApppPlayVideoAdSDKPlugin::cbTriggerFailure("zone", "no video");
    }
}

void RecordingHost::answerVideoWatched(bool completed, const std::string& errorMessage) {
    if (completed) {
        ApppPlayVideoAdSDKPlugin::cbConversion("zone", "trigger", "video");
    } else {
        ApppPlayVideoAdSDKPlugin::cbConversionError(errorMessage);
    }
}

void RecordingHost::answerEndCard(bool closed) {
    if (closed) {
        ApppPlayVideoAdSDKPlugin::cbCloseVideoLP();
    } else {
        ApppPlayVideoAdSDKPlugin::cbFailVideoLP();
    }
}

void RecordingHost::onLaunchBrowser(const std::string& url) {
    record("onLaunchBrowser", {url});
}

void RecordingHost::showMsg(const std::string& message) {
    record("showMsg", {message});
}

void RecordingHost::showMsgReview(const std::string& title, const std::string& message,
                                  const std::string& button1, const std::string& button2,
                                  const std::string& button3) {
    record("showMsgReview", {title, message, button1, button2, button3});
}

void RecordingHost::initTextField(float x, float y, float width, float height,
                                  const std::string& initialText) {
    textFieldContents_ = initialText;
    record("initTextField", {text(x), text(y), text(width), text(height), initialText});
}

void RecordingHost::setTextFieldVisible(bool visible) {
    record("setTextFieldVisible", {text(visible)});
}

void RecordingHost::setTextFieldString(const std::string& contents) {
    textFieldContents_ = contents;
    record("setTextFieldString", {contents});
}

std::string RecordingHost::getTextFieldString() {
    record("getTextFieldString");
    return textFieldContents_;
}

void RecordingHost::deleteKeyboard() {
    record("deleteKeyboard");
}

void RecordingHost::restartApp() {
    record("restartApp");
}

bool RecordingHost::isInstalledApp(const std::string& package) {
    record("isInstalledApp", {package});
    return installed_.count(package) > 0;
}

void RecordingHost::sendScreen(const std::string& name) {
    record("sendScreen", {name});
}

void RecordingHost::sendEvent(const std::string& category, const std::string& action,
                              const std::string& label) {
    record("sendEvent", {category, action, label});
}

std::string RecordingHost::getVerString() {
    record("getVerString");
    return appVersion_;
}

void RecordingHost::onInitNotification() {
    record("onInitNotification");
}

void RecordingHost::onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                               int id) {
    record("onRegisterNotificationOnce", {text(delaySeconds), message, text(id)});
}

void RecordingHost::onCancelAll(int reason) {
    record("onCancelAll", {text(reason)});
}

void RecordingHost::onShareFacebook(const std::string& message, const std::string& imagePath) {
    record("onShareFacebook", {message, imagePath});
}

void RecordingHost::onShareTwitter(const std::string& message, const std::string& imagePath) {
    record("onShareTwitter", {message, imagePath});
}

void RecordingHost::onSaveImageToPhotos(const std::string& imagePath) {
    record("onSaveImageToPhotos", {imagePath});
}

void RecordingHost::onStartIconAdstir(int position, float scale, const std::string& mediaId) {
    record("onStartIconAdstir", {text(position), text(scale), mediaId});
}

void RecordingHost::onStopIconAdstir() {
    record("onStopIconAdstir");
}

void RecordingHost::onStartApppPlay() {
    record("onStartApppPlay");
}

void RecordingHost::createNADViewBottom(const std::string& apiKey, const std::string& spotId) {
    record("createNADViewBottom", {apiKey, spotId});
}

void RecordingHost::showNADView() {
    record("showNADView");
}

void RecordingHost::hideNADView() {
    record("hideNADView");
}

void RecordingHost::releaseNADView() {
    record("releaseNADView");
}

void RecordingHost::createNADIconLoader(const std::string& apiKey, const std::string& spotId) {
    record("createNADIconLoader", {apiKey, spotId});
}

void RecordingHost::createNADIconViewTop(int iconCount) {
    record("createNADIconViewTop", {text(iconCount)});
}

void RecordingHost::createNADIconViewBottom(int iconCount) {
    record("createNADIconViewBottom", {text(iconCount)});
}

void RecordingHost::loadNADIcon() {
    record("loadNADIcon");
}

void RecordingHost::pauseNADIcon() {
    record("pauseNADIcon");
}

void RecordingHost::resumeNADIcon() {
    record("resumeNADIcon");
}

void RecordingHost::showNADIconViewTop() {
    record("showNADIconViewTop");
}

void RecordingHost::hideNADIconViewTop() {
    record("hideNADIconViewTop");
}

void RecordingHost::showNADIconViewBottom() {
    record("showNADIconViewBottom");
}

void RecordingHost::hideNADIconViewBottom() {
    record("hideNADIconViewBottom");
}

void RecordingHost::releaseNADIcon() {
    record("releaseNADIcon");
}

void RecordingHost::createNADInterstitial(const std::string& apiKey, const std::string& spotId) {
    record("createNADInterstitial", {apiKey, spotId});
}

void RecordingHost::showNADInterstitialView() {
    record("showNADInterstitialView");
}

void RecordingHost::dismissNADInterstitialView() {
    record("dismissNADInterstitialView");
}

void RecordingHost::initVideoAd(const std::string& activityClassName, const std::string& appKey,
                                const std::string& secondAppKey) {
    record("initVideoAd", {activityClassName, appKey, secondAppKey});
}

void RecordingHost::prepareVideoAd() {
    record("prepareVideoAd");
}

void RecordingHost::loadVideoTrigger(const std::string& triggerId,
                                     const std::string& secondTriggerId) {
    record("loadVideoTrigger", {triggerId, secondTriggerId});
}

void RecordingHost::onTriggerClick(const std::string& activityClassName, const std::string& text1,
                                   const std::string& text2, const std::string& text3,
                                   const std::string& text4, const std::string& id1,
                                   const std::string& id2) {
    record("onTriggerClick", {activityClassName, text1, text2, text3, text4, id1, id2});
}

void RecordingHost::sendConversion(const std::string& measurementUrl) {
    record("sendConversion", {measurementUrl});
}

void RecordingHost::sendStartSession() {
    record("sendStartSession");
}

void RecordingHost::sendLtv(const std::string& pointId) {
    record("sendLtv", {pointId});
}

void RecordingHost::record(const std::string& name, std::vector<std::string> args) {
    calls_.push_back({name, std::move(args)});
}
