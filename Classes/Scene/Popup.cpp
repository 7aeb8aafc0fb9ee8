// Popup: loading and scaling the layout, the animations played from fresh timelines, the
// small-screen placements and the screenshot for sharing.
#include "Classes/Scene/Popup.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/TalUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kSmallScreenCentreY = 900.0f;
constexpr float kSmallScreenBottomY = -30.0f;

} // namespace

Popup::Popup() : gameData_(GameData::getInstance()) {
}

Popup::~Popup() = default;

engine::Node* Popup::getCsb() {
    return csb_.get();
}

// Returns true even when the layout did not load, so the result says nothing about success;
// callers test getCsb() as PopupShareAlert::create does. The path is kept because playAnimation
// builds its timelines from it.
bool Popup::init(const std::string& layoutPath) {
    layoutPath_ = layoutPath;
    csb_ = LayoutUtil::loadScaled(layoutPath);
    return true;
}

void Popup::attachTexture(const std::string& imagePath) {
    if (!csb_) {
        return;
    }
    // A missing child, or one of another type, fails both casts and is left alone.
    engine::Node* sample = csb_->getChildByName("chara_sample");
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(sample)) {
        image->loadTexture(imagePath);
    } else if (auto* sprite = dynamic_cast<engine::Sprite*>(sample)) {
        sprite->setTexture(imagePath);
    }
}

std::string Popup::screenshotPath() {
    return engine::FileUtils::getInstance().getWritablePath() + kScreenshotFile;
}

void Popup::captureScreen(Callback onCaptured) {
    // Every capture writes to the same path, so a cached texture of the earlier picture would
    // otherwise be shown in place of the new one. The cache key is the full path, while the
    // capture takes the bare file name.
    engine::TextureCache::getInstance().removeTextureForKey(screenshotPath());
    engine::captureScreen(
        [onCaptured = std::move(onCaptured)](bool succeeded, const std::string&) {
            if (!succeeded) {
                CommonNativeBridge::showMsgBox(
                    GameData::getInstance()->getWord(GameData::kWordCaptureFailed), nullptr);
                return;
            }
            if (onCaptured) {
                onCaptured();
            }
        },
        kScreenshotFile);
}

void Popup::centreOnScreen() {
    if (!csb_) {
        return;
    }
    const engine::Size& screen = engine::Director::getInstance()->getWinSize();
    csb_->setAnchorPoint({0.5f, 0.5f});
    csb_->setPosition(screen.width / 2, screen.height / 2);
}

// Does nothing until a subclass has called setCenteringNodeName. It moves that one child
// vertically and leaves the layout where it is, unlike putPopupOnBottomIconsWhenSmallScreen, which
// moves the whole layout.
void Popup::centerPopupWhenSmallScreen() {
    if (!csb_ || centeringNodeName_.empty() || !TalUtils::isSmallScreen()) {
        return;
    }
    if (engine::Node* centred = csb_->getChildByName(centeringNodeName_)) {
        centred->setPositionY(kSmallScreenCentreY);
    }
}

void Popup::putPopupOnBottomIconsWhenSmallScreen() {
    if (csb_ && TalUtils::isSmallScreen()) {
        csb_->setPositionY(kSmallScreenBottomY);
    }
}

bool Popup::playAnimation(const std::string& animationName, Callback onLastFrame) {
    return LayoutUtil::playAnimationOnce(csb_.get(), layoutPath_, animationName,
                                         std::move(onLastFrame));
}

// Without a root it returns at once and onHidden is not called.
void Popup::hideAfterAnimation(const std::string& animationName, Callback onHidden) {
    if (!csb_) {
        return;
    }
    engine::Node* const layout = csb_.get();
    auto hideLayout = [layout, onHidden = std::move(onHidden)] {
        layout->setVisible(false);
        if (onHidden) {
            onHidden();
        }
    };
    // The closure is passed as a copy and not moved, because it is still needed here when the
    // animation cannot be played. Each path then hides the layout and calls onHidden once.
    if (!playAnimation(animationName, hideLayout)) {
        hideLayout();
    }
}
