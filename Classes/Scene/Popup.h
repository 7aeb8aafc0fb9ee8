// Popup: the base of every pop-up window. A pop-up owns one layout file, scales it to the screen
// width, shows and hides it with that layout's animations (loaded afresh for each), can move itself
// for small screens and can capture the screen for sharing.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

class GameData;

class Popup : public engine::Node {
public:
    using Callback = std::function<void()>;

    virtual engine::Node* getCsb();
    // Loads the layout and scales it by screen width / 960; a layout that does not load leaves the
    // pop-up without a root.
    virtual bool init(const std::string& layoutPath);
    virtual void show() = 0;
    virtual void hide(Callback onHidden) = 0;
    // Sets the image of the root's direct child "chara_sample" (an image view or a sprite).
    virtual void attachTexture(const std::string& imagePath);
    // Writes "screenshot.jpg" to the writable directory and calls onCaptured when it was written;
    // a failure shows a message and calls nothing.
    virtual void captureScreen(Callback onCaptured);

    void centerPopupWhenSmallScreen();
    void putPopupOnBottomIconsWhenSmallScreen();
    const std::string& getLayoutPath() const { return layoutPath_; }

    // The full path of the shared screenshot file.
    static std::string screenshotPath();
    static constexpr const char* kScreenshotFile = "screenshot.jpg";

protected:
    Popup();
    ~Popup() override;

    // Plays `animationName` once on the root from a fresh timeline of the layout file and calls
    // onLastFrame when it reaches its last frame; false when there is no root or no such animation.
    bool playAnimation(const std::string& animationName, Callback onLastFrame);
    // Plays `animationName` once, then hides the root and calls onHidden; without the animation
    // the root is hidden at once. The animation runs on the root, so the root is there at its end.
    void hideAfterAnimation(const std::string& animationName, Callback onHidden);
    void setCenteringNodeName(const std::string& name) { centeringNodeName_ = name; }
    // Anchors the layout at its centre and puts it at the screen's centre.
    void centreOnScreen();

    engine::RefPtr<engine::Node> csb_;
    GameData* gameData_;
    std::string layoutPath_;
    std::string centeringNodeName_;
};
