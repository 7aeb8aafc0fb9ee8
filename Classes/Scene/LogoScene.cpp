// LogoScene: the boot sequence as a chain of response handlers; nothing waits. The master and
// install-app documents are requested together; the setting and word documents only once the
// master document's version records are stored. Three ready flags say which documents are
// settled, and the game starts once all three are. Every handler runs on the main thread.
#include "Classes/Scene/LogoScene.h"

#include "BuildSettings.h"
#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/SaveStorage.h"
#include "Classes/Module/SqliteTransaction.h"
#include "Classes/Module/sqliteDAO.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/FoxPlugin.h"
#include "Classes/Scene/ContentFolder.h"
#include "Classes/Scene/SceneFactory.h"
#include "Classes/UI/LayoutUtil.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

namespace {

constexpr const char* kLoadingLayout = "csb/loadong.csb";
constexpr const char* kMoveOnKey = "logo_move_scene";
constexpr const char* kContentWaitKey = "logo_wait_for_content";
constexpr float kContentWaitSeconds = 0.1f;
constexpr float kLogoDelaySeconds = 1.0f;
constexpr float kFadeSeconds = 1.0f;
constexpr int kLastTutorialPhase = 8;
// The first-launch field of the player table (see AppLifecycle's one-time restart).
constexpr int kFirstLaunchNeverBooted = 0;
constexpr int kFirstLaunchBootedOnce = 1;
constexpr int kFirstLaunchRestarted = 2;
// The names of the version records in the "submaster" table.
constexpr const char* kSettingRecord = "setting";
constexpr const char* kWordRecord = "word";

LogoScene::Outcome lastOutcome = LogoScene::Outcome::kLoading;

std::string sqlText(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? "''" : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

LogoScene* LogoScene::create() {
    return engine::makeAutoreleased<LogoScene>();
}

LogoScene::LogoScene() = default;

LogoScene::Outcome LogoScene::getLastOutcome() {
    return lastOutcome;
}

const char* LogoScene::outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::kLoading:
        return "loading";
    case Outcome::kStarted:
        return "started";
    case Outcome::kHandedOver:
        return "handed over";
    case Outcome::kNoMainScreen:
        return "no main screen";
    case Outcome::kHttpError:
        return "http error";
    case Outcome::kDocumentRefused:
        return "document refused";
    case Outcome::kSaveNotWritable:
        return "save not writable";
    case Outcome::kMasterOld:
        return "master old";
    case Outcome::kMustUpdate:
        return "must update";
    case Outcome::kEnforceUpdate:
        return "enforce update";
    }
    return "unknown";
}

bool LogoScene::init() {
    if (!ScenePlix::init()) {
        return false;
    }
    started_ = false;
    lastOutcome = Outcome::kLoading;
    loadLoadingLayout();
    requestDocument(ParseCenter::documentPath(ParseCenter::kMasterTypeMaster),
                    &LogoScene::onMasterDone);
    requestDocument(ParseCenter::documentPath(ParseCenter::kMasterTypeInstallApp),
                    &LogoScene::onInstallAppDone);
    return true;
}

void LogoScene::loadLoadingLayout() {
    engine::Node* layer = LayoutUtil::loadLayer(this, kLoadingLayout, engine::Node::kInvalidTag, 0);
    if (layer == nullptr) {
        engine::log("LogoScene: the loading layout %s could not be loaded; booting without it",
                    kLoadingLayout);
        return;
    }
    if (engine::ActionTimeline* timeline = engine::LayoutLoader::createTimeline(kLoadingLayout)) {
        layer->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
    }
}

// The scene itself is the request's target, so it outlives every response sent to it; a response
// that arrives once the scene has left the screen (a restart, say) belongs to no boot any more.
void LogoScene::requestDocument(const std::string& path, Handler handler) {
    const std::string url = ApiCenter::getBaseUrl() + path;
    engine::log("LogoScene: GET %s", url.c_str());
    ApiCenter::getInstance()->getData(
        url, ApiCenter::kRequestTypeGet, this,
        [this, handler](engine::HttpClient*, const engine::HttpResponse& response) {
            if (!isRunning()) {
                engine::log("LogoScene: %s arrived after the boot screen left; dropped",
                            response.url.c_str());
                return;
            }
            (this->*handler)(response);
        });
}

// ---- response handlers

void LogoScene::onMasterDone(const engine::HttpResponse& response) {
    bool allowed = true;
    if (!storeMasterDocument(response, allowed)) {
        setAllReady();
        onDocumentSettled(false);
        return;
    }
    if (gameData_->isEnforceUpdate()) {
        setOutcome(Outcome::kEnforceUpdate);
        CommonNativeBridge::showMsgBox(gameData_->getWord(GameData::kWordEnforceUpdate),
                                       &LogoScene::onEnforceUpdateClosed);
        return;
    }
    for (const auto& [path, handler] : deferredRequests_) {
        requestDocument(path, handler);
    }
    deferredRequests_.clear();
    showAlert();
    if (!allowed) {
        setOutcome(worstCheck_ == GameData::kResultMustUpdateApp ? Outcome::kMustUpdate
                                                                 : Outcome::kMasterOld);
        return;
    }
    initData();
    loadNendAdvertisement();
}

// The master document, the version checks on it and the holding back of its version records are
// one transaction: the checks read the server's records inside it, and what is committed names,
// for setting and word, the versions whose tables are stored. A master document that cannot be
// committed counts as one that did not arrive: the stored base row is read again and nothing is
// requested.
bool LogoScene::storeMasterDocument(const engine::HttpResponse& response, bool& allowed) {
    const ParseCenter::kMasterType kind = ParseCenter::kMasterTypeMaster;
    if (!wasDelivered(kind, response)) {
        return false;
    }
    const std::string save = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getDBPath();
    SaveStorage::clearFailure(save);
    SqliteTransaction transaction(save);
    if (!transaction.isOpen()) {
        engine::logProblem("LogoScene: json/master.json cannot be stored: %s",
                           transaction.errorMessage().c_str());
        rememberStorageFailure();
        return false;
    }
    if (!storeDocument(kind, response.body)) {
        return false;
    }
    gameData_->loadBaseDB();
    if (!gameData_->isEnforceUpdate()) {
        allowed = checkMasterVersion(gameData_->checkSettingMaster(), kReadySetting,
                                     ParseCenter::documentPath(ParseCenter::kMasterTypeSetting),
                                     &LogoScene::onSettingDone) &&
                  checkMasterVersion(gameData_->checkWordMaster(), kReadyWord,
                                     ParseCenter::documentPath(ParseCenter::kMasterTypeWord),
                                     &LogoScene::onWordDone);
    }
    if (!holdVersionRecords()) {
        engine::logProblem(
            "LogoScene: the version records could not be written; json/master.json keeps "
            "its stored content");
    } else if (const int committed = transaction.commit(); committed != 0) {
        engine::logProblem(
            "LogoScene: json/master.json could not be committed (%d, %s); its tables keep "
            "their content",
            committed, transaction.errorMessage().c_str());
        rememberStorageFailure();
    } else {
        return true;
    }
    transaction.rollback();
    deferredRequests_.clear();
    gameData_->loadBaseDB();
    return false;
}

void LogoScene::onSettingDone(const engine::HttpResponse& response) {
    onVersionedDocumentDone(response, settingReady_, ParseCenter::kMasterTypeSetting,
                            kSettingRecord);
}

void LogoScene::onWordDone(const engine::HttpResponse& response) {
    onVersionedDocumentDone(response, wordReady_, ParseCenter::kMasterTypeWord, kWordRecord);
}

// The document's tables and its version record change together: a document that did not arrive,
// was rejected or could not be stored keeps its old tables and its record names the stored
// version, so the next start still sees it as out of date and fetches it again.
void LogoScene::onVersionedDocumentDone(const engine::HttpResponse& response, bool& ready,
                                        ParseCenter::kMasterType kind, const char* recordName) {
    ready = true;
    onDocumentSettled(storeVersionedDocument(response, kind, recordName));
}

bool LogoScene::storeVersionedDocument(const engine::HttpResponse& response,
                                       ParseCenter::kMasterType kind, const char* recordName) {
    if (!wasDelivered(kind, response)) {
        return false;
    }
    const std::string path = ParseCenter::documentPath(kind);
    const std::string save = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getDBPath();
    SaveStorage::clearFailure(save);
    SqliteTransaction transaction(save);
    if (!transaction.isOpen()) {
        engine::logProblem("LogoScene: %s cannot be stored: %s", path.c_str(),
                           transaction.errorMessage().c_str());
        rememberStorageFailure();
        return false;
    }
    if (!storeDocument(kind, response.body)) {
        return false;
    }
    const auto serverVersion = serverVersions_.find(recordName);
    if (serverVersion != serverVersions_.end() &&
        !writeVersionRecord(recordName, serverVersion->second)) {
        engine::logProblem(
            "LogoScene: the %s version record could not be written; %s keeps its stored "
            "content",
            recordName, path.c_str());
        return false;
    }
    if (const int committed = transaction.commit(); committed != 0) {
        engine::logProblem(
            "LogoScene: %s could not be committed (%d, %s); its tables keep their content",
            path.c_str(), committed, transaction.errorMessage().c_str());
        rememberStorageFailure();
        return false;
    }
    return true;
}

void LogoScene::onInstallAppDone(const engine::HttpResponse& response) {
    appReady_ = true;
    const ParseCenter::kMasterType kind = ParseCenter::kMasterTypeInstallApp;
    onDocumentSettled(wasDelivered(kind, response) && storeDocument(kind, response.body));
}

// The decision after a failed download is taken when the last document settles, whichever that
// is: a failure followed by a success must not start a first game on empty tables.
void LogoScene::onDocumentSettled(bool stored) {
    if (!stored) {
        downloadFailed_ = true;
    }
    if (downloadFailed_ && !checkVersionResFailed()) {
        return;
    }
    initData();
}

// ---- boot decisions

bool LogoScene::checkMasterVersion(GameData::kResultMasterCheck result, kReady ready,
                                   const std::string& path, Handler handler) {
    if (gameData_->getDbgMasterRead()) {
        deferredRequests_.emplace_back(path, handler);
        return true;
    }
    if (result > worstCheck_) {
        worstCheck_ = result;
    }
    switch (result) {
    case GameData::kResultUpdate:
    case GameData::kResultUpdateSuggestApp:
        deferredRequests_.emplace_back(path, handler);
        return true;
    case GameData::kResultMustUpdateApp:
    case GameData::kResultMasterOld:
        return false;
    default:
        (ready == kReadySetting ? settingReady_ : wordReady_) = true;
        return true;
    }
}

// After a refusal the boot stays where it is: later responses neither repeat the message nor
// start the game on the tables the refusal found wanting.
bool LogoScene::checkVersionResFailed() {
    if (isHalted()) {
        return false;
    }
    if (!isAllReady()) {
        return true;
    }
    if (gameData_->isFirstGame()) {
        Outcome outcome = Outcome::kHttpError;
        const std::string message = firstStartFailure(outcome);
        setOutcome(outcome);
        CommonNativeBridge::showMsgBox(message, nullptr);
        return false;
    }
    if (gameData_->checkSettingMaster() == GameData::kResultMasterOld ||
        gameData_->checkWordMaster() == GameData::kResultMasterOld) {
        refuse(GameData::kWordMasterOld, Outcome::kMasterOld);
        return false;
    }
    return true;
}

void LogoScene::rememberStorageFailure() {
    const std::string save = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getDBPath();
    const SaveStorage::Failure failure = SaveStorage::lastFailure(save);
    if (failure != SaveStorage::Failure::kNone && storageFailure_.empty()) {
        storageFailure_ =
            "The save " + save + " cannot be written: " + SaveStorage::describe(failure);
    }
}

// The network's word is for the network only: a document that arrived but was refused, or that
// the save could not take, is named, and so is a content folder without its documents.
std::string LogoScene::firstStartFailure(Outcome& outcome) {
    if (!storageFailure_.empty()) {
        outcome = Outcome::kSaveNotWritable;
        return storageFailure_ +
               ". Vorpel keeps its content there before the first game: make room for it, or "
               "make it writable, and start Vorpel again.";
    }
    if (!refusedDocument_.empty()) {
        outcome = Outcome::kDocumentRefused;
        return "The master document " + refusedDocument_ +
               ". Vorpel cannot start its first game without it.";
    }
    outcome = Outcome::kHttpError;
    const std::string missing = ContentFolder::describeMissing(ApiCenter::getBaseUrl());
    return missing.empty() ? gameData_->getWord(GameData::kWordHttpError) : missing;
}

void LogoScene::showAlert() {
    switch (worstCheck_) {
    case GameData::kResultUpdateSuggestApp:
    case GameData::kResultSuggestApp:
        CommonNativeBridge::showMsgBox(gameData_->getWord(GameData::kWordSuggestUpdate), nullptr);
        break;
    case GameData::kResultMustUpdateApp:
        CommonNativeBridge::showMsgBox(gameData_->getWord(GameData::kWordMustUpdate), nullptr);
        break;
    case GameData::kResultMasterOld:
        CommonNativeBridge::showMsgBox(gameData_->getWord(GameData::kWordMasterOld), nullptr);
        break;
    default:
        break;
    }
}

void LogoScene::initData() {
    if (!isAllReady() || started_ || isHalted()) {
        return;
    }
    started_ = true;
    gameData_->setReady(true);
    gameData_->init();
    if (gameData_->getFirstTimeToEnterFgFlg() == kFirstLaunchNeverBooted) {
        gameData_->setFirstTimeToEnterFgFlg(kFirstLaunchBootedOnce);
    }
    FoxPlugin::sendConversion(build_settings::kFoxMeasurementUrl);
    FoxPlugin::sendStartSession();
    setOutcome(Outcome::kStarted);
    engine::log("LogoScene: the master data is ready");
    if (gameData_->getFirstTimeToEnterFgFlg() == kFirstLaunchRestarted) {
        moveOn();
    } else {
        scheduleOnce([this](float) { moveOn(); }, kMoveOnKey, kLogoDelaySeconds);
    }
}

// The screens' content may still be arriving (a browser loads it while this screen shows); the
// move waits for it, looking again every tenth of a second.
void LogoScene::moveOn() {
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    if (files.isContentComplete()) {
        moveScene(kSceneTypeMain);
        return;
    }
    engine::log("LogoScene: waiting for the content to arrive");
    schedule(
        [this](float) {
            if (engine::FileUtils::getInstance().isContentComplete()) {
                unschedule(kContentWaitKey);
                moveScene(kSceneTypeMain);
            }
        },
        kContentWaitKey, kContentWaitSeconds);
}

void LogoScene::onMoveScene(int sceneType) {
    if (sceneType != kSceneTypeMain) {
        engine::log("assertion failed: LogoScene::onMoveScene given unknown screen type %d",
                    sceneType);
        return;
    }
    const bool tutorial = gameData_->getTutorialPhase() <= kLastTutorialPhase;
    engine::Scene* const next =
        tutorial ? SceneFactory::createTutorialMainScene() : SceneFactory::createMainScene();
    if (next == nullptr) {
        engine::logNotice(
            "LogoScene: the boot is complete; no %s is registered yet, staying on the "
            "loading screen",
            tutorial ? "tutorial main screen" : "main screen");
        setOutcome(Outcome::kNoMainScreen);
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, next));
    setOutcome(Outcome::kHandedOver);
    // The tutorial's creator may finish the tutorial and build the main screen instead (a start
    // that skips it), so the screen is named from the phase it left.
    const bool tutorialShown = gameData_->getTutorialPhase() <= kLastTutorialPhase;
    // Smoke-checked log line (30-boot, 60-main-screen, 90-tutorial, window_play.py): keep its
    // words.
    engine::logNotice("LogoScene: the boot is complete; handing over to the %s",
                      tutorialShown ? "tutorial main screen" : "main screen");
}

void LogoScene::updateDataSave(float deltaSeconds) {
    if (started_) {
        ScenePlix::updateDataSave(deltaSeconds);
    }
}

void LogoScene::refuse(GameData::kWord word, Outcome outcome) {
    setOutcome(outcome);
    CommonNativeBridge::showMsgBox(gameData_->getWord(word), nullptr);
}

void LogoScene::setOutcome(Outcome outcome) {
    outcome_ = outcome;
    lastOutcome = outcome;
    engine::logNotice("LogoScene: boot outcome: %s", outcomeName(outcome));
}

// ---- flags and storage

bool LogoScene::isReady(kReady which) const {
    return which == kReadySetting ? settingReady_ : wordReady_;
}

void LogoScene::setAllReady() {
    settingReady_ = true;
    wordReady_ = true;
    appReady_ = true;
}

bool LogoScene::isAllReady() const {
    return settingReady_ && wordReady_ && appReady_;
}

bool LogoScene::isHalted() const {
    switch (outcome_) {
    case Outcome::kHttpError:
    case Outcome::kDocumentRefused:
    case Outcome::kSaveNotWritable:
    case Outcome::kMasterOld:
    case Outcome::kMustUpdate:
    case Outcome::kEnforceUpdate:
        return true;
    default:
        return false;
    }
}

bool LogoScene::wasDelivered(ParseCenter::kMasterType kind, const engine::HttpResponse& response) {
    const std::string path = ParseCenter::documentPath(kind);
    if (!response.succeeded) {
        engine::logProblem("LogoScene: %s failed: %s", path.c_str(), response.error.c_str());
    }
    if (response.tooLarge && refusedDocument_.empty()) {
        refusedDocument_ = path + " was refused: it is larger than the " +
                           std::to_string(build_settings::kMasterDocumentMaxBytes) +
                           " bytes the game accepts";
    }
    return response.succeeded;
}

// A document that arrived but cannot be stored counts as one that did not arrive: its tables keep
// their content (the parser checks the whole document before it touches any table, and stores its
// tables in one transaction). A document the save's storage could not take is no fault of the
// document, and is not called rejected.
bool LogoScene::storeDocument(ParseCenter::kMasterType kind, const std::string& body) {
    const std::string path = ParseCenter::documentPath(kind);
    std::string problem;
    bool storageFailed = false;
    if (!ParseCenter::storeDocument(kind, body, &problem, &storageFailed)) {
        if (storageFailed) {
            engine::logProblem("LogoScene: %s could not be stored: %s", path.c_str(),
                               problem.c_str());
            rememberStorageFailure();
        } else {
            engine::logProblem("LogoScene: %s was rejected (%s); its tables keep their content",
                               path.c_str(), problem.c_str());
            if (refusedDocument_.empty()) {
                refusedDocument_ = path + " was refused: " + problem;
            }
        }
        return false;
    }
    engine::logNotice("LogoScene: %s stored", path.c_str());
    return true;
}

// The server's records of the setting and word documents are remembered, and the stored ones put
// back, so the records never name content that is not stored; writeVersionRecord takes the
// server's version in when the document itself is stored.
bool LogoScene::holdVersionRecords() {
    const std::pair<const char*, std::string> stored[] = {
        {kSettingRecord, gameData_->getSettingVersion()},
        {kWordRecord, gameData_->getWordVersion()}};
    const RowList records = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster)->getAllData();
    serverVersions_.clear();
    for (const auto& [name, version] : stored) {
        for (const Row& record : records) {
            if (record.size() > 2 && record[1] == name) {
                serverVersions_[name] = record[2];
                break;
            }
        }
        if (serverVersions_.count(name) != 0 && serverVersions_[name] != version &&
            !writeVersionRecord(name, version)) {
            return false;
        }
    }
    return true;
}

bool LogoScene::writeVersionRecord(const std::string& recordName, const std::string& version) {
    sqliteDAO* const submaster = sqliteDAO::getInstance(sqliteDAO::kTableSubmaster);
    const std::vector<std::string>& columns = submaster->getColumnNames();
    if (columns.size() < 3) {
        return true;
    }
    engine::log("LogoScene: the %s version record is %s", recordName.c_str(), version.c_str());
    return submaster->updateBySentence(columns[2] + " = " + sqlText(version),
                                       columns[1] + " = " + sqlText(recordName)) == 0;
}

// The store page is opened only when the player closes the message; the boot goes no further.
void LogoScene::onEnforceUpdateClosed() {
    PlayerDAO::getInstance()->createTable();
    CacheDAO::getInstance(sqliteDAO::kTableWordMessage)->createCache();
    CommonNativeBridge::launchBrowser(GameData::getInstance()->getWord(GameData::kWordStorePage));
}
