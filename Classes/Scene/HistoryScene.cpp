// HistoryScene: building the record, the gallery and the guest cards into the one scroll area,
// telling a tap on the gallery from a drag of the area, and the planet pop-up's flips and share.
#include "Classes/Scene/HistoryScene.h"

#include "Classes/Module/GameData.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/CharaPopup.h"
#include "Classes/Scene/HistoryPlanetPopup.h"
#include "Classes/Scene/PopupShareAlert.h"
#include "Classes/Scene/SceneNames.h"
#include "Classes/Scene/SharePopup.h"
#include "Classes/UI/LayoutUtil.h"
#include "Classes/UI/ListViewPlix.h"
#include "Classes/UI/NodeUtil.h"
#include "Classes/UI/SoundManager.h"
#include "Classes/UI/TalUtils.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr const char* kPlanetPopupLayout = "csb/history_popup_planet.csb";
constexpr float kFlipSeconds = 0.2f;
constexpr float kFlipDistance = 960.0f;
constexpr float kGalleryMargin = 15.0f;
constexpr float kGuestListMargin = 10.0f;
constexpr float kSmallScreenPlanetLift = 30.0f;
constexpr int kHistoryScreenTag = 2;
constexpr int kHeaderZOrder = 3;
constexpr int kFooterZOrder = 4;
// The z orders stack the screen from the back: the scrolling view 1, header 3, footer 4, resident
// pop-up 5, planet pop-up 6. Both pop-ups must stay above the footer to cover its buttons.
constexpr int kViewZOrder = 1;
constexpr int kPlanetPopupZOrder = 6;
constexpr int kCharaPopupZOrder = 5;
constexpr float kSmallScreenCharaY = 900.0f;
// Above the share pop-up (100).
constexpr int kShareAlertZOrder = 101;

} // namespace

engine::Scene* HistoryScene::createScene() {
    return sceneHolding(create(), kHistoryScreenTag, "HistoryScene: the history");
}

HistoryScene* HistoryScene::create() {
    return engine::makeAutoreleased<HistoryScene>();
}

HistoryScene::~HistoryScene() = default;

// The layout is built before updates are scheduled, so the first update finds the record text and
// its fixed tail ready. Production started here is stopped in onExit.
bool HistoryScene::init() {
    if (!ScenePlix::init()) {
        return false;
    }
    initUI();
    scheduleUpdate();
    startProduction();
    return true;
}

void HistoryScene::onEnter() {
    ScenePlix::onEnter();
    hideNendIconTop();
    showNendIconBottom();
    CommonNativeBridge::sendScreen("HistoryScene");
}

void HistoryScene::onExit() {
    ScenePlix::onExit();
    stopProduction();
}

void HistoryScene::update(float deltaSeconds) {
    ScenePlix::update(deltaSeconds);
    updateHistoryText();
}

// The order matters. The header and footer are loaded before their texts and buttons are set, and
// initHistoryView sets view_, in which the gallery, guest and record steps look for their nodes.
// Each of those steps copes with a null view_, so a missing layout still leaves a screen with
// working header and footer.
void HistoryScene::initUI() {
    ScenePlix::initHeader(LayoutUtil::loadLayer(this, "csb/header.csb", kTagHeader, kHeaderZOrder));
    engine::Node* const footer =
        LayoutUtil::loadLayer(this, "csb/footer.csb", kTagFooter, kFooterZOrder);
    ScenePlix::initFooter(footer, kSceneTypeHistory);
    initHistoryView();
    updateHeaderStars();
    updateHeaderTapStars();
    updateHeaderAutoStars();
    wireFooter({
        .planet = {kBtnPlanet, {handler(&HistoryScene::pushPlanetBtn)}},
        .shop = {kBtnShop, {handler(&HistoryScene::pushShopBtn)}},
        .wall = {kBtnWall, {handler(&ScenePlix::pushWallOpen)}},
    });
    initPlanetGallery();
    initCharaScroll();
    initHistoryText();
    setSleepIcon(gameData_->isCharaSleep());
    setFooterShopNotice();
}

void HistoryScene::initHistoryView() {
    engine::Node* const view = engine::LayoutLoader::createNode("csb/history_view.csb");
    if (!view) {
        engine::log("HistoryScene: csb/history_view.csb did not load");
        return;
    }
    view_ = view;
    view->setTag(kTagHistoryView);
    view->setScale(engine::Director::getInstance()->getView().getDesignScale());
    // Anchored by its top left corner and placed at the window's height, the view hangs from the
    // top edge, so any difference in screen height shows at the bottom, where keepAboveFooter
    // adjusts the scroll area.
    view->setAnchorPoint({0.0f, 1.0f});
    view->setPosition(0.0f, engine::Director::getInstance()->getWinSize().height);
    LayoutUtil::keepAboveFooter(view->getChildByName("scroll_all"),
                                engine::Director::getInstance()->getWinSize().height,
                                view->getScale());
    addChild(view, kViewZOrder);
}

void HistoryScene::initPlanetGallery() {
    auto* const scrollAll =
        view_ ? dynamic_cast<engine::ui::ScrollView*>(view_->getChildByName("scroll_all"))
              : nullptr;
    auto* const gallery =
        scrollAll
            ? dynamic_cast<engine::ui::ListView*>(scrollAll->getChildByName("//scroll_area_02"))
            : nullptr;
    if (!gallery) {
        engine::log("HistoryScene: csb/history_view.csb has no gallery \"scroll_area_02\"");
        return;
    }
    gallery->setItemsMargin(kGalleryMargin);
    // The gallery is laid out at its full length inside the screen's scroll area, which scrolls
    // and takes the touches for it.
    gallery->setTouchEnabled(false);
    float height = 0.0f;
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    // Grades count from 1 and list items from 0. The buttons are pushed in ascending grade because
    // the touch code reads an item's index plus one as its grade: the third button, index 2, opens
    // grade 3.
    for (int g = 1; g <= grade; ++g) {
        engine::Node* const loaded = engine::LayoutLoader::createNode("csb/history_btn_planet.csb");
        auto* const button =
            loaded ? dynamic_cast<engine::ui::Widget*>(loaded->getChildByName("history_btn_planet"))
                   : nullptr;
        if (!button) {
            continue;
        }
        // removeFromParent drops the loaded layout's hold on the button, which could destroy it
        // before the gallery takes it. This reference keeps it alive across the move.
        const engine::RefPtr<engine::ui::Widget> keep(button);
        button->removeFromParent();
        // The button must not take touches either; a tap on it is worked out from the finger's
        // position in onTouchPlanetList.
        button->setTouchEnabled(false);
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(
                button->getChildByName("//history_planet_sample"))) {
            image->loadTexture(gameData_->getPlanetBtnImage(g));
        }
        NodeUtil::setText(button->getChildByName("//planet_grade"), gameData_->getPlanetName(g));
        gallery->pushBackCustomItem(button);
        height += button->getContentSize().height + kGalleryMargin;
    }
    // The gallery grows to hold every planet; what lies above it moves up with it and the guests
    // below keep their place, so the area's top still shows the record.
    const float grown = std::max(0.0f, height - kGalleryMargin - gallery->getContentSize().height);
    gallery->setContentSize(
        {gallery->getContentSize().width, gallery->getContentSize().height + grown});
    const engine::Size inner = scrollAll->getInnerContainerSize();
    scrollAll->setInnerContainerSize({inner.width, inner.height + grown});
    for (const char* name : {"record", "planet"}) {
        if (engine::Node* const node = scrollAll->getChildByName("//" + std::string(name))) {
            node->setPositionY(node->getPositionY() + grown);
        }
    }
    gallery->addEventListener([this](engine::Ref* sender, engine::ui::ListView::EventType type) {
        onTouchPlanetBtnList(sender, static_cast<int>(type));
    });
    // The jump comes after the inner container has its new height, since the top position depends
    // on that height.
    scrollAll->jumpToTop();
}

void HistoryScene::onTouchPlanetBtnList(engine::Ref* sender, int eventType) {
    auto* const gallery = dynamic_cast<engine::ui::ListView*>(sender);
    if (gallery &&
        eventType == static_cast<int>(engine::ui::ListView::EventType::ON_SELECTED_ITEM_START)) {
        // Stored as a grade, so 0 is free to mean that no planet is selected.
        selectedPlanet_ = static_cast<int>(gallery->getCurSelectedIndex()) + 1;
    }
}

void HistoryScene::initCharaScroll() {
    auto* const scrollAll =
        view_ ? dynamic_cast<engine::ui::ScrollView*>(view_->getChildByName("scroll_all"))
              : nullptr;
    if (!scrollAll) {
        return;
    }
    // The touch listener goes on before the guest layout is loaded, so the planets can still be
    // tapped when that layout is missing or there are no guests.
    scrollAll->addTouchEventListener(
        [this](engine::Ref* sender, TouchPhase phase) { onTouchPlanetList(sender, phase); });
    engine::Node* const guests = engine::LayoutLoader::createNode("csb/history_guest.csb");
    if (!guests) {
        engine::log("HistoryScene: csb/history_guest.csb did not load");
        return;
    }
    guests->setTag(kTagGuest);
    guests->setAnchorPoint({0.0f, 0.0f});
    // The guests sit at the bottom left of the scroll area, where the gallery's growth, which goes
    // upwards, does not reach them.
    guests->setPosition(0.0f, 0.0f);
    scrollAll->addChild(guests);
    const std::vector<int> ids = gameData_->getCharaListFromGuest();
    // The empty notice shows just when there are no guests. In that case guestList_ is never made,
    // which is why onTouchesCharaList checks it.
    NodeUtil::setVisible(guests, "//guest_empty", ids.empty());
    if (ids.empty()) {
        return;
    }
    auto* const templateList =
        dynamic_cast<engine::ui::ListView*>(guests->getChildByName("//scroll_area"));
    if (!templateList) {
        return;
    }
    guestList_ = ListViewPlix::create(templateList, kGuestListMargin);
    for (const int id : ids) {
        Chara* const chara = Chara::create(id, nullptr);
        if (!chara) {
            continue;
        }
        // charas_ holds the residents for as long as the screen needs them: makeCharaPopup takes a
        // pop-up copy from them and flipChara walks them to find the neighbours. A resident that
        // could not be created gets no card and no pop-up.
        charas_.emplace_back(chara);
        chara->startWalkAnimation();
        chara->openContents(false);
        guestList_->addItem(chara->getContents(), true);
    }
    guestList_->setInfinityLoop(true);
    // The guest list hears a touch on its cards before the area around it does; such a touch is
    // the guests', never a planet's.
    guestList_->addTouchEventListener([this](engine::Ref*, TouchPhase phase) {
        if (phase == TouchPhase::BEGAN) {
            touchOnGuests_ = true;
        }
    });
    guestList_->addEventListener([this](engine::Ref* sender, engine::ui::ListView::EventType type) {
        onTouchesCharaList(sender, static_cast<int>(type));
    });
}

// Acts only when a selection ends. The selected item is searched for its card, and an item without
// one is ignored.
void HistoryScene::onTouchesCharaList(engine::Ref*, int eventType) {
    if (eventType != static_cast<int>(engine::ui::ListView::EventType::ON_SELECTED_ITEM_END) ||
        !guestList_) {
        return;
    }
    const engine::ui::Widget* const item = guestList_->getItem(guestList_->getCurSelectedIndex());
    const engine::Node* const card = item ? item->getChildByName("//alien_contents") : nullptr;
    if (!card) {
        return;
    }
    // A card's tag is the base plus the resident's id, so taking the base off gives the id: a tag
    // of base + 7 is resident 7. The list index would not do, because residents that failed to
    // load are left out of the list.
    const int charaId = card->getTag() - Chara::kContentsTagBase;
    // The list is handed the opening as a callback instead of the pop-up being opened here. The id
    // is captured by value, so a later selection cannot change which resident this callback opens.
    guestList_->setShowPopupCb([this, charaId] { openCharaPopup(charaId); });
}

// Builds a filled pop-up with its four buttons wired, but leaves adding the layout to the screen
// to the caller, since opening and flipping place it differently. It returns nullptr for an id
// that has no resident in charas_.
CharaPopup* HistoryScene::makeCharaPopup(int charaId) {
    const auto found = std::find_if(charas_.begin(), charas_.end(), [charaId](const auto& chara) {
        return chara->getCharaID() == charaId;
    });
    if (found == charas_.end()) {
        return nullptr;
    }
    CharaPopup* const popup = CharaPopup::create(CharaPopup::kLayoutFile);
    if (!popup) {
        return nullptr;
    }
    engine::Node* const layout = popup->getCsb();
    addButton(kBtnCharaClose, layout, "//popup_btn_close_0",
              {handler(&HistoryScene::pushCharaClose)});
    addButton(kBtnCharaShare, layout, "//btn_share", {handler(&HistoryScene::pushCharaShare)});
    addButton(kBtnCharaLeft, layout, "//scroll_left", {handler(&HistoryScene::pushCharaLeft)});
    addButton(kBtnCharaRight, layout, "//scroll_right", {handler(&HistoryScene::pushCharaRight)});
    popup->initUI((*found)->getPopupCsb(), charaId);
    // This replaces the previous resident pop-up in the map, so a caller that still needs the old
    // one must take hold of it first, as movePopup does. It is the last step, so a failure above
    // leaves the map as it was.
    popups_[scene_names::popup_key::kChara] = popup;
    return popup;
}

void HistoryScene::openCharaPopup(int charaId) {
    // A closed pop-up stays in popups_ with its layout merely hidden. The old layout is detached
    // before makeCharaPopup overwrites the entry, as afterwards it could no longer be reached from
    // here and would stay on the screen.
    if (CharaPopup* const shown = getCharaPopup()) {
        if (shown->getCsb()) {
            shown->getCsb()->removeFromParent();
        }
    }
    CharaPopup* const popup = makeCharaPopup(charaId);
    if (!popup) {
        return;
    }
    // Hidden until show() makes it visible together with the entrance animation.
    popup->getCsb()->setVisible(false);
    addChild(popup->getCsb(), kCharaPopupZOrder);
    sound_->playEffect(scene_names::sound::kButton);
    popup->show();
}

// Picks the neighbour by id, whatever the order of the list, and wraps at the ends. With guests 3,
// 5 and 9 open and 5 shown, left gives 3 and right gives 9; from 3, left wraps to 9, and from 9,
// right wraps to 3. The answer is 0 when no other guest is open, so ids must be above 0.
int HistoryScene::flipTarget(const std::vector<int>& openGuests, int shown, bool left) {
    int below = 0;
    int above = 0;
    int lowest = 0;
    int highest = 0;
    for (const int id : openGuests) {
        if (id == shown) {
            continue;
        }
        // Going left, this keeps the largest id below the shown one. Going right, the value serves
        // only as a sign that some lower id exists, which allows the wrap.
        if (id < shown && (left ? id > below : (below == 0 || id < below))) {
            below = id;
        }
        // The mirror case: going right, this keeps the smallest id above the shown one, and going
        // left it only tells that a higher id exists.
        if (id > shown && (left ? id > above : (above == 0 || id < above))) {
            above = id;
        }
        lowest = lowest == 0 ? id : std::min(lowest, id);
        highest = std::max(highest, id);
    }
    if (left) {
        return below != 0 ? below : (above != 0 ? highest : 0);
    }
    return above != 0 ? above : (below != 0 ? lowest : 0);
}

void HistoryScene::flipChara(bool left) {
    sound_->playEffect(scene_names::sound::kButton);
    const CharaPopup* const popup = getCharaPopup();
    // A press during a running slide does nothing more than play the sound. A second slide would
    // start from panels that are still moving.
    if (!popup || flipping_) {
        return;
    }
    std::vector<int> open;
    for (const auto& chara : charas_) {
        // Residents that are not open are passed over, so the arrows lead only to open ones.
        if (chara->getIsOpen()) {
            open.push_back(chara->getCharaID());
        }
    }
    const int target = flipTarget(open, popup->getCharaID(), left);
    if (target != 0) {
        movePopup(left ? kPopupMoveLeft : kPopupMoveRight, scene_names::popup_key::kChara, target);
    }
}

void HistoryScene::pushCharaLeft(engine::Ref*, TouchPhase) {
    flipChara(true);
}

void HistoryScene::pushCharaRight(engine::Ref*, TouchPhase) {
    flipChara(false);
}

void HistoryScene::pushCharaClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (CharaPopup* const popup = getCharaPopup()) {
        // The pop-up is hidden but stays in popups_; openCharaPopup clears its layout away when
        // the next one opens.
        popup->hide(nullptr);
    }
}

void HistoryScene::pushCharaShare(engine::Ref* sender, TouchPhase phase) {
    sound_->playEffect(scene_names::sound::kButton);
    sharePopup(getCharaPopup(), sender, phase);
}

void HistoryScene::initHistoryText() {
    historyText_ = view_ ? view_->getChildByName("//history_text_02") : nullptr;
    // These three lines are built once and stay as they were when the screen opened.
    // updateHistoryText puts the two running counts in front of them on each update.
    historyTail_ = "\n" + gameData_->getTotalWakeUpCount() + "\n" + gameData_->getFirstPlayDate() +
                   "\n" + gameData_->getCompleteRate();
    updateHistoryText();
}

void HistoryScene::updateHistoryText() {
    if (historyText_) {
        // The record's counts are grouped while the longest line fits the panel, else all
        // shortened.
        const long long stars = gameData_->getStarTotal();
        const long long taps = gameData_->getTapTotal();
        TalUtils::fitText(
            historyText_,
            TalUtils::commaFormat(stars) + "\n" + TalUtils::commaFormat(taps) + historyTail_,
            TalUtils::shortFormat(stars) + "\n" + TalUtils::shortFormat(taps) + historyTail_,
            TalUtils::roomInParent(historyText_, TalUtils::kNumberMargin));
    }
}

// A tap is a touch during which the area stayed nearly still. BEGAN notes the area's position and
// the planet under the finger, MOVED rules the tap out once the area has scrolled too far, and
// ENDED opens the planet if the tap still stands.
void HistoryScene::onTouchPlanetList(engine::Ref* sender, TouchPhase phase) {
    auto* const scrollAll = dynamic_cast<engine::ui::ScrollView*>(sender);
    if (!scrollAll) {
        return;
    }
    switch (phase) {
    case TouchPhase::BEGAN: {
        // The inner container's position is compared, not the finger's, so only real scrolling
        // turns a touch into a drag.
        listTouchStartY_ = scrollAll->getInnerContainerPosition().y;
        listTapAllowed_ = true;
        // The planet under the finger is the one a tap opens.
        selectedPlanet_ = 0;
        // Reads the guest list's mark and clears it in one step, so it counts for this touch only.
        // Leaving here keeps selectedPlanet_ at 0, and ENDED then opens nothing.
        if (std::exchange(touchOnGuests_, false)) {
            break;
        }
        auto* const gallery =
            dynamic_cast<engine::ui::ListView*>(scrollAll->getChildByName("//scroll_area_02"));
        const engine::Vec2 start = scrollAll->getTouchBeganPosition();
        for (std::size_t index = 0; gallery && index < gallery->getItems().size(); ++index) {
            const engine::ui::Widget* const item = gallery->getItems()[index].get();
            // The touch point is converted into the button's own space, so scrolling and the
            // view's scale are already accounted for and the test is a plain comparison with its
            // size. A touch in the margin between two buttons matches neither and leaves the
            // selection at 0.
            const engine::Vec2 local = item->convertToNodeSpace(start);
            const engine::Size& size = item->getContentSize();
            if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
                selectedPlanet_ = static_cast<int>(index) + 1;
            }
        }
        break;
    }
    case TouchPhase::MOVED:
        if (std::fabs(scrollAll->getInnerContainerPosition().y - listTouchStartY_) > kTapSlop) {
            // Once cleared it stays cleared until the touch ends, so dragging away and back again
            // is not a tap.
            listTapAllowed_ = false;
        }
        break;
    case TouchPhase::ENDED:
        // A touch that reaches the area through an open pop-up opens nothing below it.
        if (listTapAllowed_ && selectedPlanet_ > 0 && !isPopupOpen()) {
            sound_->playEffect(scene_names::sound::kButton);
            openPlanetPopup(selectedPlanet_);
        }
        listTapAllowed_ = true;
        break;
    case TouchPhase::CANCELED:
        listTapAllowed_ = true;
        break;
    }
}

HistoryPlanetPopup* HistoryScene::makePlanetPopup(int grade) {
    HistoryPlanetPopup* const popup = HistoryPlanetPopup::create(kPlanetPopupLayout);
    if (!popup) {
        return nullptr;
    }
    engine::Node* const layout = popup->getCsb();
    // Filled here because movePopup shows the pop-up without going through openPlanetPopup, which
    // fills it once more for the grade asked for.
    popup->initUI(grade);
    addButton(kBtnPlanetClose, layout, "//popup_btn_close_0",
              {handler(&HistoryScene::pushPlanetClose)});
    addButton(kBtnPlanetShare, layout, "//btn_share", {handler(&HistoryScene::pushPlanetShare)});
    addButton(kBtnPlanetLeft, layout, "//scroll_left", {handler(&HistoryScene::pushPlanetLeft)});
    addButton(kBtnPlanetRight, layout, "//scroll_right", {handler(&HistoryScene::pushPlanetRight)});
    popups_[scene_names::popup_key::kPlanet] = popup;
    return popup;
}

void HistoryScene::openPlanetPopup(int grade) {
    // The planet pop-up is reused: hiding leaves its layout attached, and after a flip the new
    // layout is attached too, so only the first opening has to build one and add it. The resident
    // pop-up is instead built anew each time.
    HistoryPlanetPopup* popup = getPlanetPopup();
    if (!popup) {
        popup = makePlanetPopup(grade);
        if (!popup) {
            return;
        }
        popup->getCsb()->setVisible(false);
        addChild(popup->getCsb(), kPlanetPopupZOrder);
    }
    popup->initUI(grade);
    popup->show();
}

void HistoryScene::pushPlanetLeft(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    const HistoryPlanetPopup* const popup = getPlanetPopup();
    // Unlike the guests, the planets do not wrap: at grade 1 the left arrow does nothing.
    if (popup && !flipping_ && popup->getPlanetGrade() - 1 >= 1) {
        movePopup(kPopupMoveLeft, scene_names::popup_key::kPlanet, popup->getPlanetGrade() - 1);
    }
}

void HistoryScene::pushPlanetRight(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    const HistoryPlanetPopup* const popup = getPlanetPopup();
    const int grade = gameData_->getPlanetGrade(GameData::kGradeStatusNow);
    // The highest grade to flip to is the current one. With grade 4 reached, the right arrow works
    // from 3 but not from 4, as 5 would exceed it.
    if (popup && !flipping_ && popup->getPlanetGrade() + 1 <= grade) {
        movePopup(kPopupMoveRight, scene_names::popup_key::kPlanet, popup->getPlanetGrade() + 1);
    }
}

// Replaces the pop-up shown with a new one for the target by sliding both panels sideways
// together. The new pop-up is not given show(), so the slide takes the place of its entrance
// animation.
void HistoryScene::movePopup(int direction, const std::string& kind, int target) {
    const bool planet = kind == scene_names::popup_key::kPlanet;
    const auto found = popups_.find(kind);
    // The old pop-up is held before the new one is made, because making it overwrites the entry in
    // popups_ and could destroy the old one before its panel is used below.
    const engine::RefPtr<Popup> old = found == popups_.end() ? nullptr : found->second.get();
    Popup* const fresh = planet ? static_cast<Popup*>(makePlanetPopup(target))
                                : static_cast<Popup*>(makeCharaPopup(target));
    // The old pop-up is still registered and on the screen at this point, so a failed flip leaves
    // it in place and flipping_ untouched.
    if (!fresh) {
        return;
    }
    const std::string panelName = planet ? "//shop_popup" : "//chara_popup";
    const std::string maskName = planet ? "//shop_popup_mask" : "//chara_popup_mask";
    engine::Node* const layout = fresh->getCsb();
    // The new layout's mask stays hidden during the slide and appears in the same callback that
    // removes the old layout, so the two masks are not laid over each other.
    NodeUtil::setVisible(layout, maskName, false);
    addChild(layout, planet ? kPlanetPopupZOrder : kCharaPopupZOrder);
    if (engine::Node* const panel = layout->getChildByName(panelName)) {
        engine::Vec2 home = panel->getPosition();
        if (TalUtils::isSmallScreen()) {
            home.y = planet ? home.y - kSmallScreenPlanetLift : kSmallScreenCharaY;
        }
        // The new panel starts on the side opposite to the movement. With direction 1 it starts at
        // home.x - 960 and moves right to its home while the old one moves right by 960; with -1
        // both go left. Equal distance and time keep them the same width apart.
        const float side = kFlipDistance * static_cast<float>(-direction);
        panel->setPosition(home.x + side, home.y);
        panel->runAction(engine::MoveTo::create(kFlipSeconds, home));
    }
    engine::Node* const oldLayout = old ? old->getCsb() : nullptr;
    if (engine::Node* const oldPanel = oldLayout ? oldLayout->getChildByName(panelName) : nullptr) {
        const engine::Vec2 from = oldPanel->getPosition();
        oldPanel->runAction(engine::MoveTo::create(
            kFlipSeconds, {from.x + kFlipDistance * static_cast<float>(direction), from.y}));
    }
    // Set only once the slide is under way; the callback below is what clears it, and until then
    // both pairs of arrows are blocked.
    flipping_ = true;
    // The layout has to outlive its pop-up, which may go when this method returns. The callback's
    // copy of this reference holds it until the slide is over.
    const engine::RefPtr<engine::Node> keepOld = oldLayout;
    // The sequence runs on the screen and not on a panel, so the clean-up happens even when a
    // layout lacks its panel. The delay equals the time of the slide.
    runAction(engine::Sequence::create({engine::DelayTime::create(kFlipSeconds),
                                        engine::CallFunc::create([this, layout, keepOld, maskName] {
                                            NodeUtil::setVisible(layout, maskName, true);
                                            if (keepOld) {
                                                keepOld->removeFromParent();
                                            }
                                            flipping_ = false;
                                        })}));
}

void HistoryScene::pushPlanetClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (HistoryPlanetPopup* const popup = getPlanetPopup()) {
        popup->hide(nullptr);
    }
}

void HistoryScene::pushPlanetShare(engine::Ref* sender, TouchPhase phase) {
    sound_->playEffect(scene_names::sound::kButton);
    sharePopup(getPlanetPopup(), sender, phase);
}

void HistoryScene::sharePopup(Popup* popup, engine::Ref* sender, TouchPhase phase) {
    if (!popup) {
        return;
    }
    // The capture answers a frame later; the screen and the pop-up are kept until then.
    const engine::RefPtr<Popup> keep(popup);
    const engine::RefPtr<HistoryScene> self(this);
    popup->captureScreen([self, keep, sender, phase] {
        // Hidden only after the capture has been taken, so that the picture still contains the
        // pop-up.
        if (keep->getCsb()) {
            keep->getCsb()->setVisible(false);
        }
        self->pushCamera(sender, phase, false, false);
        // Asked for after pushCamera, and checked because there may still be no share pop-up.
        if (SharePopup* const share = self->getSharePopup()) {
            share->setSharePlace(SharePopup::kSharePlaceChara);
        }
    });
}

void HistoryScene::registSharePopupBtn() {
    attachButtonHandlers(kBtnShareClose, {handler(&HistoryScene::pushCameraClose)});
    attachButtonHandlers(kBtnShareSave, {handler(&ScenePlix::pushCameraDevice)});
}

void HistoryScene::pushCameraClose(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    if (SharePopup* const share = getSharePopup()) {
        share->hide(nullptr);
    }
}

void HistoryScene::pushShareFB(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    PopupShareAlert::openOn(this, PopupShareAlert::kShareTypeFacebook, kShareAlertZOrder,
                            shareAlert_);
}

void HistoryScene::pushShareTW(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    PopupShareAlert::openOn(this, PopupShareAlert::kShareTypeTwitter, kShareAlertZOrder,
                            shareAlert_);
}

void HistoryScene::onSleep(int charaId) {
    // An id of 0 stands for nobody, and nothing is updated.
    if (charaId == 0) {
        return;
    }
    // Production is brought up to date before the header reads it; the other way round the header
    // would show the rate from before the resident fell asleep.
    gameData_->updateProductStars();
    updateHeaderAutoStars();
    setSleepIcon(true);
}

void HistoryScene::pushPlanetBtn(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeMain);
}

void HistoryScene::pushShopBtn(engine::Ref*, TouchPhase) {
    sound_->playEffect(scene_names::sound::kButton);
    moveScene(kSceneTypeShop);
}

void HistoryScene::onMoveScene(int sceneType) {
    switch (sceneType) {
    case kSceneTypeMain:
        replaceWithScreen(SceneFactory::Screen::Main, Transition::CrossFade, kMoveSeconds);
        return;
    case kSceneTypeShop:
        replaceWithScreen(SceneFactory::Screen::Shop, Transition::CrossFade, kMoveSeconds);
        return;
    // This is the screen already shown, so there is nothing to replace.
    case kSceneTypeHistory:
        return;
    default:
        engine::log("assertion failed: HistoryScene::onMoveScene given unknown screen type %d",
                    sceneType);
    }
}

HistoryPlanetPopup* HistoryScene::getPlanetPopup() const {
    const auto found = popups_.find(scene_names::popup_key::kPlanet);
    // The cast relies on makePlanetPopup being the one that stores under this key; another type
    // stored there would break it.
    return found == popups_.end() ? nullptr : static_cast<HistoryPlanetPopup*>(found->second.get());
}

// Being in popups_ does not mean being open, since closed pop-ups stay there. One counts as open
// while its layout is visible and attached, which includes the time its closing animation runs.
// The share pop-up is asked for separately.
bool HistoryScene::isPopupOpen() const {
    for (const auto& [kind, popup] : popups_) {
        if (popup->getCsb() && popup->getCsb()->isVisible() && popup->getCsb()->getParent()) {
            return true;
        }
    }
    SharePopup* const share = getSharePopup();
    return share && share->getCsb() && share->getCsb()->isVisible();
}

CharaPopup* HistoryScene::getCharaPopup() const {
    const auto found = popups_.find(scene_names::popup_key::kChara);
    return found == popups_.end() ? nullptr : static_cast<CharaPopup*>(found->second.get());
}

// The list holds plain pointers in card order. charas_ keeps the ownership, so they must not be
// used after this screen is gone.
std::vector<Chara*> HistoryScene::getCharalist() const {
    std::vector<Chara*> list;
    for (const auto& chara : charas_) {
        list.push_back(chara.get());
    }
    return list;
}
