// Host: the one interface through which every native bridge reaches the host application layer
// and the outside services (advertising, video ads, install measurement). The application sets
// the process-wide current host; tests set a recording one. With none set, the bridges do nothing.
#pragma once

#include <string>

class Host {
public:
    virtual ~Host() = default;

    // The current host, not owned; nullptr when none is set.
    static Host* current();
    static void setCurrent(Host* host);

    // ---- host activity: browser, dialogs, text field, restart, queries, analytics
    virtual void onLaunchBrowser(const std::string& url) = 0;
    virtual void showMsg(const std::string& text) = 0;
    virtual void showMsgReview(const std::string& title, const std::string& message,
                               const std::string& button1, const std::string& button2,
                               const std::string& button3) = 0;
    // y is measured from the top of the screen (the host's own orientation).
    virtual void initTextField(float x, float y, float width, float height,
                               const std::string& text) = 0;
    virtual void setTextFieldVisible(bool visible) = 0;
    virtual void setTextFieldString(const std::string& text) = 0;
    virtual std::string getTextFieldString() = 0;
    virtual void deleteKeyboard() = 0;
    virtual void restartApp() = 0;
    virtual bool isInstalledApp(const std::string& package) = 0;
    virtual void sendScreen(const std::string& name) = 0;
    virtual void sendEvent(const std::string& category, const std::string& action,
                           const std::string& label) = 0;
    virtual std::string getVerString() = 0;

    // ---- local notifications
    virtual void onInitNotification() = 0;
    virtual void onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                            int id) = 0;
    virtual void onCancelAll(int reason) = 0;

    // ---- sharing
    virtual void onShareFacebook(const std::string& text, const std::string& imagePath) = 0;
    virtual void onShareTwitter(const std::string& text, const std::string& imagePath) = 0;
    virtual void onSaveImageToPhotos(const std::string& imagePath) = 0;

    // ---- icon-ad row and video offer wall
    virtual void onStartIconAdstir(int position, float scale, const std::string& mediaId) = 0;
    virtual void onStopIconAdstir() = 0;
    virtual void onStartApppPlay() = 0;

    // ---- banner, icon and interstitial advertising network
    virtual void createNADViewBottom(const std::string& apiKey, const std::string& spotId) = 0;
    virtual void showNADView() = 0;
    virtual void hideNADView() = 0;
    virtual void releaseNADView() = 0;
    virtual void createNADIconLoader(const std::string& apiKey, const std::string& spotId) = 0;
    virtual void createNADIconViewTop(int iconCount) = 0;
    virtual void createNADIconViewBottom(int iconCount) = 0;
    virtual void loadNADIcon() = 0;
    virtual void pauseNADIcon() = 0;
    virtual void resumeNADIcon() = 0;
    virtual void showNADIconViewTop() = 0;
    virtual void hideNADIconViewTop() = 0;
    virtual void showNADIconViewBottom() = 0;
    virtual void hideNADIconViewBottom() = 0;
    virtual void releaseNADIcon() = 0;
    virtual void createNADInterstitial(const std::string& apiKey, const std::string& spotId) = 0;
    virtual void showNADInterstitialView() = 0;
    virtual void dismissNADInterstitialView() = 0;

    // ---- video-ad service; its answers come back through ApppPlayVideoAdSDKPlugin
    virtual void initVideoAd(const std::string& activityClassName, const std::string& appKey,
                             const std::string& secondAppKey) = 0;
    virtual void prepareVideoAd() = 0;
    virtual void loadVideoTrigger(const std::string& triggerId,
                                  const std::string& secondTriggerId) = 0;
    virtual void onTriggerClick(const std::string& activityClassName, const std::string& text1,
                                const std::string& text2, const std::string& text3,
                                const std::string& text4, const std::string& id1,
                                const std::string& id2) = 0;

    // ---- install measurement
    virtual void sendConversion(const std::string& measurementUrl) = 0;
    virtual void sendStartSession() = 0;
    virtual void sendLtv(const std::string& pointId) = 0;
};
