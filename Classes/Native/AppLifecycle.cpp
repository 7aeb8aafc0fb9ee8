// AppLifecycle: the start, background and foreground handlers in the order the game relies on:
// the storage before the model, the model before the boot scene; on leaving, the save and the
// away plan before the notifications that read it; on returning, the cancel before anything is
// recomputed. Every handler logs its entry and exit. A save the game cannot use stops the start
// before anything touches it: the player is told what is wrong, and no later handler writes to it.
#include "Classes/Native/AppLifecycle.h"

#include "BuildSettings.h"
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/SaveConnection.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Module/sqliteDAO.h"
#include "Classes/Native/ApppPlayVideoAdSDKPlugin.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Native/NendIconModule.h"
#include "Classes/Native/NendInterstitialModule.h"
#include "Classes/Native/NendModule.h"
#include "Classes/Native/NotificationNativeBridge.h"
#include "Classes/Native/SaveFileCheck.h"
#include "Classes/Scene/LogoScene.h"
#include "Classes/Scene/SceneFactory.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <array>
#include <string>
#include <vector>

namespace {

constexpr const char* kViewTitle = "Vorpel";
constexpr float kFrameIntervalSeconds = 1.0f / 30.0f;
constexpr int kDiscardedRandomDraws = 10;
constexpr int kMainScreenTag = 0;
constexpr int kLastTutorialPhase = 8;
constexpr int kTopIconCount = 1;
constexpr int kBottomIconCount = 5;
constexpr const char* kComeToForegroundEvent = "event_come_to_foreground";
constexpr const char* kLayoutFolder = "csb/";
// The first-launch field: booted once and not yet left, then restarted once.
constexpr int kFirstLaunchBootedOnce = 1;
constexpr int kFirstLaunchRestarted = 2;

// The master table kinds in the order their access objects are given the database; "application"
// comes last.
constexpr std::array<sqliteDAO::kTable, sqliteDAO::kTableCount> kTableSetupOrder = {
    sqliteDAO::kTableBase,        sqliteDAO::kTableSubmaster,  sqliteDAO::kTablePlanet,
    sqliteDAO::kTableChara,       sqliteDAO::kTableCharaCount, sqliteDAO::kTableSettings,
    sqliteDAO::kTableWordMessage, sqliteDAO::kTableWordPlanet, sqliteDAO::kTableWordChara,
    sqliteDAO::kTableWordBadge,   sqliteDAO::kTableWordPhrase, sqliteDAO::kTableWordTutorial,
    sqliteDAO::kTableApplication,
};

bool hasCachedReader(sqliteDAO::kTable kind) {
    return kind >= sqliteDAO::kTablePlanet && kind <= sqliteDAO::kTableWordPhrase;
}

// Points one access object at the database under its kind's table name, keeping its columns.
void pointAtDatabase(sqliteDAO* access, const std::string& path, sqliteDAO::kTable kind) {
    access->setDBPath(path);
    access->initParam(sqliteDAO::tableNameOf(kind),
                      {access->getColumnNames(), access->getColumnTypes()});
}

// A search path this start added earlier in the process ("csb/" or ".../csb/").
bool isLayoutFolder(const std::string& path) {
    const std::string nested = std::string("/") + kLayoutFolder;
    return path == kLayoutFolder ||
           (path.size() >= nested.size() &&
            path.compare(path.size() - nested.size(), nested.size(), nested) == 0);
}

// The layouts' folder "csb" becomes the search path. Our search paths are the content roots
// themselves, so the folder is searched below each root, and the roots stay searched after it:
// the game names most files from the root ("csb/....csb", "plist/info.plist").
void useLayoutSearchPath() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> roots;
    for (const std::string& path : files.getSearchPaths()) {
        if (!isLayoutFolder(path)) {
            roots.push_back(path);
        }
    }
    std::vector<std::string> paths;
    for (const std::string& root : roots) {
        paths.push_back(root + kLayoutFolder);
    }
    if (paths.empty()) {
        paths.push_back(kLayoutFolder);
    }
    paths.insert(paths.end(), roots.begin(), roots.end());
    files.setSearchPaths(paths);
}

void recreateAdvertisements() {
    NendModule::createNADViewBottom(build_settings::kNendBannerApiKey,
                                    build_settings::kNendBannerSpotId);
    NendIconModule::createNADIconLoader(build_settings::kNendIconApiKey,
                                        build_settings::kNendIconSpotId);
    NendIconModule::createNADIconViewTop(kTopIconCount);
    NendIconModule::createNADIconViewBottom(kBottomIconCount);
    NendIconModule::load();
    NendIconModule::hideNADIconViewBottom();
    NendIconModule::showNADIconViewTop();
}

} // namespace

AppLifecycle::AppLifecycle() {
    engine::seedRandom(static_cast<long>(engine::Clock::now()));
    for (int draw = 0; draw < kDiscardedRandomDraws; ++draw) {
        engine::lrand48();
    }
}

AppLifecycle::~AppLifecycle() {
    ApppPlayVideoAdSDKPlugin::forgetReceiver(this);
}

engine::Application::SurfaceAttributes AppLifecycle::getSurfaceAttributes() const {
    SurfaceAttributes attributes;
    attributes.redBits = 8;
    attributes.greenBits = 8;
    attributes.blueBits = 8;
    attributes.alphaBits = 8;
    attributes.depthBits = 24;
    attributes.stencilBits = 8;
    return attributes;
}

// The engine has no frame statistics display, so there is nothing to switch off here.
bool AppLifecycle::onStart() {
    engine::log("AppLifecycle::onStart --->");
    if (!hasView()) {
        createView(kViewTitle);
    }
    engine::Director* const director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameIntervalSeconds);
    if (!checkSave()) {
        director->runWithScene(engine::Scene::create());
        CommonNativeBridge::showMsgBox(saveProblem_, nullptr);
        engine::log("AppLifecycle::onStart <---");
        return true;
    }
    initSqlite();
    GameData::getInstance()->loadMaster();
    NotificationNativeBridge::initNotification();
    ApppPlayVideoAdSDKPlugin::initVideoAd(build_settings::kHostActivityClass,
                                          build_settings::kVideoAdAppKey,
                                          build_settings::kVideoAdSecondAppKey, this);
    useLayoutSearchPath();

    engine::Scene* const scene = engine::Scene::create();
    if (LogoScene* const boot = LogoScene::create()) {
        scene->addChild(boot);
    } else {
        engine::log("AppLifecycle::onStart: the boot scene could not be created");
    }
    director->runWithScene(scene);
    engine::log("AppLifecycle::onStart <---");
    return true;
}

void AppLifecycle::onEnterBackground() {
    engine::log("AppLifecycle::onEnterBackground --->");
    engine::Director* const director = engine::Director::getInstance();
    director->stopAnimation();
    if (!saveProblem_.empty()) {
        engine::log("AppLifecycle::onEnterBackground <--- (the save is unusable; nothing saved)");
        return;
    }
    NendModule::release();
    NendIconModule::release();

    GameData* const gameData = GameData::getInstance();
    const GameTime now = engine::Clock::now();
    gameData->onPause(now);
    if (gameData->getReady()) {
        setPushMessage(now);
    }

    const engine::Scene* const running = director->getRunningScene();
    const bool onMainScreen = running != nullptr && running->getChildByTag(kMainScreenTag);
    if (!onMainScreen && gameData->getTutorialPhase() > kLastTutorialPhase &&
        gameData->getFirstMainSceneReady()) {
        if (engine::Scene* const mainScene = SceneFactory::createMainScene()) {
            director->replaceScene(mainScene);
            // One frame of no time, with the loop held again after it: the switch happens now,
            // so the screen left behind is the main screen.
            director->startAnimation();
            director->mainLoop(0.0f);
            director->stopAnimation();
            NendInterstitialModule::dismissNADInterstitialView();
        }
    }

    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    if (gameData->getFirstTimeToEnterFgFlg() == kFirstLaunchBootedOnce) {
        gameData->setFirstTimeToEnterFgFlg(kFirstLaunchRestarted);
        director->end();
        engine::log("AppLifecycle::onEnterBackground: restarting once after the first boot");
        CommonNativeBridge::restartApp();
    }
    // A phone may end a game in the background without a word: nothing is left open on the save.
    SaveConnection::closeAll();
    engine::log("AppLifecycle::onEnterBackground <---");
}

void AppLifecycle::onEnterForeground() {
    engine::log("AppLifecycle::onEnterForeground --->");
    engine::Director* const director = engine::Director::getInstance();
    director->startAnimation();
    if (!saveProblem_.empty()) {
        engine::log("AppLifecycle::onEnterForeground <--- (the save is unusable)");
        return;
    }
    recreateAdvertisements();
    NotificationNativeBridge::cancelAll();
    // The save may have been moved, restored or replaced while the game was away.
    SaveConnection::closeAll();

    GameData* const gameData = GameData::getInstance();
    // Also waits for the boot's load of the save, which replays the time away itself.
    if (!gameData->isFirstGame() && gameData->getReady()) {
        gameData->onResume(engine::Clock::now());
    }
    director->getEventDispatcher()->dispatchCustomEvent(kComeToForegroundEvent);
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
    FoxPlugin::sendStartSession();
    engine::log("AppLifecycle::onEnterForeground <---");
}

void AppLifecycle::initSuccess() {
    engine::log("success init ad");
    ApppPlayVideoAdSDKPlugin::prepareAdDelegate(this);
}

void AppLifecycle::initFailure(const std::string& message) {
    engine::log("%s", message.c_str());
}

void AppLifecycle::prepareAdSuccess() {
}

void AppLifecycle::prepareAdFailure(const std::string& message) {
    engine::log("prepareAdFailure %s", message.c_str());
}

bool AppLifecycle::checkSave() {
    const std::string path = PlayerDAO::getInstance()->getDBPath();
    const SaveFileCheck::Result result = SaveFileCheck::check(path, SaveFileCheck::playerTables());
    if (result.isUsable()) {
        return true;
    }
    saveProblem_ = SaveFileCheck::describe(path, result);
    saveInUse_ = result.problem == SaveFileCheck::Problem::kInUse;
    engine::logProblem("AppLifecycle: %s", saveProblem_.c_str());
    return false;
}

void AppLifecycle::initSqlite() {
    engine::log("AppLifecycle::initSqlite --->");
    PlayerDAO* const player = PlayerDAO::getInstance();
    player->createTable();
    UserSettingDAO::getInstance()->createTable();
    const std::string path = player->getDBPath();
    for (const sqliteDAO::kTable kind : kTableSetupOrder) {
        pointAtDatabase(sqliteDAO::getInstance(kind), path, kind);
        if (hasCachedReader(kind)) {
            pointAtDatabase(CacheDAO::getInstance(kind), path, kind);
        }
    }
    engine::log("AppLifecycle::initSqlite <---");
}

void AppLifecycle::setPushMessage(GameTime now) {
    NotificationSchedule::setPushMessage(now);
}

float AppLifecycle::getIntervalForDailyNotification(GameTime now, int kind) {
    return NotificationSchedule::getIntervalForDailyNotification(now, kind);
}
