// SharePopup: shows the newest screenshot (its cached image dropped first), the fever balloon and
// the pop-up's out animation.
#include "Classes/Scene/SharePopup.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace {

// The screenshot is shown 384 units wide on the 960-wide design.
constexpr float kCaptureWidth = 384.0f;

} // namespace

SharePopup::SharePopup() {
    setCenteringNodeName("share_popup");
}

SharePopup* SharePopup::create(const std::string& layoutPath) {
    SharePopup* const popup = engine::makeAutoreleased<SharePopup>();
    if (!popup->init(layoutPath)) {
        engine::log("SharePopup::create: the pop-up could not be set up from %s",
                    layoutPath.c_str());
        return nullptr;
    }
    return popup;
}

void SharePopup::show() {
    // The flag must be set with setShareFeverFlg before show(), which reads it here;
    // setFeverVisible checks the layout itself, so it may run ahead of the test below.
    setFeverVisible(shareFever_);
    if (!csb_) {
        return;
    }
    if (auto* capture = csb_->getChildByName<engine::ui::ImageView>("//capture_sample")) {
        // Textures are cached by path and a new screenshot reuses the same path, so without this
        // removal loadTexture could show the previous picture.
        engine::TextureCache::getInstance().removeTextureForKey(screenshotPath());
        capture->loadTexture(screenshotPath());
        // Scales a picture as wide as the window to the target width: on a 960-wide window 384 /
        // 960 gives 0.4.
        capture->setScale(kCaptureWidth / engine::Director::getInstance()->getWinSize().width);
    }
    csb_->setVisible(true);
    centerPopupWhenSmallScreen();
}

void SharePopup::hide(Callback onHidden) {
    hideAfterAnimation("share_popup_out", std::move(onHidden));
}

void SharePopup::setFeverVisible(bool visible) {
    if (!csb_) {
        return;
    }
    // A layout lacking either node is skipped.
    for (const char* name : {"//share_baloon", "//UFO"}) {
        if (engine::Node* node = csb_->getChildByName(name)) {
            node->setVisible(visible);
        }
    }
}
