// Tests of the desktop host through the bridges: requests it only logs (keys left out), version
// from the build, the installed-application file, the notification schedule on the engine's clock
// and its delivery while away, the text field's contents and the restart handler.
#include "host/DesktopHost.h"

#include "BuildSettings.h"
#include "Classes/Native/CommonNativeBridge.h"
#include "Classes/Native/NendIconModule.h"
#include "Classes/Native/NendModule.h"
#include "Classes/Native/NotificationNativeBridge.h"
#include "engine/base/Clock.h"
#include "engine/base/LogCapture.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using Entry = NotificationStore::Entry;
using ::testing::ElementsAre;

namespace {

// Each test runs a real host as the current one, with its files in a temporary directory and the
// clock fixed. The host sits in an optional so that a test can call emplace again to stand for a
// restart: the new host takes the same storage and finds the files the old one left in dir.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed before the host is made, so that due times are exact numbers: a delay of 600 gives
        // 1700000600.
        engine::Clock::setNow(1700000000.0);
        host.emplace();
        Host::setCurrent(&*host);
    }
    void TearDown() override {
        // The current host is a plain pointer into the optional, so it is cleared before the host
        // it points to is destroyed.
        Host::setCurrent(nullptr);
        host.reset();
        engine::AutoreleasePool::getInstance().clear();
        engine::Clock::useSystemTime();
    }

    testsupport::WritableDirScope dir;
    std::optional<DesktopHost> host;
};

TEST_F(DesktopHostTest, RequestsWithoutADesktopCounterpartAreLoggedWithoutTheirKeys) {
    engine::LogCapture log;
    // The log shows "(key)" in place of the first argument, while the second is written out.
    NendModule::createNADViewBottom("0123456789abcdef0123456789abcdef01234567", "123456");
    NendIconModule::createNADIconViewTop(3);
    CommonNativeBridge::sendScreen("main");
    // Stops the test if the count differs, since the lines below index the list. An extra logged
    // line fails it too.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "DesktopHost: createNADViewBottom((key), 123456)");
    EXPECT_EQ(log.lines()[1], "DesktopHost: createNADIconViewTop(3)");
    EXPECT_EQ(log.lines()[2], "DesktopHost: sendScreen(main)");
}

TEST_F(DesktopHostTest, ReportsTheVersionOfTheBuild) {
    EXPECT_EQ(CommonNativeBridge::getAppVersion(), build_settings::kAppVersion);
}

TEST_F(DesktopHostTest, InstalledApplicationsComeFromTheSettingsFile) {
    const std::string listPath = dir.path() + "installed_apps.txt";
    // The file is already there although the test has written nothing, and at this point it does
    // not list the application asked for.
    ASSERT_TRUE(std::filesystem::exists(listPath));
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("org.example.friend"));

    // The text mixes a comment line, an entry with spaces around it and an empty line. The same
    // host answers from it afterwards, so a changed list needs no restart.
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile(
        "# partner games\n  org.example.friend  \n\norg.example.other\n", listPath));

    EXPECT_TRUE(CommonNativeBridge::isInstalledApp("org.example.friend"));
    EXPECT_TRUE(CommonNativeBridge::isInstalledApp("org.example.other"));
    // An entry must match as a whole: the start of a listed name is not enough, and a comment line
    // is not an entry.
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("org.example"));
    EXPECT_FALSE(CommonNativeBridge::isInstalledApp("# partner games"));
}

TEST_F(DesktopHostTest, NotificationsAreDueAfterTheirDelayAndSurviveARestart) {
    NotificationNativeBridge::registerNotificationOnce(86400.0f, "Stars are waiting", 1);
    NotificationNativeBridge::registerNotificationOnce(900.0f, "Everyone is asleep", 5);
    // The same number 5 again: this replaces the text and the delay of 900 given before, so only
    // two entries remain.
    NotificationNativeBridge::registerNotificationOnce(600.0f, "Still asleep", 5);

    engine::Clock::advance(600.0);
    EXPECT_THAT(host->dueNotifications(), ElementsAre(Entry{5, "Still asleep", 1700000600}));

    // The second host has only the files to go by, so the entries it lists were stored. Number 5
    // is still among them: asking what is due does not remove it.
    host.emplace();
    EXPECT_THAT(host->notifications().entries(),
                ElementsAre(Entry{1, "Stars are waiting", 1700086400},
                            Entry{5, "Still asleep", 1700000600}));
}

TEST_F(DesktopHostTest, CancelAllEmptiesTheSchedule) {
    NotificationNativeBridge::registerNotificationOnce(60.0f, "soon", 3);
    NotificationNativeBridge::cancelAll();

    // Checked on a new host, which shows that the stored schedule was emptied and not just the
    // list in memory.
    host.emplace();
    EXPECT_TRUE(host->notifications().entries().empty());
}

TEST_F(DesktopHostTest, DueNotificationsAreShownOnceEachWhileAway) {
    NotificationNativeBridge::registerNotificationOnce(600.0f, "Everyone is asleep", 5);
    NotificationNativeBridge::registerNotificationOnce(3600.0f, "The UFO channel is open", 3);
    engine::LogCapture log;

    engine::Clock::advance(600.0);
    EXPECT_EQ(host->deliverDueNotifications(), 1);
    EXPECT_TRUE(log.contains("notification #5"));
    // The clock has not moved, so number 5 is still past its time; it is not counted again because
    // it was shown.
    EXPECT_EQ(host->deliverDueNotifications(), 0) << "shown once";
    // Brings the total to 3600 seconds, exactly the delay of number 3, which already counts as
    // due.
    engine::Clock::advance(3000.0);
    EXPECT_EQ(host->deliverDueNotifications(), 1);
    EXPECT_TRUE(log.contains("The UFO channel is open"));

    NotificationNativeBridge::cancelAll();
    // The number and text are the same as those shown earlier, and a delay of 0 is due at once
    // without moving the clock.
    NotificationNativeBridge::registerNotificationOnce(0.0f, "Everyone is asleep", 5);
    EXPECT_EQ(host->deliverDueNotifications(), 1) << "a new schedule is shown afresh";
}

TEST_F(DesktopHostTest, TextFieldKeepsWhatWasSet) {
    CommonNativeBridge::initTextField(0.0f, 0.0f, 100.0f, 40.0f, "");
    CommonNativeBridge::setTextFieldString("Look at my planet");
    CommonNativeBridge::setTextFieldVisible(true);

    EXPECT_EQ(CommonNativeBridge::getTextFieldString(), "Look at my planet");
    EXPECT_TRUE(host->isTextFieldVisible());
}

TEST_F(DesktopHostTest, RestartRunsTheApplicationsHandler) {
    int restarts = 0;
    host->setRestartHandler([&] { ++restarts; });
    // The bridge reaches the handler through the current host and runs it before returning, so no
    // frame is needed before the check.
    CommonNativeBridge::restartApp();

    EXPECT_EQ(restarts, 1);
}

} // namespace
