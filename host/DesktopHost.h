// DesktopHost: the host layer of the Linux desktop build. It does the real thing where a desktop
// has one (version, installed-application list, notification schedule file, browser, restart)
// and a visible stand-in for the rest: the message box, review dialog, text field and video ads
// are drawn over the game by its overlay and answer through the bridges; sharing and the photo
// album write to the outbox folder. Analytics, banner, icon and interstitial ads and measurement
// are logged.
#pragma once

#include "Classes/Native/Host.h"
#include "engine/scene/Director.h"
#include "host/DesktopVideoAds.h"
#include "host/InstalledAppList.h"
#include "host/NotificationStore.h"
#include "host/Outbox.h"
#include "host/overlay/HostOverlay.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class DesktopHost : public Host {
public:
    // The result a finished share reports to ShareNativeBridge::cbShare.
    static constexpr int kShareCompleted = 1;

    // Keeps its files ("installed_apps.txt", "notifications.json", "outbox/") in the engine's
    // writable directory as it is when the host is made.
    DesktopHost();

    // Puts the overlay (fresh, nothing open) over the director's scenes; at start and after
    // every director reset.
    void attachOverlay(engine::Director& director) { overlay_.attach(director); }
    HostOverlay& overlay() { return overlay_; }
    DesktopVideoAds& videoAds() { return videoAds_; }
    const Outbox& outbox() const { return outbox_; }

    // What the application does when the game asks for a restart.
    void setRestartHandler(std::function<void()> onRestart) { onRestart_ = std::move(onRestart); }

    const NotificationStore& notifications() const { return notifications_; }
    // The scheduled notifications whose time has come on the engine's clock.
    std::vector<NotificationStore::Entry> dueNotifications() const;
    // Logs every scheduled notification with its local due time.
    void showScheduledNotifications() const;
    // Logs, once each, the scheduled notifications that have come due, as a phone would show
    // them while the game is away; returns how many it showed.
    int deliverDueNotifications();
    bool isTextFieldVisible() { return overlay_.textField().isVisible(); }

    // ---- Host: what the desktop really does; every other request is logged (keys left out).
    void handle(const Request& request) override;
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
    std::string getVerString() override;
    void onInitNotification() override;
    void onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                    int id) override;
    void onCancelAll(int reason) override;
    void onShareFacebook(const std::string& text, const std::string& imagePath) override;
    void onShareTwitter(const std::string& text, const std::string& imagePath) override;
    void onSaveImageToPhotos(const std::string& imagePath) override;
    void initVideoAd(const std::string& activityClassName, const std::string& appKey,
                     const std::string& secondAppKey) override;
    void prepareVideoAd() override;
    void loadVideoTrigger(const std::string& triggerId,
                          const std::string& secondTriggerId) override;
    void onTriggerClick(const std::string& activityClassName, const std::string& text1,
                        const std::string& text2, const std::string& text3,
                        const std::string& text4, const std::string& id1,
                        const std::string& id2) override;

private:
    void share(const std::string& service, const std::string& serviceName, const std::string& text,
               const std::string& imagePath);

    InstalledAppList installedApps_;
    NotificationStore notifications_;
    Outbox outbox_;
    HostOverlay overlay_;
    DesktopVideoAds videoAds_;
    std::function<void()> onRestart_;
    // The notifications already shown, by id and due time.
    std::set<std::pair<int, std::int64_t>> delivered_;
};
