// Tests of the notification schedule on leaving: which notifications are registered, with which
// delays, ids and texts, for the star, sleep and UFO switches; and the daily delay across month
// ends and daylight-saving changes, with a fixed clock and time zone.
#include "Classes/Native/NotificationSchedule.h"

#include "engine/base/Clock.h"
#include "tests/Classes/Module/GameDataRulesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

using Call = RecordingHost::Call;
using ::testing::ElementsAre;

namespace {

using namespace rulestest;

// Checks what leaving the game asks of the host. Each schedule test starts with the push switches
// off, turns on at most one, sets the state it depends on, and calls setPushMessage with a fixed
// time. The recorded calls are then compared as a complete, ordered list, so an extra or misplaced
// notification fails as well as a missing one. The daily interval is tested apart, by converting
// local times in several zones to seconds and back.
Call registered(long delaySeconds, const std::string& text, int id) {
    return Call{"onRegisterNotificationOnce",
                {std::to_string(delaySeconds), text, std::to_string(id)}};
}

const Call kCancelAll{"onCancelAll", {"4"}};

class NotificationScheduleTest : public RulesFixture {
protected:
    // Resident 1 makes 2 stars a second; residents 2 and 3 make none. All switches are off.
    GameData& startedWithWords() {
        writeContent({charaRow(1, {{kBaseProduction, "2"}}), charaRow(2), charaRow(3)});
        // The texts keep their places: %s takes the star count or the resident's name, and %%
        // becomes a single percent sign.
        writeMaster(sqliteDAO::kTableWordMessage,
                    {modeltest::makeRow(2, {{0, "9"}, {1, "%s stars after a day"}}),
                     modeltest::makeRow(2, {{0, "10"}, {1, "%s stars after five days"}}),
                     modeltest::makeRow(2, {{0, "11"}, {1, "%s fell asleep (100%%)"}}),
                     modeltest::makeRow(2, {{0, "12"}, {1, "Everyone is asleep"}}),
                     modeltest::makeRow(2, {{0, "13"}, {1, "The UFO channel is open"}})});
        writeMaster(sqliteDAO::kTableWordChara, {modeltest::makeRow(4, {{0, "1"}, {1, "Pip"}}),
                                                 modeltest::makeRow(4, {{0, "2"}, {1, "Mo"}}),
                                                 modeltest::makeRow(4, {{0, "3"}, {1, "Lu"}})});
        finishTutorial();
        GameData& game = started();
        game.setPushStarMode(false);
        game.setPushUfo(false);
        game.setPushSleepMode(UserSettingDAO::kPushSleepOff);
        game.clearSleepListInBg();
        // Cleared last, so that calls recorded while starting and switching do not enter the exact
        // lists the tests compare.
        host().clear();
        return game;
    }

    const long now = modeltest::kFixedNow;
};

TEST_F(NotificationScheduleTest, SleepModeOneAnnouncesOnlyTheLastSleeper) {
    GameData& game = startedWithWords();
    game.setPushSleepMode(UserSettingDAO::kPushSleepAll);
    // The latest time, 900 seconds ahead, is when everyone is asleep. Residents 1 and 3 share it
    // and give one message, and resident 2 at 600 gives none in this mode.
    game.sleepListInBg = {{1, now + 900}, {2, now + 600}, {3, now + 900}};

    NotificationSchedule::setPushMessage(now);

    EXPECT_THAT(host().calls(), ElementsAre(kCancelAll, registered(900, "Everyone is asleep", 5)));
    EXPECT_TRUE(game.sleepListInBg.empty());
}

TEST_F(NotificationScheduleTest, SleepModeTwoAddsEachEarlierSleeperButNotThoseAlreadyAsleep) {
    GameData& game = startedWithWords();
    game.setPushSleepMode(UserSettingDAO::kPushSleepOne);
    // Resident 2 gets a message of its own, with id 102 to keep it apart from the fixed ids. Those
    // falling asleep at the latest time are covered by the common message, and the entry 30
    // seconds in the past is skipped.
    game.sleepListInBg = {{1, now + 900}, {2, now + 600}, {3, now + 900}, {1, now - 30}};

    NotificationSchedule::setPushMessage(now);

    EXPECT_THAT(host().calls(),
                ElementsAre(kCancelAll, registered(600, "Mo fell asleep (100%)", 102),
                            registered(900, "Everyone is asleep", 5)));
    EXPECT_TRUE(game.sleepListInBg.empty());
}

TEST_F(NotificationScheduleTest, SleepListIsKeptWhenSleepNotificationsAreOff) {
    GameData& game = startedWithWords();
    game.sleepListInBg = {{1, now + 900}};

    NotificationSchedule::setPushMessage(now);

    EXPECT_THAT(host().calls(), ElementsAre(kCancelAll));
    EXPECT_EQ(game.sleepListInBg.size(), 1u);
}

TEST_F(NotificationScheduleTest, StarRemindersCarryThePredictedStars) {
    GameData& game = startedWithWords();
    setPlayer("lastPlayedAt = " + std::to_string(now));
    // The resident works for one more hour, so 2 stars × 3,600 seconds gives 7,200. Both reminders
    // carry that number, because nothing is made after the resident falls asleep.
    putResident(1, "lv = 1, sleep = " + std::to_string(now + 3600));
    game.setPushStarMode(true);

    NotificationSchedule::setPushMessage(now);

    EXPECT_THAT(host().calls(),
                ElementsAre(kCancelAll, registered(86400, "7,200 stars after a day", 1),
                            registered(5 * 86400, "7,200 stars after five days", 2)));
}

TEST_F(NotificationScheduleTest, NoStarReminderWhenNothingWillBeEarned) {
    GameData& game = startedWithWords();
    setPlayer("lastPlayedAt = " + std::to_string(now));
    // Asleep for a minute already, the resident earns nothing, so the switch alone must not cause
    // a reminder.
    putResident(1, "lv = 1, sleep = " + std::to_string(now - 60));
    game.setPushStarMode(true);

    NotificationSchedule::setPushMessage(now);

    EXPECT_THAT(host().calls(), ElementsAre(kCancelAll));
}

TEST_F(NotificationScheduleTest, UfoNotificationOnlyWhileTheChannelIsClosed) {
    GameData& game = startedWithWords();
    game.setPushUfo(true);
    game.setNextUfoChFeverTime(now + 1800);
    NotificationSchedule::setPushMessage(now);
    EXPECT_THAT(host().calls(),
                ElementsAre(kCancelAll, registered(1800, "The UFO channel is open", 3)));

    host().clear();
    // The boundary: a time equal to now counts as open, so there is nothing left to announce.
    game.setNextUfoChFeverTime(now);
    NotificationSchedule::setPushMessage(now);
    EXPECT_THAT(host().calls(), ElementsAre(kCancelAll));
}

// Kind 0 means one day later, kind 1 five days, and kind 2 no delay. The expected date is given
// day first, unlike the starting date.
struct DailyCase {
    const char* zone;
    int year, month, day, hour, minute;
    int kind;
    int expectedDay, expectedMonth;
    long expectedSeconds;
};

class DailyNotificationIntervalTest : public modeltest::ModelFixture,
                                      public ::testing::WithParamInterface<DailyCase> {};

TEST_P(DailyNotificationIntervalTest, FallsAtTheSameLocalClockTimeOnALaterDay) {
    const DailyCase& c = GetParam();
    // Set before the conversions below, which both depend on the zone.
    engine::Clock::setTimeZone(c.zone);
    std::tm local{};
    local.tm_year = c.year - 1900;
    local.tm_mon = c.month - 1;
    local.tm_mday = c.day;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    // A negative value means it is not known whether summer time applies, leaving the conversion
    // to decide from the date.
    local.tm_isdst = -1;
    const long leaving = static_cast<long>(engine::Clock::fromLocalTime(local));

    const float interval = NotificationSchedule::getIntervalForDailyNotification(leaving, c.kind);

    // The float loses nothing here: whole numbers up to 16,777,216 are exact, and the longest
    // interval is 435,600 seconds.
    EXPECT_EQ(static_cast<long>(interval), c.expectedSeconds);
    const std::tm due = engine::Clock::localTime(leaving + static_cast<long>(interval));
    EXPECT_EQ(due.tm_mday, c.expectedDay);
    EXPECT_EQ(due.tm_mon + 1, c.expectedMonth);
    EXPECT_EQ(due.tm_hour, c.hour);
    EXPECT_EQ(due.tm_min, c.minute);
}

// In the spring case, noon on 26 March plus 82,800 seconds is noon on 27 March, as that night
// loses an hour. A fixed 86,400 would arrive at 13:00.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyNotificationIntervalTest,
    ::testing::Values(
        // The last day of a month at 23:30: the first day of the next month at 23:30.
        DailyCase{"Asia/Tokyo", 2016, 1, 31, 23, 30, 0, 1, 2, 86400},
        DailyCase{"Asia/Tokyo", 2016, 12, 31, 23, 30, 0, 1, 1, 86400},
        // Five days over a leap day.
        DailyCase{"Asia/Tokyo", 2016, 2, 27, 23, 30, 1, 3, 3, 5 * 86400},
        // Spring forward: the next day is an hour short; fall back: five days an hour longer.
        DailyCase{"Europe/Berlin", 2016, 3, 26, 12, 0, 0, 27, 3, 86400 - 3600},
        DailyCase{"Europe/Berlin", 2016, 10, 28, 12, 0, 1, 2, 11, 5 * 86400 + 3600},
        // Any other kind adds nothing.
        DailyCase{"Asia/Tokyo", 2016, 1, 31, 23, 30, 2, 31, 1, 0}));

} // namespace
