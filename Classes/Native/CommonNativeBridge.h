// CommonNativeBridge: the game's requests to the host activity (browser, message and review
// dialogs, the native text field, restart, installed-application and version queries,
// analytics). Static operations over Host::current(); with no host they do nothing.
#pragma once

#include <functional>
#include <string>

class CommonNativeBridge {
public:
    using MsgBoxCallback = std::function<void()>;
    using ReviewCallback = std::function<void(int index)>;

    static void launchBrowser(const std::string& url);

    // One-button message box; onClosed runs once when the host reports it closed. A newer call
    // replaces a pending callback.
    static void showMsgBox(const std::string& text, MsgBoxCallback onClosed);
    // Three-button review dialog; onChoice runs once with the chosen button (0, 1 or 2).
    static void showReview(ReviewCallback onChoice, const std::string& title,
                           const std::string& message, const std::string& button1,
                           const std::string& button2, const std::string& button3 = "");

    // The native text field; y is in scene coordinates (from the bottom) and is flipped for
    // the host.
    static void initTextField(float x, float y, float width, float height, const std::string& text);
    static void setTextFieldVisible(bool visible);
    static void setTextFieldString(const std::string& text);
    static std::string getTextFieldString();
    static void deleteKeyboard();

    static void restartApp();
    static bool isInstalledApp(const std::string& package);
    static std::string getAppVersion();

    // Analytics; the event's value is not passed on.
    static void sendScreen(const std::string& name);
    static void sendEvent(const std::string& category, const std::string& action,
                          const std::string& label, int value);

    // Host callbacks, on the main thread.
    static void cbShowMsgBox();
    static void cbReview(int index);

    // Drops the pending message box and review callbacks, so none reaches the next test.
    static void resetForTesting();

private:
    static MsgBoxCallback& pendingMsgBox();
    static ReviewCallback& pendingReview();
};
