// BrowserHost: the host layer in a phone's browser. It keeps what the desktop host draws over the
// game (message box, review dialog, video ads, notices) and its notification schedule, and does
// the rest the browser's way through the page's half of the host (web/shell/vorpel.js): an HTML
// text field over the canvas, so the phone's keyboard opens; sharing through the Web Share API
// with the screenshot, or a download of it; the photo album as a download; notifications through
// the Notification API where the player allowed them, otherwise as a list shown on return.
#pragma once

#include "host/DesktopHost.h"

#include <string>

class BrowserHost : public DesktopHost {
public:
    BrowserHost() = default;
    ~BrowserHost() override;

    // On return, before the schedule is cancelled: the notifications that came due while away and
    // that the browser could not show, as one list.
    void showMissedNotifications();
    // The HTML text field is on the page (the share confirmation is open).
    bool isTextFieldShown() const { return textFieldShown_; }

    // ---- Host: the browser's way
    void initTextField(float x, float y, float width, float height,
                       const std::string& text) override;
    void setTextFieldVisible(bool visible) override;
    void setTextFieldString(const std::string& text) override;
    std::string getTextFieldString() override;
    void deleteKeyboard() override;
    void onRegisterNotificationOnce(float delaySeconds, const std::string& message,
                                    int id) override;
    void onCancelAll(int reason) override;
    void onShareFacebook(const std::string& text, const std::string& imagePath) override;
    void onShareTwitter(const std::string& text, const std::string& imagePath) override;
    void onSaveImageToPhotos(const std::string& imagePath) override;

    // The page's answer to a share: completed (shared or downloaded) or not.
    void shareFinished(bool completed);

private:
    void share(const std::string& serviceName, const std::string& text,
               const std::string& imagePath);

    std::string sharingTo_;
    bool textFieldShown_ = false;
};
