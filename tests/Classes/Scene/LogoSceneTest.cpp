// Boot tests against a master server on 127.0.0.1: the documents fetched on first and later
// starts, downloads that fail in each way, the hand-over to the tutorial or main screen after the
// logo delay, and what the boot screen must never do (save empty counters, run a dead boot).
#include "BuildSettings.h"
#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/ParseCenter.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Scene/SceneFactory.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/Scene/LogoSceneFixture.h"
#include "tests/support/FailingVfs.h"

#include <algorithm>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace boottest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;
using Outcome = LogoScene::Outcome;
using Fault = testsupport::MasterServer::Fault;

// Column 1 of planet row 1 ("tap_star"): 1 in the fixture documents, 7 in setting_new.json.
constexpr int kPlanetTapStarColumn = 1;
// Column 1 of word_message row 2 (the share text) differs between word.json and word_new.json.
constexpr int kWordTextColumn = 1;

class LogoSceneTest : public LogoSceneFixture {};

// Walks the whole boot of an empty save: documents, host calls, the logo delay, then the screen
// change. The default MasterContent names version 1.2.0 for both setting and word, and a new save
// holds neither, so both are fetched.
TEST_F(LogoSceneTest, FirstStartFetchesEveryDocumentAndHandsOverToTheTutorialAfterOneSecond) {
    serveAll({});
    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    const std::vector<std::string> paths = requested();
    ASSERT_EQ(paths.size(), 4u);
    // The order inside each pair is left open, but the pairs themselves are ordered: the setting
    // and word requests depend on the versions in the master document, so they can reach the
    // server only after the first two.
    EXPECT_THAT(std::vector<std::string>(paths.begin(), paths.begin() + 2),
                UnorderedElementsAre(kMasterPath, kInstallAppPath));
    EXPECT_THAT(std::vector<std::string>(paths.begin() + 2, paths.end()),
                UnorderedElementsAre(kSettingPath, kWordPath));
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_TRUE(model().getReady());
    EXPECT_EQ(model().getFirstTimeToEnterFgFlg(), 1);
    EXPECT_EQ(masterCell(sqliteDAO::kTablePlanet, 1, kPlanetTapStarColumn), "1");
    // The host calls are counted as well as checked, so a boot that reported its start twice would
    // fail here even though the screens looked right.
    const std::vector<RecordingHost::Call> conversions = host().callsNamed("sendConversion");
    ASSERT_EQ(conversions.size(), 1u);
    EXPECT_EQ(conversions[0].args, std::vector<std::string>{build_settings::kFoxMeasurementUrl});
    EXPECT_EQ(host().callsNamed("sendStartSession").size(), 1u);
    EXPECT_EQ(host().callsNamed("createNADViewBottom").size(), 1u);

    // The two steps bracket the one-second delay: 0.9 s must still show the logo, and 0.9 + 0.2 =
    // 1.1 s must have moved on. The frames run by settle() count towards the delay too, so the
    // first step keeps a margin of a few frames.
    stepSeconds(0.9f);
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_EQ(tutorialScenesMade(), 0);

    stepSeconds(0.2f);
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(LogoScene::getLastOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(arrivingSceneName(), kTutorialSceneName);
    EXPECT_EQ(tutorialScenesMade(), 1);
    EXPECT_EQ(mainScenesMade(), 0);

    // Until here the tutorial scene may still be inside a transition, which is why
    // arrivingSceneName() was used above. After this step the transition must be over and the
    // scene itself must be the running one.
    stepSeconds(1.1f);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getName(), kTutorialSceneName);
}

TEST_F(LogoSceneTest, BootOnTheBundledDocumentsThroughTheDefaultFileUrlReachesTheHandOver) {
    // Replaces the local server address that the fixture set, so it has to come before startBoot()
    // sends the first requests. Nothing is served in this test because the documents come from the
    // build's default location.
    ApiCenter::setBaseUrl(build_settings::kMasterBaseUrl);
    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(1.1f);

    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(arrivingSceneName(), kTutorialSceneName);
    // No fixture document is involved, so the check asks for several planet rows rather than for a
    // particular value.
    EXPECT_GT(CacheDAO::getInstance(sqliteDAO::kTablePlanet)->countAlldata(), 1);
}

// How the master document can fail to arrive on the very first start.
struct FirstStartFailure {
    const char* name;
    Fault fault;
    // Null keeps the master document that serveAll() put in place; any other text replaces it.
    const char* body;
    // True points the game at a port that refuses connections. No request then reaches the server,
    // so the fault has no effect in that case.
    bool refused;
};
// GoogleTest finds this overload through the argument's type and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const FirstStartFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class LogoSceneFirstStartOfflineTest : public LogoSceneFixture,
                                       public ::testing::WithParamInterface<FirstStartFailure> {};

// With no stored content to fall back on, a missing master document must end the boot. Everything
// is served first and then one thing is broken, so the master document is the cause of the
// failure.
TEST_P(LogoSceneFirstStartOfflineTest, ShowsTheHttpErrorOnceAndNoSceneChangeFollows) {
    const FirstStartFailure& failure = GetParam();
    serveAll({});
    if (failure.refused) {
        ApiCenter::setBaseUrl(refusedBaseUrl());
    }
    if (failure.body != nullptr) {
        server().serve(kMasterPath, failure.body);
    }
    server().setFault(kMasterPath, failure.fault);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    // Three seconds is well past the one-second logo delay, so a hand-over that had been scheduled
    // despite the error would show up in the scene counts below.
    stepSeconds(3.0f);

    // Exactly one box is expected, even when the connection is refused and the install-app request
    // fails along with the master request.
    EXPECT_THAT(messages(), ElementsAre(word(GameData::kWordHttpError)));
    // Guards the comparison above: if the word table gave an empty text, an empty message box
    // would match it.
    EXPECT_NE(word(GameData::kWordHttpError), "");
    EXPECT_EQ(boot->getOutcome(), Outcome::kHttpError);
    EXPECT_FALSE(model().getReady());
    EXPECT_EQ(mainScenesMade() + tutorialScenesMade(), 0);
    EXPECT_EQ(boot->getParent(), engine::Director::getInstance()->getRunningScene());
    // Without a master document there are no versions to compare, so neither of the two dependent
    // documents may be asked for.
    EXPECT_EQ(server().requestCount(kSettingPath) + server().requestCount(kWordPath), 0);
}

// The last argument turns each case name into the test's suffix. GoogleTest needs these suffixes
// to be unique and made of letters, digits or underscores, so a new case name must not contain
// spaces.
INSTANTIATE_TEST_SUITE_P(
    MasterMissing, LogoSceneFirstStartOfflineTest,
    ::testing::Values(FirstStartFailure{"ConnectionRefused", Fault::kNone, nullptr, true},
                      FirstStartFailure{"NotFound", Fault::kNotFound, nullptr, false},
                      FirstStartFailure{"CutBody", Fault::kCutBody, nullptr, false}),
    [](const ::testing::TestParamInfo<FirstStartFailure>& info) { return info.param.name; });

// A first start whose documents arrived but could not be had for another reason than the network
// names that reason instead of blaming the network.
TEST_F(LogoSceneTest, AFirstStartNamesADocumentRefusedOrASaveThatCannotTakeIt) {
    // Must name the same file the game opens, since it is both deleted between cases and expected
    // in the full-disk message.
    const std::string save = writableDir().path() + "vorpel.db";
    // An empty masterBody keeps the good document from serveAll(). The first body is one byte over
    // the limit, the smallest size that must be refused. Messages are compared by their beginning,
    // so a case may leave out the part that carries further detail.
    const struct {
        const char* name;
        std::string masterBody;
        bool diskFull;
        Outcome outcome;
        std::string message;
    } cases[] = {
        {"a document larger than the game accepts",
         std::string(build_settings::kMasterDocumentMaxBytes + 1, ' '), false,
         Outcome::kDocumentRefused,
         "The master document json/master.json was refused: it is larger than the " +
             std::to_string(build_settings::kMasterDocumentMaxBytes) +
             " bytes the game accepts. Vorpel cannot start its first game without it."},
        {"a document that is not the format", "{\"gameMaster\": [", false,
         Outcome::kDocumentRefused, "The master document json/master.json was refused: "},
        {"a full disk", "", true, Outcome::kSaveNotWritable,
         "The save " + save +
             " cannot be written: the disk is full. Vorpel keeps its content "
             "there before the first game"},
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.name);
        // Each case is a new process on a new save.
        engine::Director::getInstance()->reset();
        // The reset also discards the window size, so it is set again before the next boot scene
        // is built.
        engine::Director::getInstance()->setWinSize({960.0f, 1704.0f});
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
        // The file is deleted after the database and model objects have been dropped, so the next
        // boot opens a new save instead of carrying on with the previous case's state.
        std::filesystem::remove(save);
        serveAll({});
        if (!failure.masterBody.empty()) {
            server().serve(kMasterPath, failure.masterBody);
        }
        LogoScene* const boot = startBoot();
        ASSERT_NE(boot, nullptr);
        {
            // Created after startBoot() so that the refusals begin while the responses are being
            // stored, and destroyed with the block so that the checks and the next case run on a
            // working disk. The 0 lets no change through: the first write already meets a full
            // disk.
            std::optional<storagetest::FailingVfs> disk;
            if (failure.diskFull) {
                disk.emplace(0, storagetest::FailingVfs::Refusal::kDiskFull);
            }
            settle();
        }
        const std::vector<std::string> shown = messages();
        ASSERT_FALSE(shown.empty());
        // The loop does not clear the recorded messages, so texts from earlier cases can come
        // first; the last one belongs to this case.
        EXPECT_THAT(shown.back(), ::testing::StartsWith(failure.message));
        EXPECT_NE(shown.back(), word(GameData::kWordHttpError));
        EXPECT_EQ(boot->getOutcome(), failure.outcome);
        EXPECT_EQ(mainScenesMade() + tutorialScenesMade(), 0);
    }
}

TEST_F(LogoSceneTest, LaterStartOfflineStartsAtOnceWithTheStoredTables) {
    storeEarlierRun({});
    // This phase sends the hand-over to the main screen. The first-start tests leave the player
    // row alone and get the tutorial.
    setPlayer("tutorialPhase = 9");
    ApiCenter::setBaseUrl(refusedBaseUrl());

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_TRUE(model().getReady());
    EXPECT_EQ(masterCell(sqliteDAO::kTablePlanet, 1, kPlanetTapStarColumn), "1");
    stepSeconds(1.1f);
    EXPECT_EQ(arrivingSceneName(), kMainSceneName);
    EXPECT_EQ(mainScenesMade(), 1);
}

TEST_F(LogoSceneTest, CurrentSettingAndWordFetchOnlyMasterAndInstallAppAndWaitForInstallApp) {
    storeEarlierRun({});
    serveAll({});
    // Holding the install-app response keeps the boot at the point where all other documents are
    // settled, which shows that this one is also waited for.
    server().hold(kInstallAppPath);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(server().waitForRequest(kInstallAppPath));
    // One request may stay in flight, namely the held one. A plain settle() here would wait for an
    // answer that comes only after release().
    settle(1);
    EXPECT_TRUE(boot->isReady(LogoScene::kReadySetting));
    EXPECT_TRUE(boot->isReady(LogoScene::kReadyWord));
    EXPECT_FALSE(boot->isAppReady());
    EXPECT_EQ(boot->getOutcome(), Outcome::kLoading);

    server().release(kInstallAppPath);
    settle();
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    // Stored and served versions are both 1.2.0, so there must be no setting or word request in
    // the whole boot.
    EXPECT_THAT(requested(), UnorderedElementsAre(kMasterPath, kInstallAppPath));
    EXPECT_THAT(messages(), IsEmpty());
}

// The ways the setting download of a needed update can fail while word and install-app succeed.
struct SettingFailure {
    const char* name;
    Fault fault;
};
void PrintTo(const SettingFailure& failure, std::ostream* out) {
    *out << failure.name;
}

class LogoSceneSettingFailsTest : public LogoSceneFixture,
                                  public ::testing::WithParamInterface<SettingFailure> {};

TEST_P(LogoSceneSettingFailsTest, TheGameStartsWithTheOldSettingTablesAndFetchesThemNextTime) {
    storeEarlierRun({});
    // Both served versions are above the stored 1.2.0, so both documents are due for an update and
    // just the setting download is made to fail.
    serveAll({"1.2.1", "1.2.1"});
    server().serveFile(kSettingPath, fixturePath("setting_new.json"));
    server().serveFile(kWordPath, fixturePath("word_new.json"));
    server().setFault(kSettingPath, GetParam().fault);
    // Read before the boot, because a successful word update overwrites this cell. Comparing it
    // later proves that the new text was not there from the start.
    const std::string oldWord = masterCell(sqliteDAO::kTableWordMessage, 2, kWordTextColumn);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(masterCell(sqliteDAO::kTablePlanet, 1, kPlanetTapStarColumn), "1");
    EXPECT_EQ(masterCell(sqliteDAO::kTableWordMessage, 2, kWordTextColumn), "New share text");
    EXPECT_NE(oldWord, "New share text");
    // The version records: the word document is now current, the setting one still is not, so
    // the next start, given the same master document, fetches the setting document again.
    EXPECT_EQ(model().getWordVersion(), "1.2.1");
    EXPECT_EQ(model().getSettingVersion(), "1.2.0");
    ASSERT_TRUE(ParseCenter::storeDocument(ParseCenter::kMasterTypeMaster,
                                           masterDocument({"1.2.1", "1.2.1"})));
    // The stored master document asks for 1.2.1 again. The setting record is still 1.2.0, so an
    // update is due, while the word record is already 1.2.1 and counts as the latest.
    EXPECT_EQ(model().checkSettingMaster(), GameData::kResultUpdate);
    EXPECT_EQ(model().checkWordMaster(), GameData::kResultLatest);
}

INSTANTIATE_TEST_SUITE_P(Download, LogoSceneSettingFailsTest,
                         ::testing::Values(SettingFailure{"NotFound", Fault::kNotFound},
                                           SettingFailure{"CutBody", Fault::kCutBody}),
                         [](const ::testing::TestParamInfo<SettingFailure>& info) {
                             return info.param.name;
                         });

TEST_F(LogoSceneTest, ARejectedSettingDocumentCountsAsAFailedDownload) {
    storeEarlierRun({});
    serveAll({"1.2.1", "1.2.0"});
    // The download itself succeeds and the body is valid JSON, but planet is a string where a
    // table is expected. The refusal therefore happens while storing, and must leave both the old
    // rows and the old version record in place.
    server().serve(kSettingPath, R"({"gameMaster": {"planet": "not a table"}})");

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_EQ(masterCell(sqliteDAO::kTablePlanet, 1, kPlanetTapStarColumn), "1");
    EXPECT_EQ(model().getSettingVersion(), "1.2.0");
}

// The same failed download that a later start survives is fatal here, because there are no earlier
// setting tables to play with.
TEST_F(LogoSceneTest, FirstStartWhoseSettingDownloadFailsRefusesAndStaysAFirstStart) {
    serveAll({});
    server().setFault(kSettingPath, Fault::kNotFound);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(2.0f);

    EXPECT_THAT(messages(), ElementsAre(word(GameData::kWordHttpError)));
    EXPECT_EQ(boot->getOutcome(), Outcome::kHttpError);
    EXPECT_EQ(tutorialScenesMade(), 0);
    // The next start must not take the empty setting tables for current ones.
    model().loadMaster();
    // Reloading from the save stands for the next start: the master document did arrive this time,
    // yet its presence alone must not end the first-game state.
    EXPECT_TRUE(model().isFirstGame());
}

TEST_F(LogoSceneTest, OneTimeRestartMovesOnWithoutTheLogoDelay) {
    storeEarlierRun({});
    setPlayer("tutorialPhase = 9, firstTimeToEnterFg = 2");
    serveAll({});

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();

    // No seconds are stepped before this check: with firstTimeToEnterFg at 2 the hand-over must
    // already have happened by the time the last response is handled. An ordinary start would
    // still be at kStarted here.
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(arrivingSceneName(), kMainSceneName);
    EXPECT_EQ(model().getFirstTimeToEnterFgFlg(), 2);
}

TEST_F(LogoSceneTest, TheHandOverWaitsForContentStillArriving) {
    storeEarlierRun({});
    setPlayer("tutorialPhase = 9, firstTimeToEnterFg = 2");
    serveAll({});
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The value 2 above removes the logo delay, so the incomplete content is the one thing left
    // that can hold the boot back. It has to be set before the boot starts.
    files.setContentComplete(false);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(2.0f);
    EXPECT_EQ(boot->getOutcome(), Outcome::kStarted);
    EXPECT_EQ(mainScenesMade(), 0);

    files.setContentComplete(true);
    // A fraction of a second is enough, which shows that the boot keeps checking while it waits
    // and does not begin a new delay once the content is complete.
    stepSeconds(0.2f);
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    EXPECT_EQ(mainScenesMade(), 1);
    stepSeconds(0.5f);
    EXPECT_EQ(mainScenesMade(), 1) << "the wait ends with the move";
}

TEST_F(LogoSceneTest, WithoutARegisteredScreenTheBootSaysSoAndStays) {
    SceneFactory::registerTutorialMainScene(nullptr);
    serveAll({});
    const engine::LogCapture log;

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    settle();
    stepSeconds(1.1f);

    EXPECT_EQ(boot->getOutcome(), Outcome::kNoMainScreen);
    EXPECT_TRUE(log.hasLine("LogoScene: the boot is complete; no tutorial main screen is "
                            "registered yet, staying on the loading screen"));
    EXPECT_EQ(boot->getParent(), engine::Director::getInstance()->getRunningScene());
    EXPECT_FALSE(SceneFactory::hasTutorialMainScene());
    EXPECT_TRUE(SceneFactory::hasMainScene());
}

// A start that skips the tutorial registers a tutorial creator that finishes it and builds the
// main screen; the console names the screen the player gets.
TEST_F(LogoSceneTest, AHandOverThatSkipsTheTutorialNamesTheMainScreen) {
    SceneFactory::registerTutorialMainScene([] {
        // The phase changes while the creator runs, after the boot has already chosen the tutorial
        // route. The console line can name the right screen only if it is worded after the creator
        // has returned.
        GameData::getInstance()->setTutuorialPahse(9);
        engine::Scene* const scene = engine::Scene::create();
        scene->setName(kMainSceneName);
        return scene;
    });
    serveAll({});
    const engine::LogCapture log;

    ASSERT_NE(startBoot(), nullptr);
    settle();
    stepSeconds(1.1f);

    EXPECT_EQ(arrivingSceneName(), kMainSceneName);
    EXPECT_TRUE(log.hasLine("LogoScene: the boot is complete; handing over to the main screen"));
    EXPECT_FALSE(log.contains("tutorial main screen"));
}

TEST_F(LogoSceneTest, TheBootScreenSavesNothingBeforeTheSavedStateIsLoaded) {
    storeEarlierRun({});
    setPlayer("star = 500, star_total = 800");
    serveAll({});
    // The saved state is loaded only once the master document has been dealt with, so holding it
    // keeps the model's counters empty for as long as the test needs.
    server().hold(kMasterPath);

    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(server().waitForRequest(kMasterPath));
    // The screen runs for eleven seconds with those empty counters. A save during that time would
    // overwrite the stored 500 stars with them.
    stepSeconds(11.0f);
    EXPECT_EQ(PlayerDAO::getInstance()->getOneData(PlayerDAO::star), "500");

    server().release(kMasterPath);
    settle();
    stepSeconds(1.1f);
    EXPECT_EQ(boot->getOutcome(), Outcome::kHandedOver);
    // The stored stars must reach the model once loading goes on, and the hand-over must not
    // change them in the save either.
    EXPECT_EQ(model().getStar(), 500);
    EXPECT_EQ(PlayerDAO::getInstance()->getOneData(PlayerDAO::star), "500");
}

TEST_F(LogoSceneTest, AResponseArrivingAfterTheBootScreenLeftIsDropped) {
    serveAll({});
    server().hold(kMasterPath);
    LogoScene* const boot = startBoot();
    ASSERT_NE(boot, nullptr);
    ASSERT_TRUE(server().waitForRequest(kMasterPath));
    // Lets the install-app request finish, so the held master response is the only one still to
    // come when the screen goes away.
    settle(1);
    const engine::LogCapture log;

    // Ends the boot scene while its request is still in flight. The boot pointer must not be used
    // after this line, which is why the checks below look at the log, the model, the tables and
    // the server instead.
    engine::Director::getInstance()->reset();
    server().release(kMasterPath);
    settle();

    EXPECT_TRUE(log.contains("arrived after the boot screen left; dropped"));
    EXPECT_FALSE(model().getReady());
    // An empty base table shows that the late master document was not stored, and the missing
    // setting request shows that the dead boot did not continue from it.
    EXPECT_EQ(sqliteDAO::getInstance(sqliteDAO::kTableBase)->countAlldata(), 0);
    EXPECT_EQ(server().requestCount(kSettingPath), 0);
}

} // namespace
} // namespace boottest
