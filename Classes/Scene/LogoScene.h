// LogoScene: the boot screen. While its loading animation plays it fetches the master documents
// through ApiCenter, decides from the stored and the server's version records which documents to
// download again, refuses to go on when the app and the data do not fit each other, and finally
// starts the game model and hands over to the tutorial or the main screen (through SceneFactory).
#pragma once

#include "Classes/Module/GameData.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Scene/ScenePlix.h"
#include "engine/network/HttpResponse.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class LogoScene : public ScenePlix {
public:
    // Selects a ready flag of checkMasterVersion.
    enum kReady { kReadySetting = 0, kReadyWord = 1 };
    // Where the boot stands. A refusal or the forced update is final: the boot stays there.
    enum class Outcome {
        kLoading,         // documents still being fetched and checked
        kStarted,         // the game model is initialised; the move on is due
        kHandedOver,      // the tutorial or main screen replaces this one
        kNoMainScreen,    // the move on found no screen registered to go to
        kHttpError,       // first start without the documents
        kDocumentRefused, // first start with a document refused (too large, not the format)
        kSaveNotWritable, // first start whose documents the save's storage could not take
        kMasterOld,       // the data is too old for this app
        kMustUpdate,      // this app is too old for the data
        kEnforceUpdate    // the server demands an update of the app
    };

    static LogoScene* create();
    // The outcome of the boot screen made last in this process (kLoading before any).
    static Outcome getLastOutcome();
    static const char* outcomeName(Outcome outcome);

    // Scene set-up: the loading layout and the first two requests.
    bool init() override;
    // 0 moves on to the tutorial main screen while the tutorial runs, else the main screen.
    void onMoveScene(int sceneType) override;
    // Saves only once the game model holds the saved state, so a save on the boot screen never
    // writes the empty counters over the stored ones.
    void updateDataSave(float deltaSeconds) override;

    Outcome getOutcome() const { return outcome_; }
    bool isReady(kReady which) const;
    bool isAppReady() const { return appReady_; }
    int getWorstCheck() const { return worstCheck_; }

private:
    using Handler = void (LogoScene::*)(const engine::HttpResponse& response);

    LogoScene();
    template <typename T, typename... Arguments>
    friend T* engine::makeAutoreleased(Arguments&&... arguments);

    void loadLoadingLayout();
    void requestDocument(const std::string& path, Handler handler);

    // Response handlers.
    void onMasterDone(const engine::HttpResponse& response);
    void onSettingDone(const engine::HttpResponse& response);
    void onWordDone(const engine::HttpResponse& response);
    void onInstallAppDone(const engine::HttpResponse& response);
    void onVersionedDocumentDone(const engine::HttpResponse& response, bool& ready,
                                 ParseCenter::kMasterType kind, const char* recordName);
    void onDocumentSettled(bool stored);

    // Boot decisions.
    bool checkMasterVersion(GameData::kResultMasterCheck result, kReady ready,
                            const std::string& path, Handler handler);
    bool checkVersionResFailed();
    void showAlert();
    void initData();
    void moveOn();
    void refuse(GameData::kWord word, Outcome outcome);
    void setOutcome(Outcome outcome);
    void setAllReady();
    bool isAllReady() const;
    bool isHalted() const;

    bool wasDelivered(ParseCenter::kMasterType kind, const engine::HttpResponse& response);
    bool storeDocument(ParseCenter::kMasterType kind, const std::string& body);
    // The message of a first start that got no game: what was refused or could not be stored,
    // else what is missing, else the network's word.
    std::string firstStartFailure(Outcome& outcome);
    // Keeps the storage failure SaveStorage saw on the save, when it saw one, for that message.
    void rememberStorageFailure();
    bool storeMasterDocument(const engine::HttpResponse& response, bool& allowed);
    bool storeVersionedDocument(const engine::HttpResponse& response, ParseCenter::kMasterType kind,
                                const char* recordName);
    bool holdVersionRecords();
    static bool writeVersionRecord(const std::string& recordName, const std::string& version);
    static void onEnforceUpdateClosed();

    bool started_ = false;
    bool settingReady_ = false;
    bool wordReady_ = false;
    bool appReady_ = false;
    // Some document did not arrive or was rejected during this boot.
    bool downloadFailed_ = false;
    // The first document refused during this boot, and why, for a first start's message.
    std::string refusedDocument_;
    // Why the save could not take a document during this boot, for a first start's message.
    std::string storageFailure_;
    int worstCheck_ = GameData::kResultLatest;
    Outcome outcome_ = Outcome::kLoading;
    // The setting and word requests the master document's checks asked for, sent once it is
    // committed.
    std::vector<std::pair<std::string, Handler>> deferredRequests_;
    // The server's version of each versioned document, from the master document of this boot.
    std::map<std::string, std::string> serverVersions_;
};
