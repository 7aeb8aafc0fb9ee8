// Tests of the application object: the random seed, the start (storage, services, search paths,
// the boot scene), a save it cannot use, the order of the background and foreground steps as the
// host and the screens see them, the return to a fresh main screen, the one-time restart and the
// video-ad start-up.
#include "Classes/Native/AppLifecycle.h"

#include "BuildSettings.h"
#include "Classes/Module/ApiCenter.h"
#include "Classes/Module/CacheDAO.h"
#include "Classes/Module/GameData.h"
#include "Classes/Module/PlayerCharaDAO.h"
#include "Classes/Module/PlayerDAO.h"
#include "Classes/Module/UserSettingDAO.h"
#include "engine/audio/RecordingAudioScope.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Random.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/Classes/Scene/LogoSceneFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <sqlite3.h>

namespace {

using boottest::kMainSceneName;
using modeltest::kFixedNow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

engine::Director* director() {
    return engine::Director::getInstance();
}

// Tests here work in one of two ways. Some prepare the model with bootedModel or storeEarlierRun
// and drive an AppLifecycle of their own, so no boot runs. The others call startBoot and, where
// they need the application object, reach it through app().
class AppLifecycleTest : public boottest::LogoSceneFixture {
protected:
    // The model as a finished boot leaves it: stored documents, the saved state loaded.
    void bootedModel(const std::string& playerAssignments) {
        // The assignments are written as in an SQL UPDATE, such as "tutorialPhase = 9,
        // firstTimeToEnterFg = 2", and must be in the stored player before init() loads it.
        // host().clear() comes last, so host calls made while the model is prepared do not show up
        // in the call lists the tests compare.
        storeEarlierRun({});
        setPlayer(playerAssignments);
        model().loadMaster();
        model().setReady(true);
        model().init();
        host().clear();
    }
    // A running scene holding one screen child with the given tag (0 is the main screen).
    static void runScreenWithTag(int tag) {
        engine::Scene* const scene = engine::Scene::create();
        engine::Node* const screen = engine::Node::create();
        screen->setTag(tag);
        scene->addChild(screen);
        director()->runWithScene(scene);
    }
    std::vector<std::string> hostCallNames() { return host().callNames(); }

    // A member, so that the recording covers the whole test and countCalls gives the full number
    // of pauses or resumes.
    engine::RecordingAudioScope audio_;
};

TEST_F(AppLifecycleTest, ConstructionSeedsTheGeneratorWithTheTimeAndDiscardsTenDraws) {
    // Works out the expected number by hand: the same seed, ten draws thrown away, then the
    // eleventh kept for the comparison.
    engine::seedRandom(kFixedNow);
    for (int draw = 0; draw < 10; ++draw) {
        engine::lrand48();
    }
    const long eleventh = engine::lrand48();
    // Moves the generator to another sequence, so the match below has to come from the
    // constructor's own seeding and not from the state the lines above left behind.
    engine::seedRandom(12345);

    const AppLifecycle app;
    EXPECT_EQ(engine::lrand48(), eleventh);
}

TEST_F(AppLifecycleTest, AsksForAnRgba8SurfaceWithDepthAndStencil) {
    const AppLifecycle app;
    const engine::Application::SurfaceAttributes surface = app.getSurfaceAttributes();
    EXPECT_EQ(surface.redBits, 8);
    EXPECT_EQ(surface.greenBits, 8);
    EXPECT_EQ(surface.blueBits, 8);
    EXPECT_EQ(surface.alphaBits, 8);
    EXPECT_EQ(surface.depthBits, 24);
    EXPECT_EQ(surface.stencilBits, 8);
}

TEST_F(AppLifecycleTest, StartOpensTheStorageStartsTheServicesAndRunsTheBootScene) {
    serveAll({});
    // With the master answer held back the boot cannot go on, so the checks see the state that the
    // start itself leaves.
    server().hold(boottest::kMasterPath);
    // Wrong paths are planted in two objects that outlive a start. The loop at the end finds the
    // right path only if the start sets it again, not just when an object is first made.
    sqliteDAO::getInstance(sqliteDAO::kTableChara)->setDBPath("/nowhere/other.db");
    CacheDAO::getInstance(sqliteDAO::kTableChara)->setDBPath("/nowhere/other.db");

    ASSERT_NE(startBoot(), nullptr);

    // A superset check, because the start may make other host calls as well. The order of these
    // two is compared separately below.
    EXPECT_THAT(hostCallNames(), ::testing::IsSupersetOf({"onInitNotification", "initVideoAd"}));
    const auto initVideo = host().callsNamed("initVideoAd");
    ASSERT_EQ(initVideo.size(), 1u);
    EXPECT_EQ(initVideo[0].args, (std::vector<std::string>{build_settings::kHostActivityClass,
                                                           build_settings::kVideoAdAppKey,
                                                           build_settings::kVideoAdSecondAppKey}));
    // Compares positions in the recorded list: notifications are set up before the video ads. Had
    // onInitNotification not been recorded, its position would be the length of the list, which is
    // never less than the other one, so the check would fail then too.
    EXPECT_LT(
        std::find(host().calls().begin(), host().calls().end(),
                  RecordingHost::Call{"onInitNotification", {}}) -
            host().calls().begin(),
        std::find_if(host().calls().begin(), host().calls().end(),
                     [](const RecordingHost::Call& call) { return call.name == "initVideoAd"; }) -
            host().calls().begin());
    // The interval is in seconds per frame, so this is 30 frames a second.
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 30.0f);
    // One row each: after the start these tables are neither empty nor hold a second row.
    EXPECT_EQ(PlayerDAO::getInstance()->countAlldata(), 1);
    EXPECT_EQ(UserSettingDAO::getInstance()->countAlldata(), 1);

    const std::string database = writableDir().path() + "vorpel.db";
    // Goes through the table kinds by number, from 0 to kTableCount - 1. Every kind must point at
    // the one database file, while the CacheDAO objects are checked just for the range from
    // kTablePlanet to kTableWordPhrase. The number is printed on failure to tell which table was
    // wrong.
    for (int kind = 0; kind < sqliteDAO::kTableCount; ++kind) {
        const auto table = static_cast<sqliteDAO::kTable>(kind);
        EXPECT_EQ(sqliteDAO::getInstance(table)->getDBPath(), database) << kind;
        EXPECT_EQ(sqliteDAO::getInstance(table)->getTableName(), sqliteDAO::tableNameOf(table));
        if (kind >= sqliteDAO::kTablePlanet && kind <= sqliteDAO::kTableWordPhrase) {
            EXPECT_EQ(CacheDAO::getInstance(table)->getDBPath(), database) << kind;
        }
    }
}

TEST_F(AppLifecycleTest, LayoutsAreSearchedInTheirFolderOnceHoweverOftenTheGameStarts) {
    const std::string assets = std::string(VORPEL_SOURCE_DIR) + "/assets/";
    ApiCenter::setBaseUrl(refusedBaseUrl());
    // FileUtils is one shared object that lives on through both rounds, while the director is
    // reset and the application is new each time. A start that simply added its folder would leave
    // it in the list twice after the second round.
    for (int start = 0; start < 2; ++start) {
        director()->reset();
        AppLifecycle app;
        ASSERT_TRUE(app.onStart());
    }
    // ElementsAre also fixes the order: the layout folder is tried first, then the asset root. The
    // root has to stay in the list, because names that carry their own folder, such as
    // plist/info.plist, are found through it.
    EXPECT_THAT(engine::FileUtils::getInstance().getSearchPaths(),
                ElementsAre(assets + "csb/", assets));
    EXPECT_NE(engine::FileUtils::getInstance().fullPathForFilename("csb/loadong.csb"), "");
    EXPECT_NE(engine::FileUtils::getInstance().fullPathForFilename("plist/info.plist"), "");
}

TEST_F(AppLifecycleTest, StartMakesTheViewTitledVorpelOnlyWhenThereIsNone) {
    ApiCenter::setBaseUrl(refusedBaseUrl());
    for (const bool hadView : {false, true}) {
        director()->reset();
        // Declared before app, so it outlives the view factory that holds a reference to it.
        std::vector<std::string> titles;
        AppLifecycle app;
        app.setHasView(hadView);
        // Stands in for making a real view: it notes the title and reports success. In the round
        // without a view it must run once, with "Vorpel"; in the round with a view it must not
        // run, and titles stays empty. hasView() is true after both.
        app.setViewFactory([&titles](const std::string& title) {
            titles.push_back(title);
            return true;
        });
        ASSERT_TRUE(app.onStart());
        EXPECT_EQ(titles,
                  hadView ? std::vector<std::string>{} : std::vector<std::string>{"Vorpel"});
        EXPECT_TRUE(app.hasView());
    }
}

// ---- a save the game cannot use

void writeBytes(const std::string& path, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes are in the file when the function returns. Binary mode keeps them from being changed
    // on the way.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Gives an empty string when the file cannot be opened.
std::string readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A real SQLite database holding what the SQL makes.
void makeDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // After the close no connection holds the file, so the caller can cut it or change its
    // permissions.
    sqlite3_close(db);
}

// A save as a few hundred resident rows make it, several pages long.
void makeLongSave(const std::string& path) {
    std::string sql = "CREATE TABLE filler (id INTEGER PRIMARY KEY, text TEXT);";
    // 200 rows of 200 characters make at least 40,000 bytes, about ten pages of 4096 bytes.
    // Cutting such a file in half keeps the header at its start but loses whole pages.
    for (int row = 0; row < 200; ++row) {
        sql += "INSERT INTO filler (text) VALUES ('" + std::string(200, 'x') + "');";
    }
    makeDatabase(path, sql);
}

struct BrokenSave {
    const char* name;
    // A plain function pointer, so the lambdas in the table below must not capture anything.
    void (*make)(const std::string& path);
    // Words the message must hold besides the path.
    const char* problem;
};
// GoogleTest finds this function through the type's namespace and prints the name in its reports
// instead of the raw bytes of the struct.
void PrintTo(const BrokenSave& save, std::ostream* out) {
    *out << save.name;
}

const BrokenSave kBrokenSaves[] = {
    {"random bytes",
     [](const std::string& path) {
         // The fixed seed gives the same noise in each run, so a failure can be repeated.
         std::mt19937 bytes(9);
         std::string noise(8192, '\0');
         for (char& byte : noise) {
             byte = static_cast<char>(bytes());
         }
         writeBytes(path, noise);
     },
     "not a save database"},
    {"a truncated file",
     [](const std::string& path) {
         makeLongSave(path);
         // The header is still that of a SQLite database, so this case gets past a look at the
         // first bytes and has to be caught by a check of the content.
         std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
     },
     "damaged"},
    {"a reshaped player table",
     [](const std::string& path) {
         // A sound database that SQLite opens without complaint. The fault is just in the columns,
         // so it shows when the player table is compared with what the game expects.
         makeDatabase(path, "CREATE TABLE player (id INTEGER PRIMARY KEY, score INTEGER);"
                            "INSERT INTO player VALUES (1, 5);");
     },
     "no column app_ver"},
    {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); },
     "not a file"},
    {"a read-only file",
     [](const std::string& path) {
         makeLongSave(path);
         // permissions() replaces the whole mode by default, so the owner's right to write goes
         // too. The content is a sound database, which leaves the missing write access as what
         // this case adds.
         std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
     },
     "read-only"},
};

class AppLifecycleBrokenSaveTest : public AppLifecycleTest,
                                   public ::testing::WithParamInterface<BrokenSave> {};

TEST_P(AppLifecycleBrokenSaveTest, SaysWhatIsWrongAndWhereLeavesTheFileAndStartsNothing) {
    const std::string path = writableDir().path() + "vorpel.db";
    // Clears the path for the case to build on: create_directory, for one, cannot make a directory
    // where a file stands. remove() does not mind if there is nothing to delete.
    std::filesystem::remove(path);
    GetParam().make(path);
    // The directory case has no bytes to compare, so it is checked in another way at the end.
    const bool isFile = std::filesystem::is_regular_file(path);
    const std::string before = isFile ? readBytes(path) : "";
    serveAll({});
    // Points the game at the recording server, so a request sent in spite of the broken save would
    // show up in requested().
    ApiCenter::setBaseUrl(server().baseUrl());

    EXPECT_EQ(startBoot(), nullptr) << "no boot runs on a save the game cannot use";
    // The application object exists although no boot runs, and it still gets these events.
    // Leaving, returning and leaving again must not write to the save, register a notification or
    // show the message a second time.
    app()->onEnterBackground();
    app()->onEnterForeground();
    app()->onEnterBackground();
    settle();

    const std::vector<std::string> shown = messages();
    // Exactly one message for the start and the three events together. The size is asserted
    // because the next checks read shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_THAT(shown[0], ::testing::HasSubstr(path));
    EXPECT_THAT(shown[0], ::testing::HasSubstr(GetParam().problem));
    EXPECT_EQ(app()->getSaveProblem(), shown[0]);
    EXPECT_THAT(requested(), IsEmpty()) << "the master server is not asked";
    EXPECT_THAT(host().callsNamed("onRegisterNotificationOnce"), IsEmpty());
    if (isFile) {
        EXPECT_EQ(readBytes(path), before) << "the file is left as it was";
        // SQLite keeps a rollback journal beside the database during a write, so one left here
        // would mean that a write had been begun on the broken save.
        EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    } else {
        // The directory must still be there with nothing created inside it.
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_TRUE(std::filesystem::is_empty(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, AppLifecycleBrokenSaveTest, ::testing::ValuesIn(kBrokenSaves));

TEST_F(AppLifecycleTest, ASaveAKilledRunLeftWithItsJournalStartsTheBoot) {
    serveAll({});
    server().hold(boottest::kMasterPath);
    const std::string path = writableDir().path() + "vorpel.db";
    // A transaction under way when the process died: the journal holds the pages before it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The tiny page cache leaves SQLite little room to hold changed pages in memory, which pushes
    // them out to the disk while the transaction is still open. The UPDATE also shows that a
    // player table is already in place before this test starts the game.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN; UPDATE player SET star = 77;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Both files are copied while the transaction is open, because the ROLLBACK below puts the
    // database back and ends the journal. The copies keep the state a killed process would leave.
    std::filesystem::copy_file(path, path + ".during");
    std::filesystem::copy_file(path + "-journal", path + ".journal");
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The two copies take their places once the connection is closed. SQLite finds a journal by
    // the database name followed by "-journal", so the second name must match the first exactly.
    // The next open then rolls the unfinished change back.
    std::filesystem::rename(path + ".during", path);
    std::filesystem::rename(path + ".journal", path + "-journal");

    EXPECT_NE(startBoot(), nullptr);
    EXPECT_THAT(messages(), IsEmpty());
    EXPECT_EQ(app()->getSaveProblem(), "");
    // The value from before the UPDATE. 77 would mean that the unfinished transaction had been
    // taken as saved.
    EXPECT_EQ(PlayerDAO::getInstance()->getOneData(PlayerDAO::star), "0");
}

TEST_F(AppLifecycleTest, LeavingBeforeTheBootDataIsReadySchedulesNothing) {
    // model() is used before the clear, so any host call that comes from setting it up is not
    // counted. setReady(true) is not called, which is what sets this test apart from the next one.
    model();
    host().clear();
    AppLifecycle app;
    app.onEnterBackground();

    // The whole list: the ad views are released, but there is no onCancelAll and no new
    // notification. Animation and music stop all the same, as they do not depend on the boot data.
    EXPECT_THAT(hostCallNames(), ElementsAre("releaseNADView", "releaseNADIcon"));
    EXPECT_FALSE(director()->isAnimating());
    EXPECT_EQ(audio_.engine().countCalls("pauseBackgroundMusic"), 1u);
}

TEST_F(AppLifecycleTest, LeavingAfterTheBootSavesThenReplacesEveryNotification) {
    bootedModel("tutorialPhase = 9, firstTimeToEnterFg = 2");
    // Moves the clock on a minute, so the lastPlayedAt read below can be told from a time stored
    // at kFixedNow.
    setNow(kFixedNow + 60);
    AppLifecycle app;
    app.onEnterBackground();

    const std::vector<std::string> names = hostCallNames();
    // Guards the begin() + 3 below. Just the first three calls are compared: the old notifications
    // are cancelled before anything else follows, and what follows is left open.
    ASSERT_GE(names.size(), 3u);
    EXPECT_THAT(std::vector<std::string>(names.begin(), names.begin() + 3),
                ElementsAre("releaseNADView", "releaseNADIcon", "onCancelAll"));
    EXPECT_EQ(PlayerDAO::getInstance()->getOneData(PlayerDAO::lastPlayedAt),
              std::to_string(kFixedNow + 60));
    // The flag was stored as 2, so the one-time restart is already behind this player.
    EXPECT_THAT(host().callsNamed("restartApp"), IsEmpty());
}

// Where the player leaves from decides whether a fresh main screen waits on return.
struct LeaveCase {
    const char* name;
    int screenTag;
    int tutorialPhase;
    bool mainSceneReady;
    bool expectMainScreen;
};
void PrintTo(const LeaveCase& leave, std::ostream* out) {
    *out << leave.name;
}

class AppLifecycleLeaveTest : public AppLifecycleTest,
                              public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(AppLifecycleLeaveTest, ReturnsToAFreshMainScreenOnlyFromOtherScreensAfterTheTutorial) {
    const LeaveCase& leave = GetParam();
    bootedModel("tutorialPhase = " + std::to_string(leave.tutorialPhase) +
                ", firstTimeToEnterFg = 2");
    model().setFirstMainSceneReady(leave.mainSceneReady);
    runScreenWithTag(leave.screenTag);
    AppLifecycle app;

    app.onEnterBackground();

    // The plain scene from runScreenWithTag does not carry the main scene's name, so the name
    // tells whether the scene was replaced. The number of main scenes made and the dismissed
    // interstitial must agree with it.
    EXPECT_EQ(director()->getRunningScene()->getName() == kMainSceneName, leave.expectMainScreen);
    EXPECT_EQ(mainScenesMade(), leave.expectMainScreen ? 1 : 0);
    EXPECT_EQ(host().callsNamed("dismissNADInterstitialView").size(),
              leave.expectMainScreen ? 1u : 0u);
    EXPECT_FALSE(director()->isAnimating());
}

// The first case meets all the conditions, and each of the others changes one of them: tag 1 to 0,
// tutorial phase 9 to 8, or no main scene ready yet. Any one of these is enough to keep the
// current screen, and 9 is the lowest phase shown here to count as past the tutorial.
INSTANTIATE_TEST_SUITE_P(Screens, AppLifecycleLeaveTest,
                         ::testing::Values(LeaveCase{"FromTheShop", 1, 9, true, true},
                                           LeaveCase{"FromTheMainScreen", 0, 9, true, false},
                                           LeaveCase{"DuringTheTutorial", 1, 8, true, false},
                                           LeaveCase{"BeforeAnyMainScreen", 1, 9, false, false}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             // These names become part of the test names, where GoogleTest takes
                             // just letters, digits and underscores. The broken-save names contain
                             // spaces, so that suite goes by index instead.
                             return info.param.name;
                         });

TEST_F(AppLifecycleTest, TheFirstLeaveAfterTheVeryFirstBootRestartsOnce) {
    // A flag of 1 is what triggers the restart. The leave raises it to 2, the value the other
    // tests start from, so a later leave passes the restart by.
    bootedModel("tutorialPhase = 1, firstTimeToEnterFg = 1");
    runScreenWithTag(0);
    AppLifecycle app;

    app.onEnterBackground();
    EXPECT_EQ(model().getFirstTimeToEnterFgFlg(), 2);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(host().callsNamed("restartApp").size(), 1u);

    // Clears the ended state of the first leave, so hasEnded() below speaks for the second leave
    // alone. The host is not cleared, so its count of 1 covers both leaves.
    director()->reset();
    app.onEnterForeground();
    app.onEnterBackground();
    EXPECT_EQ(host().callsNamed("restartApp").size(), 1u);
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(AppLifecycleTest, ReturningCancelsEveryNotificationBeforeTheScreensHearOfIt) {
    bootedModel("tutorialPhase = 9, firstTimeToEnterFg = 2, lastPlayedAt = " +
                std::to_string(kFixedNow - 3600));
    // Away since an hour ago and asleep an hour from now: the resident was awake for all 3600
    // seconds, so the return has stars to add.
    putResident(1, "lv = 1, sleep = " + std::to_string(kFixedNow + 3600));
    const long long starsBefore = model().getStar();
    host().clear();
    AppLifecycle app;
    // Stopped by hand, so isAnimating() below shows that the return started it again.
    director()->stopAnimation();
    std::vector<std::string> callsWhenHeard;
    long long starsWhenHeard = -1;
    // Copies the host calls and the stars at the moment the event arrives, which is what a
    // listening screen would find. The -1 above would remain if the event never came.
    director()->getEventDispatcher()->addCustomEventListener("event_come_to_foreground",
                                                             [&](engine::EventCustom*) {
                                                                 callsWhenHeard = hostCallNames();
                                                                 starsWhenHeard = model().getStar();
                                                             });

    app.onEnterForeground();

    EXPECT_TRUE(director()->isAnimating());
    // The list ends with onCancelAll: sendStartSession is not in it yet, and is found as the last
    // call once the return is complete. The stars earned while away are already added when the
    // screens hear the event.
    EXPECT_THAT(callsWhenHeard,
                ElementsAre("createNADViewBottom", "createNADIconLoader", "createNADIconViewTop",
                            "createNADIconViewBottom", "loadNADIcon", "hideNADIconViewBottom",
                            "showNADIconViewTop", "onCancelAll"));
    EXPECT_GT(starsWhenHeard, starsBefore);
    EXPECT_EQ(hostCallNames().back(), "sendStartSession");
    EXPECT_EQ(audio_.engine().countCalls("resumeBackgroundMusic"), 1u);
    EXPECT_EQ(host().callsNamed("createNADIconViewTop")[0].args, std::vector<std::string>{"1"});
    EXPECT_EQ(host().callsNamed("createNADIconViewBottom")[0].args, std::vector<std::string>{"5"});
}

// The documents are stored but no version record was ever loaded: the model still counts the
// game as a first one and has no time away to replay.
TEST_F(AppLifecycleTest, ReturningToAFirstGameReplaysNoTimeAway) {
    storeEarlierRun({});
    setPlayer("lastPlayedAt = " + std::to_string(kFixedNow - 3600));
    putResident(1, "lv = 1, sleep = " + std::to_string(kFixedNow + 3600));
    AppLifecycle app;
    app.onEnterForeground();
    // The same hour away and the same resident as in the test above, yet no stars, because init()
    // never loaded the saved state.
    EXPECT_EQ(model().getStar(), 0);
    EXPECT_EQ(hostCallNames().back(), "sendStartSession");
}

// The player leaves and comes back while a later start's boot still waits for the master
// server: the time away is replayed once, by the boot, once the save is loaded. A planned sleep
// that came during the boot stays, so the resident produces only until it fell asleep.
TEST_F(AppLifecycleTest, ReturningDuringALaterStartsBootReplaysTheTimeAwayOnceAfterTheLoad) {
    // The resident counts from kFixedNow - 3600 to kFixedNow + 5, so 3605 seconds. The save is
    // loaded at kFixedNow + 10, and the last 5 seconds earn nothing.
    const long fellAsleep = kFixedNow + 5;
    storeEarlierRun({});
    setPlayer("tutorialPhase = 9, firstTimeToEnterFg = 2, lastPlayedAt = " +
              std::to_string(kFixedNow - 3600));
    putResident(1, "lv = 1, sleep = " + std::to_string(fellAsleep));
    serveAll({});
    server().hold(boottest::kMasterPath);
    ASSERT_NE(startBoot(), nullptr);
    // Waits until the boot has really asked for the master data, so the leave and the return below
    // fall in the middle of the boot and not before it.
    ASSERT_TRUE(server().waitForRequest(boottest::kMasterPath));

    app()->onEnterBackground();
    app()->onEnterForeground();
    // The clock moves before the answer is let go, so the planned sleep already lies in the past
    // when the boot loads the save.
    setNow(kFixedNow + 10);
    server().release(boottest::kMasterPath);
    settle();

    ASSERT_TRUE(model().getReady());
    EXPECT_EQ(
        PlayerDAO::getInstance()->getPlayerCharaDAO()->getOneDataById(1, PlayerCharaDAO::sleep),
        std::to_string(fellAsleep));
    const long long earned = model().getEarnedStarInBg();
    EXPECT_GT(earned, 0);
    // Had the time away been added twice, the total would be more than the earned amount.
    EXPECT_EQ(model().getStar(), earned);
}

TEST_F(AppLifecycleTest, VideoAdStartUpIsLoggedAndSuccessPreparesTheAds) {
    serveAll({});
    server().hold(boottest::kMasterPath);
    ASSERT_NE(startBoot(), nullptr);
    // Made after the start, so the lines found below come from the answers and not from the boot.
    const engine::LogCapture log;

    // A failure is just logged and leaves the receiver in place for the success that follows. The
    // count of one prepareVideoAd below shows that the success alone asks for it.
    host().answerVideoInit(false, "the app key is unknown");
    EXPECT_TRUE(log.hasLine("the app key is unknown"));
    host().answerVideoInit(true);
    EXPECT_TRUE(log.hasLine("success init ad"));
    EXPECT_EQ(host().callsNamed("prepareVideoAd").size(), 1u);
    host().answerVideoPrepare(false, "no fill");
    EXPECT_TRUE(log.hasLine("prepareAdFailure no fill"));
}

TEST_F(AppLifecycleTest, AVideoAdAnswerAfterTheApplicationWentIsDropped) {
    {
        // The inner block ends the application's life before the answer comes. Its registration
        // with the plugin has to end with it, or the answer would be handed to an object that is
        // gone.
        AppLifecycle app;
        ApiCenter::setBaseUrl(refusedBaseUrl());
        ASSERT_TRUE(app.onStart());
        director()->reset();
    }
    const engine::LogCapture log;
    host().answerVideoInit(true);
    EXPECT_TRUE(log.contains("no receiver registered"));
    EXPECT_THAT(host().callsNamed("prepareVideoAd"), IsEmpty());
}

} // namespace
