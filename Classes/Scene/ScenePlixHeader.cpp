// ScenePlix, header and footer: placing them, the star counter and progress bar with the full-bar
// animation and grade-up notice, the yield texts, the sleep indicators, the shop notice and the
// progress-bar shortcut to the shop. Nodes are looked up by name on every refresh.
#include "Classes/Module/GameData.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/ScenePlix.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kFullProgress = 100.0f;
// The room a yield leaves on each side of its frame.
constexpr float kYieldFramePadding = 12.0f;
// The star count's room when the header has no progress bar to measure.
constexpr float kTotalStarWidth = 500.0f;
// How far the header digits' last letter may draw past the end of its advance.
constexpr float kDigitsOverhang = 4.0f;
const engine::Color3B kAllAsleepColor{134, 211, 230};

// Accepting a null root lets callers pass header_.get() before initHeader has run; they get
// nullptr, just as for a missing child.
engine::Node* findBelow(engine::Node* root, const std::string& name) {
    return root ? root->getChildByName("//" + name) : nullptr;
}

// A footer screen button is bright and pressable everywhere except on its own screen.
void markFooterButton(engine::Node* footer, const char* name, bool active, bool pressable) {
    auto* button = footer->getChildByName<engine::ui::Widget>(name);
    if (!button) {
        return;
    }
    button->setBright(active);
    button->setEnabled(active && pressable);
}

} // namespace

void ScenePlix::initHeader(engine::Node* header) {
    if (!header) {
        engine::log("assertion failed: ScenePlix::initHeader given no header");
        return;
    }
    header_ = header;
    header->setAnchorPoint({0.0f, 1.0f});
    header->setPosition(0.0f, engine::Director::getInstance()->getWinSize().height);
    for (const char* icon : {"icon_sleep", "icon_fever_01", "icon_fever_02"}) {
        NodeUtil::setVisible(findBelow(header, icon), false);
    }
}

// Reads tutorialMode_ at the time of the call, so setTutorialMode has to come first; changing the
// mode later does not touch the history button.
void ScenePlix::initFooter(engine::Node* footer, int sceneType) {
    if (!footer) {
        engine::log("assertion failed: ScenePlix::initFooter given no footer");
        return;
    }
    footer_ = footer;
    markFooterButton(footer, "btn_planet", sceneType != kSceneTypeMain, true);
    markFooterButton(footer, "btn_shop", sceneType != kSceneTypeShop, true);
    // The tutorial keeps the history out of reach without greying it out.
    markFooterButton(footer, "btn_history", tutorialMode_ || sceneType != kSceneTypeHistory,
                     !tutorialMode_);
}

void ScenePlix::wireFooter(const FooterButtons& buttons) {
    if (!footer_) {
        return;
    }
    const std::pair<const FooterButton&, const char*> wired[] = {
        {buttons.planet, "//btn_planet"},
        {buttons.shop, "//btn_shop"},
        {buttons.history, "//btn_history"},
        {buttons.wall, "//btn_wall"},
    };
    for (const auto& [button, path] : wired) {
        if (button.id != kNoButton) {
            addButton(button.id, footer_.get(), path, button.handlers);
        }
    }
}

long long ScenePlix::updateHeaderStars() {
    if (!header_) {
        return 0;
    }
    const long long stars = gameData_->getStar();
    if (engine::Node* total = findBelow(header_.get(), "header_text_totalstar")) {
        // The count and its star sit above the progress bar and take no more than its width.
        const engine::Node* const bar = findBelow(header_.get(), "planet_bar");
        const float barWidth = bar ? bar->getContentSize().width : kTotalStarWidth;
        TalUtils::setCountText(total, stars, "", barWidth - total->getPositionX());
        if (engine::Node* group = total->getParent()) {
            // The group is as wide as its children reach, the gap between the star and the
            // count included, and the digits' last letter, which draws a little past its
            // advance, so it centres what it shows.
            float width = 0.0f;
            for (const auto& child : group->getChildren()) {
                width = std::max(width, child->getBoundingBox().getMaxX());
            }
            width += kDigitsOverhang;
            group->setContentSize({width, group->getContentSize().height});
        }
    }

    const long long base = gameData_->getPlanetUnlockedStar(GameData::kGradeStatusNow);
    const long long next = gameData_->getPlanetUnlockedStar(GameData::kGradeStatusNext);
    const long long range = next - base;
    float progress = kFullProgress;
    if (range != 0) {
        // In double: a float share of two star totals near 10^12 comes out a tenth of a percent
        // off, and a bar that reads just under 100 never offers the grade-up.
        const double earned = static_cast<double>(gameData_->getStarTotal() - base);
        progress = static_cast<float>(
            std::min(earned * kFullProgress / static_cast<double>(range), double{kFullProgress}));
    }
    if (auto* bar =
            dynamic_cast<engine::ui::LoadingBar*>(findBelow(header_.get(), "planet_bar_01"))) {
        bar->setPercent(progress);
    }

    if (progress == kFullProgress && !header_->getActionByTag(header_->getTag())) {
        startFullBarAnimation();
        if (!gameData_->isMaxGrade()) {
            if (!gameData_->getTimeToGradeUpFlg()) {
                gameData_->setGradeUpConfirmFlg(1);
            }
            gameData_->setTimeToGradeUpFlg(true);
        }
        setFooterShopNotice();
    }
    return stars;
}

void ScenePlix::startFullBarAnimation() {
    engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline("csb/header.csb");
    if (!timeline) {
        return;
    }
    header_->runAction(timeline);
    timeline->play("planet_bar_full", true);
}

void ScenePlix::updateHeaderTapStars() {
    setYieldText(findBelow(header_.get(), "header_text_tap"), gameData_->getEarnedStarCount(),
                 gameData_->getWord(GameData::kWordPerTap));
}

void ScenePlix::updateHeaderAutoStars() {
    setYieldText(findBelow(header_.get(), "header_text_tap_0"), gameData_->getProductStars(),
                 gameData_->getWord(GameData::kWordPerSecond));
}

// The yields keep to the frames drawn for them, which sit between the fever icons: a frame that
// widened with its text would cover its neighbour and the icons.
void ScenePlix::setYieldText(engine::Node* text, long long count, const std::string& unit) {
    engine::Node* const frame = text ? text->getParent() : nullptr;
    if (!frame) {
        return;
    }
    const engine::Size& size = frame->getContentSize();
    TalUtils::setCountText(text, count, unit, size.width - 2.0f * kYieldFramePadding);
    text->setPositionX(size.width / 2.0f);
}

void ScenePlix::setSleepIcon(bool someoneSleeps) {
    if (header_) {
        NodeUtil::setVisible(findBelow(header_.get(), "icon_sleep"), someoneSleeps);
        setSleepColorWhenAllSleep();
    }
    if (footer_) {
        NodeUtil::setVisible(footer_->getChildByName("icon_noti_01"), someoneSleeps);
        updateSleepCount(someoneSleeps);
    }
}

void ScenePlix::setSleepColorWhenAllSleep() {
    if (engine::Node* text = findBelow(header_.get(), "header_text_tap_0")) {
        text->setColor(gameData_->isCharaSleepAll() ? kAllAsleepColor : engine::Color3B::WHITE);
    }
}

void ScenePlix::updateSleepCount(bool someoneSleeps) {
    if (!footer_) {
        return;
    }
    engine::Node* icon = footer_->getChildByName("icon_noti_sleep");
    engine::Node* count = footer_->getChildByName("icon_noti_sleep_text");
    if (!someoneSleeps) {
        NodeUtil::setVisible(icon, false);
        NodeUtil::setVisible(count, false);
        return;
    }
    std::vector<int> sleepers;
    gameData_->getSleepCharaIdList(sleepers);
    NodeUtil::setVisible(icon, !sleepers.empty());
    NodeUtil::setVisible(count, !sleepers.empty());
    if (!sleepers.empty()) {
        NodeUtil::setText(count, std::to_string(sleepers.size()));
    }
}

void ScenePlix::setFooterShopNotice() {
    if (!footer_) {
        return;
    }
    const bool badgeToSee = !tutorialMode_ && gameData_->hasUnconfirmedBadge;
    NodeUtil::setVisible(footer_->getChildByName("icon_noti_02"),
                         badgeToSee || gameData_->getGradeUpConfirmFlg() == 1);
}

void ScenePlix::armProgressBarShortcut() {
    auto* bar = dynamic_cast<engine::ui::Widget*>(findBelow(header_.get(), "planet_bar"));
    if (!bar) {
        return;
    }
    // The touch phase is dropped, so onProgressBarTouched runs for every event the bar reports,
    // the first contact included.
    bar->addTouchEventListener([this](engine::Ref*, TouchPhase) { onProgressBarTouched(); });
}

void ScenePlix::onProgressBarTouched() {
    auto* bar = dynamic_cast<engine::ui::LoadingBar*>(findBelow(header_.get(), "planet_bar_01"));
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    const bool inShop = running && running->getChildByName("//shop_scene");
    if (bar && bar->getPercent() == kFullProgress && !inShop && canMoveToOtherScene()) {
        moveScene(kSceneTypeShop);
        sound_->playEffect(scene_names::sound::kButton);
    }
}
