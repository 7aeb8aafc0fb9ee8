// DesktopHost: answers from the build settings and the writable directory, draws what a phone
// would show through its overlay, and logs one line per request it has no picture for. Ad and
// measurement keys are never logged, only that a request came.
#include "host/DesktopHost.h"

#include "BuildSettings.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "host/BrowserLauncher.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace {

// Joins without a separator, so the writable path has to end with one.
std::string writableFile(const char* name) {
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

std::string localTimeText(std::int64_t secondsSinceEpoch) {
    const std::tm local = engine::Clock::localTime(secondsSinceEpoch);
    // The format yields 19 characters for a four-digit year, plus the terminating zero, so 32
    // bytes leave room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

// The part of a path below the writable directory, which is what the player looks for.
std::string shownPath(const std::string& path) {
    const std::string& root = engine::FileUtils::getInstance().getWritablePath();
    // A path outside the writable directory is shown whole.
    return path.starts_with(root) ? path.substr(root.size()) : path;
}

} // namespace

// The writable path is read here to build the three stores, so it must be set before the host is
// constructed.
DesktopHost::DesktopHost()
    : installedApps_(writableFile("installed_apps.txt")),
      notifications_(writableFile("notifications.json")),
      outbox_(engine::FileUtils::getInstance().getWritablePath()) {
}

std::vector<NotificationStore::Entry> DesktopHost::dueNotifications() const {
    return notifications_.dueAt(engine::Clock::now());
}

// Lists the whole store, whether due or not, and leaves delivered_ alone, so calling it does not
// affect what deliverDueNotifications shows later.
void DesktopHost::showScheduledNotifications() const {
    const std::vector<NotificationStore::Entry>& entries = notifications_.entries();
    engine::logNotice("DesktopHost: %zu notification(s) scheduled", entries.size());
    for (const NotificationStore::Entry& entry : entries) {
        engine::logNotice("DesktopHost:   #%d at %s: %s", entry.id,
                          localTimeText(entry.dueAt).c_str(), entry.message.c_str());
    }
}

// Can be called repeatedly: each due notification is logged once, and the result counts only those
// new in this call, so 0 means nothing fresh was due.
int DesktopHost::deliverDueNotifications() {
    int shown = 0;
    for (const NotificationStore::Entry& entry : dueNotifications()) {
        // The key is the id together with the due time. Notification 3 due at 100 is shown once
        // however often this runs, but if it is registered again for 200 the pair is new and it is
        // shown again.
        if (delivered_.insert({entry.id, entry.dueAt}).second) {
            engine::logNotice("DesktopHost: notification #%d (%s): %s", entry.id,
                              localTimeText(entry.dueAt).c_str(), entry.message.c_str());
            ++shown;
        }
    }
    return shown;
}

// The fallback for requests the desktop has no picture for: it only writes the call to the log.
void DesktopHost::handle(const Request& request) {
    std::string arguments;
    for (std::size_t index = 0; index < request.args.size(); ++index) {
        arguments += index == 0 ? "" : ", ";
        // Secret arguments are marked by position. With arguments a and b and index 1 marked, the
        // line reads name(a, (key)), so the argument count stays visible while the value does not.
        // A request that carries a key must list its index in secretArgs.
        arguments += request.secretArgs.count(index) > 0 ? "(key)" : request.args[index];
    }
    engine::log("DesktopHost: %s(%s)", request.name.c_str(), arguments.c_str());
}

void DesktopHost::onLaunchBrowser(const std::string& url) {
    // The result is dropped: the game gets no answer, and a refused address shows up only in the
    // log line written by BrowserLauncher.
    BrowserLauncher::open(url);
}

void DesktopHost::showMsg(const std::string& text) {
    // Smoke-checked log line (30-boot; a problem line for 90-tutorial and window_play.py): keep
    // its words.
    engine::logNotice("DesktopHost: message box \"%s\"", text.c_str());
    // There is a single button, so the index is ignored and closing the box by it reports back
    // through cbShowMsgBox without a value.
    overlay_.messageBox().open("", text, {"OK"}, [](int) { CommonNativeBridge::cbShowMsgBox(); });
}

void DesktopHost::showMsgReview(const std::string& title, const std::string& message,
                                const std::string& button1, const std::string& button2,
                                const std::string& button3) {
    engine::logNotice("DesktopHost: review dialog \"%s\" \"%s\" [%s] [%s] [%s]", title.c_str(),
                      message.c_str(), button1.c_str(), button2.c_str(), button3.c_str());
    // The index goes to cbReview unchanged, so the order of the buttons in this list decides which
    // answer the game receives.
    overlay_.reviewDialog().open(title, message, {button1, button2, button3},
                                 [](int index) { CommonNativeBridge::cbReview(index); });
}

// (x, y) is the centre of the field, y measured down from the top of the host's screen.
void DesktopHost::initTextField(float x, float y, float width, float height,
                                const std::string& text) {
    // The overlay is given y measured upwards, so the value is mirrored in the window height: with
    // a height of 960, a y of 300 becomes 660. The centre stays the centre, so the field's own
    // height plays no part. The log line below keeps the y the game sent.
    const float centreY = engine::Director::getInstance()->getWinSize().height - y;
    engine::log("DesktopHost: text field at (%.0f, %.0f) size %.0f x %.0f", x, y, width, height);
    // The field lies over the game's message box: its text keeps to the game's scale, so it
    // wraps on a small screen as on the design one.
    overlay_.textField().place(x, centreY, width, height,
                               engine::Director::getInstance()->getView().getDesignScale());
    overlay_.textField().setString(text);
}

void DesktopHost::setTextFieldVisible(bool visible) {
    overlay_.textField().setVisible(visible);
}

void DesktopHost::setTextFieldString(const std::string& text) {
    overlay_.textField().setString(text);
}

std::string DesktopHost::getTextFieldString() {
    return overlay_.textField().getString();
}

// Stands in for hiding a phone's keyboard: the field is blurred, and this method itself changes
// neither its text nor its visibility.
void DesktopHost::deleteKeyboard() {
    overlay_.textField().blur();
}

void DesktopHost::restartApp() {
    // The application supplies the handler; without one the request is logged and the game runs
    // on.
    if (onRestart_) {
        onRestart_();
        return;
    }
    engine::log("DesktopHost: restart requested, but the application set no restart handler");
}

// Answers from the list kept in installed_apps.txt in the writable directory, not from the
// programs on the computer.
bool DesktopHost::isInstalledApp(const std::string& package) {
    return installedApps_.contains(package);
}

std::string DesktopHost::getVerString() {
    return build_settings::kAppVersion;
}

// Nothing to set up: the store was already built in the constructor, so notifications can be
// registered whether or not this was called.
void DesktopHost::onInitNotification() {
    engine::log("DesktopHost: notifications kept in %s", notifications_.filePath().c_str());
}

void DesktopHost::onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                             int id) {
    // Negative delays become 0, which makes the notification due at once. Fractions round to the
    // nearest second with halves going up, so 2.5 becomes 3 and 0.4 becomes 0.
    const auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0f, delaySeconds)));
    notifications_.registerOnce(id, message, engine::Clock::now() + delay);
}

void DesktopHost::onCancelAll(int /*reason*/) {
    notifications_.cancelAll();
    // The memory of shown notifications goes with the store. Otherwise one registered afterwards
    // with the same id and due time would be taken for already shown and skipped.
    delivered_.clear();
}

void DesktopHost::onShareFacebook(const std::string& text, const std::string& imagePath) {
    share("facebook", "Facebook", text, imagePath);
}

void DesktopHost::onShareTwitter(const std::string& text, const std::string& imagePath) {
    share("twitter", "Twitter", text, imagePath);
}

void DesktopHost::onSaveImageToPhotos(const std::string& imagePath) {
    // savePhoto yields the path of the saved copy or an empty result; either way the player gets a
    // notice, and nothing is reported back to the game.
    if (const auto saved = outbox_.savePhoto(imagePath)) {
        engine::log("DesktopHost: photo album: saved %s", saved->c_str());
        overlay_.notice().show("Saved to the photo album: " + shownPath(*saved));
        return;
    }
    overlay_.notice().show("The picture could not be saved");
}

// The two key parameters are left unnamed because the desktop has no use for them; only the
// activity name and the current video mode are logged.
void DesktopHost::initVideoAd(const std::string& activityClassName, const std::string& /*appKey*/,
                              const std::string& /*secondAppKey*/) {
    engine::log("DesktopHost: video-ad service started for %s (videos: %s)",
                activityClassName.c_str(), DesktopVideoAds::nameOf(videoAds_.getMode()));
    videoAds_.init();
}

void DesktopHost::prepareVideoAd() {
    engine::log("DesktopHost: video ads prepared");
    videoAds_.prepare();
}

void DesktopHost::loadVideoTrigger(const std::string& triggerId,
                                   const std::string& secondTriggerId) {
    engine::log("DesktopHost: video trigger %s / %s requested", triggerId.c_str(),
                secondTriggerId.c_str());
    videoAds_.loadTrigger(triggerId, secondTriggerId);
}

// The ids reach only the log: play is handed the overlay's player and no id, so what happens next
// depends on the state videoAds_ already holds.
void DesktopHost::onTriggerClick(const std::string& /*activityClassName*/,
                                 const std::string& /*text1*/, const std::string& /*text2*/,
                                 const std::string& /*text3*/, const std::string& /*text4*/,
                                 const std::string& id1, const std::string& id2) {
    engine::log("DesktopHost: video trigger %s / %s clicked", id1.c_str(), id2.c_str());
    videoAds_.play(overlay_.videoPlayer());
}

// Shared by both networks: service is the short name given to the outbox, serviceName the wording
// for the log and the player's notice. The post is written to the outbox under the writable
// directory, and success is reported only once that has worked.
void DesktopHost::share(const std::string& service, const std::string& serviceName,
                        const std::string& text, const std::string& imagePath) {
    const auto written = outbox_.post(service, text, imagePath);
    if (!written) {
        // No result goes back: a share that did not happen must not count as done.
        engine::log("DesktopHost: share to %s failed", serviceName.c_str());
        overlay_.notice().show("Could not post to " + serviceName);
        return;
    }
    engine::log("DesktopHost: share to %s: wrote %s", serviceName.c_str(),
                written->textPath.c_str());
    overlay_.notice().show("Posted to " + serviceName + ": " + shownPath(written->textPath));
    // The result comes later on a phone; here it comes with the next frame.
    engine::MainThreadQueue::getInstance().post(
        [] { ShareNativeBridge::cbShare(kShareCompleted); });
}
