// Host: the one interface through which every native bridge reaches the host application layer
// and the outside services (advertising, video ads, install measurement). The application sets
// the process-wide current host; tests set a recording one. With none set, the bridges do nothing.
//
// Every operation has a default that describes the call as a Request (its name and its arguments
// as texts) and hands it to handle(). A host overrides the operations it really performs and
// handle() for all the others: the desktop host logs them, the recording host records them. So a
// new operation is declared and given its default here, and every host takes it from there.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

class Host {
public:
    // One call: the operation's name and its arguments as texts (numbers with %g, booleans as
    // true and false). The arguments that are keys (API and app keys) are marked secret, so a host
    // that logs requests can leave them out.
    struct Request {
        Request(std::string operation, std::vector<std::string> arguments = {},
                std::set<std::size_t> secretArguments = {})
            : name(std::move(operation)), args(std::move(arguments)),
              secretArgs(std::move(secretArguments)) {}

        std::string name;
        std::vector<std::string> args;
        std::set<std::size_t> secretArgs;
        bool operator==(const Request& other) const {
            return name == other.name && args == other.args;
        }
    };

    virtual ~Host() = default;

    // The current host, not owned; nullptr when none is set.
    static Host* current();
    static void setCurrent(Host* host);
    // A bridge call's whole body: the operation on the current host, when there is one.
    template <typename... Parameters, typename... Arguments>
    static void call(void (Host::*operation)(Parameters...), Arguments&&... arguments) {
        if (Host* host = current()) {
            (host->*operation)(std::forward<Arguments>(arguments)...);
        }
    }

    // Where the defaults of the operations send their requests; nothing by default.
    virtual void handle(const Request& request);

    // ---- host activity: browser, dialogs, text field, restart, queries, analytics
    virtual void onLaunchBrowser(const std::string& url);
    virtual void showMsg(const std::string& text);
    virtual void showMsgReview(const std::string& title, const std::string& message,
                               const std::string& button1, const std::string& button2,
                               const std::string& button3);
    // y is measured from the top of the screen (the host's own orientation).
    virtual void initTextField(float x, float y, float width, float height,
                               const std::string& text);
    virtual void setTextFieldVisible(bool visible);
    virtual void setTextFieldString(const std::string& text);
    // The queries answer empty (and false) unless a host overrides them.
    virtual std::string getTextFieldString();
    virtual void deleteKeyboard();
    virtual void restartApp();
    virtual bool isInstalledApp(const std::string& package);
    virtual void sendScreen(const std::string& name);
    virtual void sendEvent(const std::string& category, const std::string& action,
                           const std::string& label);
    virtual std::string getVerString();

    // ---- local notifications
    virtual void onInitNotification();
    virtual void onRegisterNotificationOnce(float delaySeconds, const std::string& message, int id);
    virtual void onCancelAll(int reason);

    // ---- sharing
    virtual void onShareFacebook(const std::string& text, const std::string& imagePath);
    virtual void onShareTwitter(const std::string& text, const std::string& imagePath);
    virtual void onSaveImageToPhotos(const std::string& imagePath);

    // ---- icon-ad row and video offer wall
    virtual void onStartIconAdstir(int position, float scale, const std::string& mediaId);
    virtual void onStopIconAdstir();
    virtual void onStartApppPlay();

    // ---- banner, icon and interstitial advertising network
    virtual void createNADViewBottom(const std::string& apiKey, const std::string& spotId);
    virtual void showNADView();
    virtual void hideNADView();
    virtual void releaseNADView();
    virtual void createNADIconLoader(const std::string& apiKey, const std::string& spotId);
    virtual void createNADIconViewTop(int iconCount);
    virtual void createNADIconViewBottom(int iconCount);
    virtual void loadNADIcon();
    virtual void pauseNADIcon();
    virtual void resumeNADIcon();
    virtual void showNADIconViewTop();
    virtual void hideNADIconViewTop();
    virtual void showNADIconViewBottom();
    virtual void hideNADIconViewBottom();
    virtual void releaseNADIcon();
    virtual void createNADInterstitial(const std::string& apiKey, const std::string& spotId);
    virtual void showNADInterstitialView();
    virtual void dismissNADInterstitialView();

    // ---- video-ad service; its answers come back through ApppPlayVideoAdSDKPlugin
    virtual void initVideoAd(const std::string& activityClassName, const std::string& appKey,
                             const std::string& secondAppKey);
    virtual void prepareVideoAd();
    virtual void loadVideoTrigger(const std::string& triggerId, const std::string& secondTriggerId);
    virtual void onTriggerClick(const std::string& activityClassName, const std::string& text1,
                                const std::string& text2, const std::string& text3,
                                const std::string& text4, const std::string& id1,
                                const std::string& id2);

    // ---- install measurement
    virtual void sendConversion(const std::string& measurementUrl);
    virtual void sendStartSession();
    virtual void sendLtv(const std::string& pointId);

    // ---- what the bridges remember about this host
    // An icon-ad row was started and not stopped since (a stop is sent only after a start).
    bool isIconAdShowing() const { return iconAdShowing_; }
    void setIconAdShowing(bool showing) { iconAdShowing_ = showing; }

protected:
    Host() = default;

private:
    bool iconAdShowing_ = false;
};
