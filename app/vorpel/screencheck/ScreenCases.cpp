// ScreenCases: pop-ups are opened the way the game opens them (a tap on the button a player taps,
// or the screen's own call that its list or timer makes), then given the time their opening
// animation takes. A screen is judged on what it shows at rest: its planet, its residents and its
// card a player looks for on the main screen (a sleeper's, else the first), the panel of every
// pop-up; buttons and texts everywhere.
#include "app/vorpel/screencheck/ScreenCases.h"

#include "Classes/Module/GameData.h"
#include "Classes/Scene/Chara.h"
#include "Classes/Scene/HistoryScene.h"
#include "Classes/Scene/MainScene.h"
#include "Classes/Scene/SettingScene.h"
#include "Classes/Scene/ShopScene.h"
#include "Classes/Scene/TutorialMainScene.h"
#include "Classes/Scene/TutorialPopup.h"
#include "Classes/UI/ListViewPlix.h"
#include "app/vorpel/autoplay/ScreenGestures.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

using Numbers = CheckedSave::Numbers;

// A screen's entry: its layers built, the first production ticks and countdowns run.
constexpr float kEntrySeconds = 2.5f;
// A pop-up's opening animation.
constexpr float kPopupSeconds = 1.5f;
// The tutorial's message opens a second and a half after its step starts, then slides in.
constexpr float kTutorialMessageSeconds = 3.0f;
// The arrival: the UFO comes, the newcomer wakes, its card comes up.
constexpr float kArrivalSeconds = 8.0f;
// A fever's line-up is done and its factors are on.
constexpr float kFeverSeconds = 6.0f;
// The grade-up's new planet is in and its celebration loops.
constexpr float kGradeUpSeconds = 4.0f;
// The comeback's amount is in view: its step 1 s after entry, then its UFO's way in.
constexpr float kComebackSeconds = 3.5f;
// Taps on the planet before a newcomer must have arrived (each one may bring it).
constexpr int kArrivalTaps = 400;
constexpr double kAwayHours = 8.0;
// A guest's stay: long enough not to end during the check.
constexpr long kStaySeconds = 2 * 3600;

constexpr float kPlanetShownShare = 0.9f;
constexpr float kResidentShownShare = 0.6f;
constexpr float kCardShownShare = 0.95f;
constexpr float kPanelShownShare = 0.95f;

// The panels of the pop-ups, the node that must be in view when one is open.
const char* const kPopupPanels[] = {
    "chara_popup_new_card", "chara_popup",       "share_popup",     "alert_frame",
    "shop_popup",           "UFOch_popup_panel", "tutorial_window",
};

long now() {
    return static_cast<long>(engine::Clock::now());
}

template <typename Screen>
Screen* runningScreen(CheckedGame& game) {
    engine::Scene* const scene = game.getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* const screen = dynamic_cast<Screen*>(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

const engine::Node* findByTag(const engine::Node& node, int tag) {
    if (node.getTag() == tag) {
        return &node;
    }
    for (const auto& child : node.getChildren()) {
        if (const engine::Node* found = findByTag(*child, tag)) {
            return found;
        }
    }
    return nullptr;
}

float overlapArea(const engine::Rect& first, const engine::Rect& second) {
    const float width =
        std::min(first.getMaxX(), second.getMaxX()) - std::max(first.getMinX(), second.getMinX());
    const float height =
        std::min(first.getMaxY(), second.getMaxY()) - std::max(first.getMinY(), second.getMinY());
    return std::max(width, 0.0f) * std::max(height, 0.0f);
}

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size& size = node.getContentSize();
    return node.getNodeToWorldTransform().applyToRect(
        engine::Rect(0.0f, 0.0f, size.width, size.height));
}

// The card the row must show: a sleeping resident's, which the player comes to wake, or else
// the first resident's (the player's own); the copy most in view where the endless row holds
// several.
const engine::Node* cardToShow(const MainScene& scene) {
    const std::vector<Chara*> residents = scene.getCharalist();
    const ListViewPlix* const row = scene.getListView();
    if (residents.empty() || row == nullptr) {
        return nullptr;
    }
    const auto sleeper = std::find_if(residents.begin(), residents.end(),
                                      [](const Chara* chara) { return chara->getIsSleep(); });
    const Chara* const shown = sleeper != residents.end() ? *sleeper : residents.front();
    const int tag = shown->getCharaID() + Chara::kContentsTagBase;
    const engine::Rect view = worldBox(*row);
    const engine::Node* best = nullptr;
    float bestArea = -1.0f;
    for (const auto& item : row->getItems()) {
        if (findByTag(*item, tag) == nullptr) {
            continue;
        }
        const float area = overlapArea(worldBox(*item), view);
        if (area > bestArea) {
            best = item.get();
            bestArea = area;
        }
    }
    return best;
}

void addResidents(InspectedScreen& sights, const MainScene& scene, bool fever) {
    for (Chara* const chara : scene.getCharalist()) {
        engine::Node* const copy = fever ? chara->getCsbFever() : chara->getCsb();
        if (!chara->getIsOpen() || copy == nullptr || copy->getParent() == nullptr) {
            continue;
        }
        engine::Node* const body = copy->getChildByName("//body");
        sights.mustSee.push_back(
            {body ? body : copy,
             "resident " + GameData::getInstance()->getCharaName(chara->getCharaID()),
             kResidentShownShare, false, true, copy->getParent()});
    }
}

InspectedScreen mainSights(const MainScene& scene) {
    InspectedScreen sights;
    if (const engine::Node* const wrapper = scene.getStarWrapper()) {
        sights.mustSee.push_back(
            {wrapper->getChildByName("//star"), "the planet", kPlanetShownShare});
    }
    addResidents(sights, scene, false);
    if (const engine::Node* const card = cardToShow(scene)) {
        sights.mustSee.push_back({card, "the card to show", kCardShownShare, true});
    }
    return sights;
}

InspectedScreen feverSights(const MainScene& scene) {
    InspectedScreen sights;
    if (const engine::Node* const view = scene.getFeverView()) {
        sights.mustSee.push_back({view->getChildByName("//star"), "the planet", kPlanetShownShare});
    }
    addResidents(sights, scene, true);
    // The card row slides away while the fever lasts.
    sights.outOfViewOnPurpose.push_back(scene.getChildByTag(MainScene::kTagAlien));
    return sights;
}

// The panel of the first of these pop-ups that is open must be in view; with none open, the
// finding says so.
InspectedScreen panelSights(CheckedGame& game, const std::vector<const char*>& panels) {
    InspectedScreen sights;
    engine::Scene* const scene = game.getRunningScene();
    for (const char* const name : panels) {
        if (engine::Node* const panel =
                scene ? ScreenGestures::findVisible(*scene, name) : nullptr) {
            // What the pop-up's own layout draws over its panel (a screenshot, a text field) is
            // its face; anything of another layout is not.
            sights.mustSee.push_back(
                {panel, "the pop-up", kPanelShownShare, false, false, panel->getParent()});
            return sights;
        }
    }
    sights.mustSee.push_back({nullptr, "the pop-up", kPanelShownShare});
    return sights;
}

InspectedScreen popupSights(CheckedGame& game) {
    return panelSights(game,
                       std::vector<const char*>(std::begin(kPopupPanels), std::end(kPopupPanels)));
}

MainScene* showMain(CheckedGame& game) {
    game.show(MainScene::createScene());
    game.run(kEntrySeconds);
    return runningScreen<MainScene>(game);
}

std::string label(const std::string& name, Numbers numbers) {
    return name + " " + CheckedSave::nameOf(numbers);
}

std::string gradeName(int grade) {
    char name[24];
    std::snprintf(name, sizeof name, "main-g%02d", grade);
    return name;
}

// ---- the cases

// The tutorial's steps one after the other on a new player's save, each page of each message.
void showTutorial(CheckedGame& game, Numbers, const ScreenCase::Look& look) {
    CheckedSave::startOver();
    game.show(TutorialMainScene::createScene());
    auto* const tutorial = runningScreen<TutorialMainScene>(game);
    if (tutorial == nullptr) {
        look("tutorial", popupSights(game), true);
        return;
    }
    for (int phase = 1; phase < TutorialMainScene::kFinishedPhase; ++phase) {
        if (phase > 1) {
            tutorial->startPhase(phase);
        }
        game.run(kTutorialMessageSeconds);
        const std::vector<std::string> pages = GameData::getInstance()->getTutorialMessage(phase);
        for (std::size_t page = 0; page < pages.size(); ++page) {
            tutorial->getTutorialPopup()->updateText(pages[page]);
            game.run(CheckedGame::kFrameSeconds);
            char name[48];
            std::snprintf(name, sizeof name, "tutorial-%d.%zu", phase, page + 1);
            look(name, popupSights(game), page == 0);
        }
    }
    CheckedSave::setTutorialPhase(TutorialMainScene::kFinishedPhase);
}

void addMainGrades(std::vector<ScreenCase>& cases) {
    for (int grade = 1; grade <= CheckedSave::highestGrade(); ++grade) {
        cases.push_back({gradeName(grade), true,
                         [grade](CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
                             CheckedSave::setUp(grade, numbers);
                             CheckedSave::addGuest(now() + kStaySeconds);
                             if (const MainScene* const main = showMain(game)) {
                                 look(label(gradeName(grade), numbers), mainSights(*main), true);
                             }
                         }});
    }
}

void showFever(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(5, CheckedSave::highestGrade()), numbers);
    if (MainScene* const main = showMain(game)) {
        main->startFever();
        game.run(kFeverSeconds);
        look(label("fever", numbers), feverSights(*main), true);
    }
}

void showUfo(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(3, CheckedSave::highestGrade()), numbers);
    GameData::getInstance()->setNextUfoChFeverTime(now() - 1);
    showMain(game);
    game.tap("ufoch_icon");
    game.run(kPopupSeconds);
    look(label("ufo", numbers), popupSights(game), true);
}

void showResident(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(4, CheckedSave::highestGrade()), numbers);
    if (MainScene* const main = showMain(game)) {
        const std::vector<int> residents = GameData::getInstance()->getCharaList(true);
        if (!residents.empty()) {
            main->openCharaPopup(residents.front());
        }
        game.run(kPopupSeconds);
        look(label("resident", numbers), popupSights(game), true);
    }
}

void showGuest(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(CheckedSave::highestGrade(), numbers);
    const int guest = CheckedSave::addGuest(now() + kStaySeconds);
    if (MainScene* const main = showMain(game); main != nullptr && guest != 0) {
        main->openCharaPopup(guest);
        game.run(kPopupSeconds);
        look(label("guest", numbers), popupSights(game), true);
    }
}

void showFarewell(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(CheckedSave::highestGrade(), numbers);
    if (CheckedSave::addGuest(now() - 60) != 0) {
        showMain(game);
        look(label("farewell", numbers), popupSights(game), true);
    }
}

void showArrival(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(3, CheckedSave::highestGrade()), numbers);
    CheckedSave::forget(CheckedSave::lastMeetableResident());
    MainScene* const main = showMain(game);
    engine::Scene* const scene = game.getRunningScene();
    const engine::Node* const planet =
        main && main->getStarWrapper() ? main->getStarWrapper()->getChildByName("//star") : nullptr;
    for (int tap = 0; planet != nullptr && tap < kArrivalTaps &&
                      ScreenGestures::findVisible(*scene, "chara_popup_NEW_root") == nullptr;
         ++tap) {
        game.tapAt(ScreenGestures::centre(*planet));
    }
    game.run(kArrivalSeconds);
    look(label("arrival", numbers), popupSights(game), true);
}

void showGradeUp(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(CheckedSave::highestGrade(), numbers);
    GameData::getInstance()->setGradeUpFlg(1);
    game.show(MainScene::createScene());
    game.run(kGradeUpSeconds);
    look(label("gradeup", numbers), InspectedScreen{}, true);
}

void showComeback(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(4, CheckedSave::highestGrade()), numbers);
    CheckedSave::returnAfter(kAwayHours);
    game.show(MainScene::createScene());
    game.run(kComebackSeconds);
    look(label("comeback", numbers), InspectedScreen{}, true);
}

void showShare(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(3, CheckedSave::highestGrade()), numbers);
    MainScene* const main = showMain(game);
    if (main == nullptr) {
        return;
    }
    game.tap("btn_share", main->getChildByTag(MainScene::kTagHeaderOther));
    game.run(kPopupSeconds);
    look(label("share", numbers), popupSights(game), true);
    game.tap("btn_twitter");
    game.run(kPopupSeconds);
    // The confirmation opens over the share pop-up, which it covers on purpose, and the host's
    // text field lies over its message box.
    InspectedScreen confirmation = panelSights(game, {"alert_frame"});
    confirmation.mustSee.front().partsInsideAreItsOwn = true;
    look(label("share-confirm", numbers), confirmation, true);
    // The confirmation's text field belongs to the host and outlives the screen unless closed.
    game.tap("alert_button_cancel");
    game.run(kPopupSeconds);
}

void showShop(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(5, CheckedSave::highestGrade()), numbers);
    game.show(ShopScene::createScene());
    game.run(kEntrySeconds);
    look(label("shop", numbers), InspectedScreen{}, true);
    if (ShopScene* const shop = runningScreen<ShopScene>(game)) {
        shop->openPlanetPopup();
        game.run(kPopupSeconds);
        look(label("shop-planet", numbers), popupSights(game), true);
    }

    game.show(ShopScene::createScene());
    game.run(kEntrySeconds);
    ShopScene* const shop = runningScreen<ShopScene>(game);
    const std::vector<int> residents = GameData::getInstance()->getCharaList(true);
    if (shop == nullptr || residents.empty()) {
        return;
    }
    const int charaId = residents.front();
    const std::vector<Badge> badges = GameData::getInstance()->getCharaBadgeList(charaId);
    const auto offered = std::find_if(badges.begin(), badges.end(),
                                      [](const Badge& badge) { return !badge.isOwned; });
    if (offered == badges.end()) {
        return;
    }
    // The line's columns are fifths of the screen; the thumbnail takes the first.
    const int column = static_cast<int>(offered - badges.begin()) + 2;
    const float columnWidth = game.getShape().width / 5.0f;
    shop->onTouchesShopAlienList(columnWidth * (static_cast<float>(column) - 0.5f),
                                 ShopScene::kCharaTitleIndex + 1,
                                 charaId * 10 + ShopScene::kBadgeTagBase + offered->badgeNumber);
    game.run(kPopupSeconds);
    look(label("shop-badge", numbers), popupSights(game), true);
}

void showHistory(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    const int grade = std::min(6, CheckedSave::highestGrade());
    CheckedSave::setUp(grade, numbers);
    const int guest = CheckedSave::addGuest(now() + kStaySeconds);
    game.show(HistoryScene::createScene());
    game.run(kEntrySeconds);
    look(label("history", numbers), InspectedScreen{}, true);
    if (HistoryScene* const history = runningScreen<HistoryScene>(game)) {
        history->openPlanetPopup(grade);
        game.run(kPopupSeconds);
        look(label("history-planet", numbers), popupSights(game), true);
    }
    if (guest == 0) {
        return;
    }
    game.show(HistoryScene::createScene());
    game.run(kEntrySeconds);
    if (HistoryScene* const history = runningScreen<HistoryScene>(game)) {
        history->openCharaPopup(guest);
        game.run(kPopupSeconds);
        look(label("history-guest", numbers), popupSights(game), true);
    }
}

void showSettings(CheckedGame& game, Numbers numbers, const ScreenCase::Look& look) {
    CheckedSave::setUp(std::min(3, CheckedSave::highestGrade()), numbers);
    game.show(SettingScene::createScene());
    game.run(kEntrySeconds);
    look(label("settings", numbers), InspectedScreen{}, true);
}

} // namespace

std::vector<ScreenCase> screenCases() {
    std::vector<ScreenCase> cases = {{"tutorial", false, showTutorial}};
    addMainGrades(cases);
    const std::vector<ScreenCase> others = {
        {"fever", true, showFever},       {"ufo", true, showUfo},
        {"resident", true, showResident}, {"guest", true, showGuest},
        {"farewell", true, showFarewell}, {"arrival", true, showArrival},
        {"gradeup", true, showGradeUp},   {"comeback", true, showComeback},
        {"share", true, showShare},       {"shop", true, showShop},
        {"history", true, showHistory},   {"settings", false, showSettings},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}
