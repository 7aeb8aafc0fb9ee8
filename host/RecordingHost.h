// RecordingHost: the host for tests. It records every call with its arguments as texts, in
// order, answers the queries as the test has set them, and lets the test fire the callbacks a
// real host would send (closing a dialog, a share result, the video-ad service's answers).
#pragma once

#include "Classes/Native/Host.h"

#include <set>
#include <string>
#include <vector>

class RecordingHost : public Host {
public:
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call& other) const = default;
    };

    // Becomes the current host while it lives; the previous one is restored when it goes.
    RecordingHost();
    ~RecordingHost() override;
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    // ---- what was called
    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callNames() const;
    std::vector<Call> callsNamed(const std::string& name) const;
    void clear() { calls_.clear(); }

    // ---- answers to queries
    void setAppVersion(const std::string& version) { appVersion_ = version; }
    void setInstalledPackages(const std::set<std::string>& packages) { installed_ = packages; }
    // What the user has typed into the text field.
    void typeIntoTextField(const std::string& text) { textFieldContents_ = text; }

    // ---- callbacks a host sends back
    void closeMessageBox();
    void chooseReviewButton(int index);
    void finishShare(int result);
    void answerVideoInit(bool success, const std::string& failureMessage = "");
    void answerVideoPrepare(bool success, const std::string& failureMessage = "");
    void answerVideoTrigger(bool ready);
    void answerVideoWatched(bool completed, const std::string& errorMessage = "");
    void answerEndCard(bool closed);

    // ---- Host
    void onLaunchBrowser(const std::string& url) override;
    void showMsg(const std::string& text) override;
    void showMsgReview(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2,
                       const std::string& button3) override;
    void initTextField(float x, float y, float width, float height,
                       const std::string& text) override;
    void setTextFieldVisible(bool visible) override;
    void setTextFieldString(const std::string& text) override;
    std::string getTextFieldString() override;
    void deleteKeyboard() override;
    void restartApp() override;
    bool isInstalledApp(const std::string& package) override;
    void sendScreen(const std::string& name) override;
    void sendEvent(const std::string& category, const std::string& action,
                   const std::string& label) override;
    std::string getVerString() override;
    void onInitNotification() override;
    void onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                    int id) override;
    void onCancelAll(int reason) override;
    void onShareFacebook(const std::string& text, const std::string& imagePath) override;
    void onShareTwitter(const std::string& text, const std::string& imagePath) override;
    void onSaveImageToPhotos(const std::string& imagePath) override;
    void onStartIconAdstir(int position, float scale, const std::string& mediaId) override;
    void onStopIconAdstir() override;
    void onStartApppPlay() override;
    void createNADViewBottom(const std::string& apiKey, const std::string& spotId) override;
    void showNADView() override;
    void hideNADView() override;
    void releaseNADView() override;
    void createNADIconLoader(const std::string& apiKey, const std::string& spotId) override;
    void createNADIconViewTop(int iconCount) override;
    void createNADIconViewBottom(int iconCount) override;
    void loadNADIcon() override;
    void pauseNADIcon() override;
    void resumeNADIcon() override;
    void showNADIconViewTop() override;
    void hideNADIconViewTop() override;
    void showNADIconViewBottom() override;
    void hideNADIconViewBottom() override;
    void releaseNADIcon() override;
    void createNADInterstitial(const std::string& apiKey, const std::string& spotId) override;
    void showNADInterstitialView() override;
    void dismissNADInterstitialView() override;
    void initVideoAd(const std::string& activityClassName, const std::string& appKey,
                     const std::string& secondAppKey) override;
    void prepareVideoAd() override;
    void loadVideoTrigger(const std::string& triggerId,
                          const std::string& secondTriggerId) override;
    void onTriggerClick(const std::string& activityClassName, const std::string& text1,
                        const std::string& text2, const std::string& text3,
                        const std::string& text4, const std::string& id1,
                        const std::string& id2) override;
    void sendConversion(const std::string& measurementUrl) override;
    void sendStartSession() override;
    void sendLtv(const std::string& pointId) override;

private:
    void record(const std::string& name, std::vector<std::string> args = {});

    Host* previous_ = nullptr;
    std::vector<Call> calls_;
    std::string appVersion_;
    std::set<std::string> installed_;
    std::string textFieldContents_;
};
