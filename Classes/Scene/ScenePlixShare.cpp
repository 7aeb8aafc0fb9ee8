// ScenePlix, sharing: every camera press builds a fresh share pop-up, re-targets the share buttons
// to it and shows it for a screenshot taken here or by the caller; the network buttons hand the
// share text and the screenshot to the host.
#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/ShareNativeBridge.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/ScenePlix.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/ButtonPlix.h"
#include "Classes/UI/SoundManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kSharePopupZOrder = 100;

} // namespace

std::string ScenePlix::screenshotPath() {
    return Popup::screenshotPath();
}

std::string ScenePlix::shareText() const {
    return gameData_->getWord(GameData::kWordShareText) +
           gameData_->getWord(GameData::kWordStorePage) +
           gameData_->getWord(GameData::kWordShareTag);
}

void ScenePlix::initSharePopup() {
    // The pop-up of an earlier press is taken off the screen: only the newest one is used.
    if (sharePopup_ && sharePopup_->getCsb()) {
        sharePopup_->getCsb()->removeFromParent();
    }
    sharePopup_ = SharePopup::create("csb/share_popup.csb");
    engine::Node* layout = sharePopup_ ? sharePopup_->getCsb() : nullptr;
    if (!layout) {
        return;
    }
    layout->setVisible(false);
    addBtnDefaultInfo(kBtnShareClose, layout, "//popup_btn_close_0");
    addBtnDefaultInfo(kBtnShareTwitter, layout, "//btn_twitter");
    addBtnDefaultInfo(kBtnShareFacebook, layout, "//btn_facebook");
    addBtnDefaultInfo(kBtnShareSave, layout, "//popup_btn_save");
    registSharePopupBtn();
    addChild(layout, kSharePopupZOrder);
    attachShareBtn(kBtnShareFacebook, kBtnShareTwitter);
    if (tutorialMode_) {
        sharePopup_->setFeverVisible(false);
    }
}

void ScenePlix::registSharePopupBtn() {
    attachButtonHandlers(kBtnShareClose, {handler(&ScenePlix::pushCameraClose)});
    attachButtonHandlers(kBtnShareSave, {handler(&ScenePlix::pushCameraDevice)});
}

void ScenePlix::attachShareBtn(int facebookButtonId, int twitterButtonId) {
    attachButtonHandlers(facebookButtonId, {handler(&ScenePlix::pushShareFB)});
    attachButtonHandlers(twitterButtonId, {handler(&ScenePlix::pushShareTW)});
}

void ScenePlix::pushCamera(engine::Ref*, TouchPhase) {
    initSharePopup();
    if (!sharePopup_) {
        return;
    }
    sharePopup_->setNeedCaptureFlg(true);
    sound_->playEffect(scene_names::sound::kCamera);
    hideNendIconTop();
    engine::TextureCache::getInstance().removeTextureForKey(screenshotPath());
    // The pop-up is held by the capture, so a later camera press cannot pull it from under it.
    engine::RefPtr<SharePopup> popup = sharePopup_;
    engine::captureScreen(
        [popup](bool succeeded, const std::string&) {
            if (!succeeded) {
                CommonNativeBridge::showMsgBox(
                    GameData::getInstance()->getWord(GameData::kWordCaptureFailed), nullptr);
                return;
            }
            popup->show();
        },
        Popup::kScreenshotFile);
}

void ScenePlix::pushCamera(engine::Ref*, TouchPhase, bool needCapture, bool fever) {
    initSharePopup();
    if (!sharePopup_) {
        return;
    }
    sharePopup_->setNeedCaptureFlg(needCapture);
    sharePopup_->setShareFeverFlg(fever);
    sound_->playEffect(scene_names::sound::kCamera);
    sharePopup_->show();
    hideNendIconTop();
}

void ScenePlix::pushShareFB(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    shareType_ = kShareTypeFacebook;
    requestShareResult();
    ShareNativeBridge::shareFacebook(shareText(), screenshotPath(),
                                     [](const std::string& text) { showSharePopup(text); });
}

void ScenePlix::pushShareTW(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    shareType_ = kShareTypeTwitter;
    requestShareResult();
    ShareNativeBridge::shareTwitter(shareText(), screenshotPath(),
                                    [](const std::string& text) { showSharePopup(text); });
}

void ScenePlix::requestShareResult() {
    // An ordinary share drops the callback of an earlier fever share whose result never came, so
    // this share's result grants no fever.
    if (!sharePopup_ || !sharePopup_->getShareFeverFlg()) {
        ShareNativeBridge::setCallFunc({});
        return;
    }
    // The result may come after the screen has been left; the callback keeps the screen alive
    // until then.
    engine::RefPtr<ScenePlix> self(this);
    ShareNativeBridge::setCallFunc([self](int result) { self->cbShare(result); });
}

void ScenePlix::showSharePopup(const std::string& text) {
    CommonNativeBridge::setTextFieldVisible(true);
    CommonNativeBridge::setTextFieldString(text);
}

void ScenePlix::closeSharePopup() {
    shareType_ = kShareTypeNone;
    CommonNativeBridge::setTextFieldVisible(false);
    CommonNativeBridge::setTextFieldString("");
}

void ScenePlix::pushCameraClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (sharePopup_) {
        sharePopup_->hide(nullptr);
    }
    showNendIconTop();
    dispatchTutorialEvent(scene_names::tutorial_event::kCharaSharePopupClose);
}

void ScenePlix::pushCameraDevice(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    ShareNativeBridge::saveImageToPhotos(screenshotPath());
}
