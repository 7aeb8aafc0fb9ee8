// PopupShareAlert: the host's text field is placed over the layout's "alert_text" marker, which
// stays hidden; the newest screenshot is loaded afresh each time, its cached image dropped first.
#include "Classes/Scene/PopupShareAlert.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/NendModule.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <cmath>

namespace {

constexpr float kShowDelaySeconds = 0.01f;
constexpr float kScreenshotWidth = 300.0f;
// The confirmation sits half this many design units above the screen's middle.
constexpr float kAlertLift = 163.0f;

// Compares with a tolerance of half a pixel, as heights arrive as floats: 1775.7 counts as 1776,
// while 1775.5 does not.
bool isHeight(float height, float expected) {
    return std::fabs(height - expected) < 0.5f;
}

} // namespace

// Popup::init returns true in either case, so the presence of the root decides whether the layout
// loaded.
PopupShareAlert* PopupShareAlert::create(const std::string& layoutPath) {
    PopupShareAlert* const alert = engine::makeAutoreleased<PopupShareAlert>();
    alert->init(layoutPath);
    if (!alert->getCsb()) {
        engine::log("PopupShareAlert: %s did not load", layoutPath.c_str());
        return nullptr;
    }
    return alert;
}

PopupShareAlert* PopupShareAlert::openOn(engine::Node* screen, int kind, int zOrder,
                                         engine::RefPtr<PopupShareAlert>& holder) {
    // The new confirmation is made before the holder is touched, so a failure here leaves an
    // earlier one on screen and held.
    PopupShareAlert* const alert = create("csb/common_share_alert.csb");
    if (!alert || !screen) {
        return nullptr;
    }
    // The earlier confirmation's buttons call into it, so its layout goes before it does.
    if (holder && holder->getCsb()) {
        holder->getCsb()->removeFromParent();
    }
    holder = alert;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* const layout = alert->getCsb();
    // The lift grows with the layout's scale. On a 1080 by 1920 screen it is 1.125 * 163 =
    // 183.375, which gives y = 1051.6875 before show takes off its placement offset.
    layout->setPosition(win.width / 2.0f, (win.height + win.width / 960.0f * kAlertLift) / 2.0f);
    // The layout joins the screen before it is shown, because show converts the text marker to
    // world coordinates, and those depend on the parents.
    screen->addChild(layout, zOrder);
    alert->showWithFilename(screenshotPath(), kind);
    return alert;
}

std::string PopupShareAlert::shareText() {
    GameData* const gameData = GameData::getInstance();
    return gameData->getWord(GameData::kWordShareText) + " " +
           gameData->getWord(GameData::kWordStorePage) + " " +
           gameData->getWord(GameData::kWordShareTag);
}

// Only the listed heights move the layout; any other height gives 0 and leaves it where the caller
// put it.
float PopupShareAlert::placementOffset(float screenHeight) {
    if (isHeight(screenHeight, 1776.0f) || isHeight(screenHeight, 2392.0f) ||
        isHeight(screenHeight, 1184.0f)) {
        return 156.0f;
    }
    if (isHeight(screenHeight, 1920.0f)) {
        return 187.2f;
    }
    return 0.0f;
}

// The file name is stored first, since show loads the picture from it and send later passes it to
// the host.
void PopupShareAlert::showWithFilename(const std::string& file, int kind) {
    filename_ = file;
    show(csb_.get(), kind);
}

// Shows again for the service used last, which is Twitter if none was chosen yet.
void PopupShareAlert::show() {
    show(csb_.get(), kind_);
}

void PopupShareAlert::show(engine::Node* layout, int kind) {
    if (!layout) {
        return;
    }
    kind_ = kind;
    // Clears the mark left by an earlier close; with it set, send and close would ignore every
    // press.
    closing_ = false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float scale = win.width / 960.0f;
    // Scale and position have to be final before the marker is converted below, or the host's
    // field would be placed for the wrong geometry.
    layout->setScale(scale);
    layout->setVisible(false);
    // The offset is taken from the position the layout has now, so openOn places the layout before
    // it calls showWithFilename.
    layout->setPositionY(layout->getPositionY() - placementOffset(win.height));
    NodeUtil::setText(layout->getChildByName("//alert_title"),
                      kind == kShareTypeTwitter ? "Twitter" : "Facebook");

    if (engine::Node* const marker = layout->getChildByName("//alert_text")) {
        marker->setVisible(false);
        // The host's field covers the marker wherever the layout put it on this screen's shape;
        // a place worked out for one height would leave it over the buttons on another.
        const engine::Size size = marker->getContentSize();
        const engine::Vec2 centre =
            marker->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
        // The centre is already in world coordinates, but the content size is unscaled and has to
        // be multiplied: on a screen 1080 wide, a marker 400 wide gives a field 450 wide.
        CommonNativeBridge::initTextField(centre.x, centre.y, size.width * scale,
                                          size.height * scale, "");
        CommonNativeBridge::setTextFieldString(kind == kShareTypeTwitter ? shareText() : "");
    }

    if (auto* const screenshot =
            dynamic_cast<engine::ui::ImageView*>(layout->getChildByName("//alert_screenshot"))) {
        engine::TextureCache::getInstance().removeTextureForKey(filename_);
        screenshot->loadTexture(filename_);
        const float width = screenshot->getContentSize().width;
        // A picture that did not load may have no width, and the check avoids dividing by zero.
        // Otherwise it is scaled evenly to 300 units across: a width of 1200 gives 0.25.
        if (width > 0.0f) {
            screenshot->setScale(kScreenshotWidth / width);
        }
    }

    for (const char* name : {"//alert_button_send", "//alert_button_cancel"}) {
        auto* const button = dynamic_cast<engine::ui::Widget*>(layout->getChildByName(name));
        if (!button) {
            continue;
        }
        button->setEnabled(true);
        const bool sends = std::string(name) == "//alert_button_send";
        // Send goes before close for two reasons: send does nothing once closing_ is set, and
        // close takes the host's text field away after its text has been read.
        button->addClickEventListener([this, sends](engine::Ref* sender) {
            if (sends) {
                send();
            }
            close(dynamic_cast<engine::Node*>(sender));
        });
    }

    // The layout stays hidden through the short delay and is made visible just before its
    // animation starts. The banner goes at the same moment, and hide brings it back.
    layout->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShowDelaySeconds), engine::CallFunc::create([this, layout] {
            layout->setVisible(true);
            layout->setScale(engine::Director::getInstance()->getWinSize().width / 960.0f);
            NendModule::hideNADView();
            // The host's field is placed once and does not move with the layout, so it appears
            // when the animation has reached its last frame, or at once when there is no
            // animation.
            if (!playAnimation("alert_show",
                               [] { CommonNativeBridge::setTextFieldVisible(true); })) {
                CommonNativeBridge::setTextFieldVisible(true);
            }
        })));
}

void PopupShareAlert::send() {
    if (closing_) {
        return;
    }
    // Reads the text from the host's field and not from shareText(), so the player's edits are
    // included.
    const std::string text = CommonNativeBridge::getTextFieldString();
    if (kind_ == kShareTypeTwitter) {
        ShareNativeBridge::shareTwitterRun(text, filename_);
    } else {
        ShareNativeBridge::shareFacebookRun(text, filename_);
    }
    engine::log("PopupShareAlert: shared to %s",
                kind_ == kShareTypeTwitter ? "Twitter" : "Facebook");
}

// The first press wins: later presses on either button return here, so the sound plays once and
// the hide animation is not started twice.
void PopupShareAlert::close(engine::Node* clicked) {
    if (closing_) {
        return;
    }
    // Set before hide, which can finish within the call when the layout has no "alert_hide"
    // animation.
    closing_ = true;
    hide(nullptr);
    // The button can still be used even if hide has already taken the layout off the screen,
    // because csb_ keeps the layout and its children alive.
    if (auto* const button = dynamic_cast<engine::ui::Widget*>(clicked)) {
        button->setEnabled(false);
    }
    CommonNativeBridge::deleteKeyboard();
    CommonNativeBridge::setTextFieldVisible(false);
    SoundManager::getInstance()->playEffect(scene_names::sound::kButton);
}

void PopupShareAlert::hide(Callback onHidden) {
    if (!csb_) {
        return;
    }
    engine::Node* const layout = csb_.get();
    auto finish = [layout, onHidden = std::move(onHidden)] {
        layout->setVisible(false);
        NendModule::showNADView();
        if (onHidden) {
            // The callback runs while the layout is hidden but still attached to the screen; the
            // removal comes last.
            onHidden();
        }
        // The confirmation is done with: its layout leaves the screen (the step that runs this
        // keeps the layout alive meanwhile); the screen's hold on the pop-up stays until the next.
        layout->removeFromParent();
    };
    // Passed as a copy so that it can still be run here when there is no animation; the banner
    // returns and the layout leaves either way.
    if (!playAnimation("alert_hide", finish)) {
        finish();
    }
}
