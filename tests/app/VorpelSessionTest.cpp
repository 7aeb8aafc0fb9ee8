// Tests of a headless game session on the bundled content: the boot reaches its hand-over and
// stores the master documents; the first leave after the first boot restarts the application
// once, in the same process, on a fresh director; the away-time key moves the clock only while
// the game is in the background; an unusable master URL stops the run before it starts; the exit
// status tells a started game from a boot that ended without one, and from a save that cannot be
// used; a headless run's save keeps the time its clock reached; and a ten-minute absence earns
// ten minutes whatever the clock showed before.
#include "Classes/Module/GameData.h"
#include "Classes/Module/sqliteDAO.h"
#include "Classes/UI/TalUtils.h"
#include "app/vorpel/GameSession.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/MasterServer.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>

namespace {

constexpr const char* kHandOver = "LogoScene: the boot is complete";

// The first cell the query gives; empty when it gives none.
std::string firstCell(const std::string& databasePath, const std::string& sql) {
    sqlite3* database = nullptr;
    std::string cell;
    if (sqlite3_open_v2(databasePath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
            cell = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return cell;
}

// The number of rows of a table of the save database; -1 when it cannot be read.
int rowCount(const std::string& databasePath, const std::string& table) {
    sqlite3* database = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(databasePath.c_str(), &database, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = "select count(*) from \"" + table + "\"";
        if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            rows = sqlite3_column_int(statement, 0);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(database);
    return rows;
}

class VorpelSessionTest : public ::testing::Test {
protected:
    // The game's storage objects and model live for the whole process, as on a phone; each test
    // starts them afresh on its own data directory, as a first start would.
    void SetUp() override {
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
    }

    VorpelOptions headlessOptions() const {
        VorpelOptions options;
        options.headless = true;
        options.dataDir = dataDir_.path();
        return options;
    }
    // Steps headless frames until the log shows the hand-over, for at most `seconds` of game
    // time. Frames that wait for the master documents pass no game time, so a busy machine only
    // makes them more; a real deadline still ends a boot that never gets its answers.
    static bool stepUntilHandOver(GameSession& session, const engine::LogCapture& log,
                                  double seconds) {
        const double until = session.getSimulatedSeconds() + seconds;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!log.contains(kHandOver) && session.getSimulatedSeconds() < until &&
               std::chrono::steady_clock::now() < deadline) {
            session.stepHeadless();
        }
        return log.contains(kHandOver);
    }

    // The captured lines, one per line, for a failure message.
    static std::string logText(const engine::LogCapture& log) {
        std::string text;
        for (const std::string& line : log.lines()) {
            text += line + "\n";
        }
        return text;
    }

    testsupport::WritableDirScope dataDir_;
};

TEST_F(VorpelSessionTest, AHeadlessBootOnTheBundledContentReachesTheHandOver) {
    VorpelOptions options = headlessOptions();
    options.seconds = 3.0;
    engine::LogCapture log;
    GameSession session(options, false);
    ASSERT_TRUE(session.isReady()) << session.getError();

    EXPECT_EQ(session.run(), GameSession::kExitGameStarted);
    EXPECT_TRUE(log.contains(kHandOver));
    EXPECT_GE(session.getSimulatedSeconds(), 3.0);
    const std::string database = dataDir_.path() + "vorpel.db";
    for (const char* table : {"base", "planet", "chara", "word_message"}) {
        EXPECT_GT(rowCount(database, table), 0) << table;
    }
}

TEST_F(VorpelSessionTest, TheScreenAskedForIsTheGamesWindowSoTheSmallScreenRulesApply) {
    const struct {
        engine::Size screen;
        bool small;
    } screens[] = {{{640, 960}, true}, {{1125, 2436}, false}, {{960, 1704}, false}};
    for (const auto& screen : screens) {
        VorpelOptions options = headlessOptions();
        options.screen = screen.screen;
        GameSession session(options, false);
        ASSERT_TRUE(session.isReady()) << session.getError();
        EXPECT_EQ(engine::Director::getInstance()->getWinSize(), screen.screen);
        EXPECT_EQ(TalUtils::isSmallScreen(), screen.small) << screen.screen.width;
    }
}

// A headless run's clock runs ahead of the wall clock; the save keeps the time it reached, and a
// start before the wall clock has caught up finds its clock behind and earns nothing for it.
TEST_F(VorpelSessionTest, AHeadlessRunsSaveKeepsTheTimeItsClockReached) {
    const double startedAt = engine::Clock::nowPrecise();
    VorpelOptions options = headlessOptions();
    options.seconds = 120.0;
    {
        GameSession session(options, false);
        ASSERT_TRUE(session.isReady()) << session.getError();
        ASSERT_EQ(session.run(), GameSession::kExitGameStarted);
    }
    const std::string database = dataDir_.path() + "vorpel.db";
    const std::string lastPlayed =
        firstCell(database, "select lastPlayedAt from player where id = 1");
    ASSERT_FALSE(lastPlayed.empty());
    EXPECT_GE(std::stoll(lastPlayed), static_cast<long long>(startedAt) + 120);

    sqliteDAO::resetForTesting();
    GameData::resetInstanceForTesting();
    options.seconds = 2.0;
    engine::LogCapture log;
    GameSession again(options, false);
    ASSERT_EQ(again.run(), GameSession::kExitGameStarted);
    EXPECT_EQ(log.countContaining("is behind the last time the game was seen running"), 1);
    EXPECT_EQ(GameData::getInstance()->getEarnedStarInBg(), 0);
    EXPECT_GE(std::stoll(firstCell(database, "select lastPlayedAt from player where id = 1")),
              std::stoll(lastPlayed))
        << "the played time never moves back";
}

// The clock of a phone can show any date: past January 2038, in 2100, set a day back and forward
// again, or years ahead. Whatever it did before, a ten-minute absence then earns what ten minutes
// earn today. Each run is a start of the game on the clock given, with one resident living on
// the planet from the second run on.
class VorpelClockTest : public VorpelSessionTest {
protected:
    // One short run on the save in `dir_` with the clock at `startAt`; the stars its return earned.
    long long creditOfRunAt(double startAt) {
        engine::Clock::setNow(startAt);
        engine::FileUtils::getInstance().setWritablePath(dir_);
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
        VorpelOptions options = headlessOptions();
        options.dataDir = dir_;
        options.skipTutorial = true;
        options.seconds = 3.0;
        GameSession session(options, false);
        EXPECT_EQ(session.run(), GameSession::kExitGameStarted);
        return GameData::getInstance()->getEarnedStarInBg();
    }
    double lastPlayedAt() const {
        return std::stod(
            firstCell(dir_ + "vorpel.db", "select lastPlayedAt from player where id = 1"));
    }
    // The first run at `firstAt`, then resident 1 moves in at level 5 while the game is closed.
    void startWithAResidentAt(double firstAt) {
        creditOfRunAt(firstAt);
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((dir_ + "vorpel.db").c_str(), &database), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(database, "insert into PlayerChara (id, lv, stay) values (1, 5, 1)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(database);
    }

    std::string dir_ = dataDir_.path();
};

constexpr double kDay = 86400.0;
constexpr double kTenMinutes = 600.0;
constexpr double kIn2025 = 1748746800.0;
constexpr double kIn2039 = 2182561200.0;
constexpr double kIn2100 = 4102455600.0;

TEST_F(VorpelClockTest, ATenMinuteAbsenceEarnsTenMinutesWhateverTheClockDidBefore) {
    startWithAResidentAt(kIn2025);
    const long long tenMinutesToday = creditOfRunAt(lastPlayedAt() + kTenMinutes);
    ASSERT_GT(tenMinutesToday, 0);

    const struct {
        const char* name;
        std::vector<double> runsBefore; // clock offsets from the last played time, run by run
        double firstAt;
    } cases[] = {
        {"past January 2038", {}, kIn2039},
        {"in 2100", {}, kIn2100},
        {"a day back, then forward again a minute later", {-kDay, 60.0}, kIn2025},
        {"twenty years ahead", {20 * 365 * kDay}, kIn2025},
    };
    for (const auto& clock : cases) {
        SCOPED_TRACE(clock.name);
        const testsupport::WritableDirScope dataDir;
        dir_ = dataDir.path();
        startWithAResidentAt(clock.firstAt);
        for (const double offset : clock.runsBefore) {
            const double played = lastPlayedAt();
            const long long credit = creditOfRunAt(played + offset);
            if (offset < 0) {
                EXPECT_EQ(credit, 0) << "a clock set back earns nothing";
                EXPECT_EQ(lastPlayedAt(), played) << "and the played time stays";
            } else if (offset < kTenMinutes) {
                EXPECT_LE(credit, tenMinutesToday) << "a minute after the set-back clock";
            }
        }
        EXPECT_EQ(creditOfRunAt(lastPlayedAt() + kTenMinutes), tenMinutesToday);
    }
}

// A boot that ends without a game, and why, as the exit status and the message shown.
TEST_F(VorpelSessionTest, ABootWithoutAGameExitsWithThreeAndSaysWhatIsMissing) {
    const testsupport::RefusedPort refused;
    const testsupport::TempDir emptyFolder;
    const struct {
        const char* name;
        std::string masterUrl;
        std::string message;
    } cases[] = {
        {"a refusing server", refused.baseUrl(), "Could not reach the server"},
        {"a missing content folder", "file:///nonexistent/vorpel/",
         "The content folder /nonexistent/vorpel/ does not exist."},
        {"a folder without documents", "file://" + emptyFolder.path(),
         "The content folder " + emptyFolder.path() + " has no json/master.json, "},
    };
    for (const auto& boot : cases) {
        SCOPED_TRACE(boot.name);
        const testsupport::WritableDirScope dataDir;
        sqliteDAO::resetForTesting();
        GameData::resetInstanceForTesting();
        VorpelOptions options = headlessOptions();
        options.dataDir = dataDir.path();
        options.masterUrl = boot.masterUrl;
        options.seconds = 2.0;
        engine::LogCapture log;
        GameSession session(options, false);
        ASSERT_TRUE(session.isReady()) << session.getError();

        EXPECT_EQ(session.run(), GameSession::kExitNoGame);
        EXPECT_TRUE(log.contains("DesktopHost: message box \"" + boot.message)) << logText(log);
        EXPECT_TRUE(log.hasLine("vorpel: the boot ended without a game (http error)"));
    }
}

TEST_F(VorpelSessionTest, ASaveThatCannotBeUsedExitsWithFourAndIsLeftAsItWas) {
    const std::string path = dataDir_.path() + "vorpel.db";
    const std::string noise = "these bytes are not a database, but they are someone's save\n";
    std::ofstream(path, std::ios::binary) << noise;
    VorpelOptions options = headlessOptions();
    options.seconds = 2.0;
    engine::LogCapture log;
    GameSession session(options, false);
    ASSERT_TRUE(session.isReady()) << session.getError();

    EXPECT_EQ(session.run(), GameSession::kExitSaveUnusable);
    EXPECT_TRUE(log.contains("DesktopHost: message box \"The save " + path +
                             " cannot be used: it is not a save database"))
        << logText(log);
    EXPECT_FALSE(log.contains("Could not reach the server"));
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              noise);
}

// Two games on one data directory would both write the one save; the second is refused before it
// opens anything, with the directory named, and the first game's save stays as it was.
TEST_F(VorpelSessionTest, ASecondGameOnTheSameDataDirectoryIsRefusedAndTouchesNothing) {
    engine::LogCapture log;
    GameSession first(headlessOptions(), false);
    ASSERT_TRUE(first.isReady()) << first.getError();
    first.startApplication();
    ASSERT_TRUE(stepUntilHandOver(first, log, 5.0));
    const std::string save = dataDir_.path() + "vorpel.db";
    std::ifstream file(save, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>()};

    GameSession second(headlessOptions(), false);
    EXPECT_FALSE(second.isReady());
    EXPECT_EQ(second.getSetupStatus(), GameSession::kExitInUse);
    EXPECT_NE(second.getError().find("the data directory " + dataDir_.path() +
                                     " is in use by another game"),
              std::string::npos)
        << second.getError();
    EXPECT_EQ(second.run(), GameSession::kExitInUse);
    std::ifstream after(save, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()),
              before);
}

TEST_F(VorpelSessionTest, TheFirstLeaveAfterTheFirstBootRestartsOnceInTheSameProcess) {
    engine::LogCapture log;
    GameSession session(headlessOptions(), false);
    ASSERT_TRUE(session.isReady()) << session.getError();
    session.startApplication();
    ASSERT_TRUE(stepUntilHandOver(session, log, 5.0));
    const engine::Application* const first = engine::Application::getInstance();

    session.enterBackground();
    EXPECT_EQ(session.getRestartCount(), 0) << "the restart comes after the current frame";
    // The restarted game may boot within the very step that restarts it, when the bundled
    // documents are read before that step waits for them, so its log is captured from here.
    engine::LogCapture secondBoot;
    session.stepHeadless();
    EXPECT_EQ(session.getRestartCount(), 1);
    EXPECT_FALSE(session.isInBackground()) << "the restarted game is in the foreground";
    EXPECT_NE(engine::Application::getInstance(), first);
    engine::Director& director = *engine::Director::getInstance();
    EXPECT_FALSE(director.hasEnded());
    EXPECT_NE(director.getRunningScene(), nullptr);
    EXPECT_TRUE(session.getHost().overlay().isAttached());

    ASSERT_TRUE(stepUntilHandOver(session, secondBoot, 5.0)) << logText(secondBoot);
    session.enterBackground();
    session.stepHeadless();
    EXPECT_EQ(session.getRestartCount(), 1) << "only the first leave restarts";
    EXPECT_TRUE(session.isInBackground());
    session.enterForeground();
    EXPECT_FALSE(session.isInBackground());
}

TEST_F(VorpelSessionTest, TheAwayKeyMovesTheClockOnlyWhileInTheBackground) {
    GameSession session(headlessOptions(), false);
    ASSERT_TRUE(session.isReady()) << session.getError();
    session.startApplication();
    const std::int64_t start = engine::Clock::now();

    session.advanceClockWhileAway(GameSession::kAwayStepSeconds);
    EXPECT_EQ(engine::Clock::now(), start);

    // Before the boot has finished, leaving never restarts.
    session.enterBackground();
    ASSERT_TRUE(session.isInBackground());
    const std::int64_t left = engine::Clock::now();
    session.advanceClockWhileAway(GameSession::kAwayStepSeconds);
    EXPECT_EQ(engine::Clock::now(), left + 3600);
}

// The away key moves the game's clock on by an hour; the autoplay, which counts its own time,
// goes on playing the main screen after it rather than waiting for a trip it thinks is due.
// What it plays depends on what the hour brought (taps, a row of level-ups, an arrival), so
// the test counts its moves of every kind.
TEST_F(VorpelSessionTest, TheAutoplayGoesOnPlayingAfterAnHourAway) {
    VorpelOptions options = headlessOptions();
    options.autoplay = true;
    options.skipTutorial = true;
    GameSession session(options, false);
    ASSERT_TRUE(session.isReady()) << session.getError();
    session.startApplication();
    engine::LogCapture log;
    ASSERT_TRUE(stepUntilHandOver(session, log, 5.0));
    // The first leave restarts the game; the second one stays in the background.
    session.enterBackground();
    engine::LogCapture secondBoot;
    session.stepHeadless();
    ASSERT_TRUE(stepUntilHandOver(session, secondBoot, 5.0)) << logText(secondBoot);
    const auto playFor = [&session](double seconds) {
        const double until = session.getSimulatedSeconds() + seconds;
        while (session.getSimulatedSeconds() < until) {
            session.stepHeadless();
        }
    };
    playFor(90.0);
    session.enterBackground();
    session.advanceClockWhileAway(GameSession::kAwayStepSeconds);
    session.enterForeground();
    engine::LogCapture afterAway;
    const long long tapsBefore = GameData::getInstance()->getTapTotal();
    playFor(60.0);
    const long long taps = GameData::getInstance()->getTapTotal() - tapsBefore;
    const int moves = afterAway.countContaining("autoplay: ");
    EXPECT_GT(taps + moves, 10) << "the autoplay plays on after the hour away: " << taps
                                << " taps, " << moves << " other moves";
}

TEST_F(VorpelSessionTest, AMasterUrlWithoutASchemeStopsTheRunBeforeItStarts) {
    VorpelOptions options = headlessOptions();
    options.masterUrl = "127.0.0.1:8080/";
    GameSession session(options, false);
    EXPECT_FALSE(session.isReady());
    EXPECT_NE(session.getError().find("127.0.0.1:8080/"), std::string::npos);
    EXPECT_EQ(session.run(), GameSession::kExitNotSetUp);
}

} // namespace
