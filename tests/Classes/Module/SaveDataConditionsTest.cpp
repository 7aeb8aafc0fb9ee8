// Tests of the master data's condition readers: dates and times of day, weekday lists and the
// required installed applications, around their boundaries and with daylight saving.
#include "Classes/Module/GameData.h"
#include "engine/base/Clock.h"
#include "tests/Classes/Module/ModelFixture.h"

#include <set>

namespace {

using modeltest::ModelFixture;

// 5 March 2016, 08:15:42.
std::tm sampleLocalTime() {
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from 0, so 116 and 2 are March 2016; the checks below
    // add 1900 and 1 back.
    time.tm_year = 116;
    time.tm_mon = 2;
    time.tm_mday = 5;
    time.tm_hour = 8;
    time.tm_min = 15;
    time.tm_sec = 42;
    return time;
}

// Expected values are written as calendar numbers, with the full year and months from 1 to 12, not
// as the tm fields hold them.
struct ParseTimeCase {
    const char* date;
    const char* timeOfDay;
    int year, month, day, hour, minute, second;
};

TEST(SaveDataParseTime, OverwritesOnlyTheNamedParts) {
    // A "*" keeps that part of the sample, while "0" or an empty text leaves the whole date or the
    // whole time alone. A time that is given also sets the seconds, to 0 unless it names a number:
    // "9:*" turns 08:15:42 into 9:15:00, and "*:*:*" gives 8:15:00. A date may stop early, so
    // "2020" changes the year alone.
    const ParseTimeCase cases[] = {
        {"2015/12/24", "0", 2015, 12, 24, 8, 15, 42},
        {"*/12/*", "0", 2016, 12, 5, 8, 15, 42},
        {"0", "18:30", 2016, 3, 5, 18, 30, 0},
        {"0", "9:*", 2016, 3, 5, 9, 15, 0},
        {"0", "10:20:30", 2016, 3, 5, 10, 20, 30},
        {"0", "*:*:*", 2016, 3, 5, 8, 15, 0},
        {"", "", 2016, 3, 5, 8, 15, 42},
        {"0", "0", 2016, 3, 5, 8, 15, 42},
        {"2020", "0", 2020, 3, 5, 8, 15, 42},
        {"2016/4/1", "23:59:59", 2016, 4, 1, 23, 59, 59},
    };
    for (const ParseTimeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "date " << c.date << " time " << c.timeOfDay);
        // parseTime edits the tm in place, so each case needs a fresh sample.
        std::tm time = sampleLocalTime();
        SaveData::parseTime(time, c.date, c.timeOfDay);
        EXPECT_EQ(time.tm_year + 1900, c.year);
        EXPECT_EQ(time.tm_mon + 1, c.month);
        EXPECT_EQ(time.tm_mday, c.day);
        EXPECT_EQ(time.tm_hour, c.hour);
        EXPECT_EQ(time.tm_min, c.minute);
        EXPECT_EQ(time.tm_sec, c.second);
    }
}

class SaveDataConditionsTest : public ModelFixture {};

// A summer date taken from a winter time must still mean the wall-clock hour it names.
TEST_F(SaveDataConditionsTest, ParseTimeLetsDaylightSavingFollowTheNewDate) {
    // Berlin is on standard time on 10 January and on summer time on 1 July, so the two dates need
    // different daylight saving flags.
    engine::Clock::setTimeZone("Europe/Berlin");
    const long winter = setLocalNow(2016, 1, 10, 9, 0, 0);
    std::tm time = engine::Clock::localTime(winter);
    // The flag must start at 0 for the test to mean anything. If parseTime left it there, a
    // conversion that trusts it would read 10:00 as standard time, which is 11:00 on a summer
    // clock.
    ASSERT_EQ(time.tm_isdst, 0);

    SaveData::parseTime(time, "2016/07/01", "10:00");
    // Going to a moment and back shows the hour the clock would really display, not just the
    // fields parseTime wrote.
    const std::tm summer = engine::Clock::localTime(engine::Clock::fromLocalTime(time));

    EXPECT_EQ(summer.tm_mon, 6);
    EXPECT_EQ(summer.tm_mday, 1);
    EXPECT_EQ(summer.tm_hour, 10);
    EXPECT_EQ(summer.tm_min, 0);
    EXPECT_EQ(summer.tm_isdst, 1);
}

// The moments a time-of-day or date condition compares with, taken at the last second of a day.
TEST_F(SaveDataConditionsTest, ParsedTimesBecomeExactMomentsOfTheDay) {
    const long lastSecond = setLocalNow(2015, 12, 24, 23, 59, 59);
    const std::tm now = engine::Clock::localTime(lastSecond);
    // The lambda copies now on each call, so one condition's parts do not leak into the next.
    const auto momentOf = [&now](const char* date, const char* timeOfDay) {
        std::tm time = now;
        SaveData::parseTime(time, date, timeOfDay);
        return static_cast<long>(engine::Clock::fromLocalTime(time));
    };
    // 23:59:59 is 23 * 3600 + 59 * 60 + 59 = 86399 seconds after midnight.
    const long midnight = lastSecond - 86399;

    EXPECT_EQ(momentOf("0", "0:00"), midnight);
    EXPECT_EQ(momentOf("0", "18:00"), midnight + 18 * 3600);
    EXPECT_EQ(momentOf("0", "23:59:59"), lastSecond);
    // A date without a time keeps 23:59:59, so the next day is exactly 86400 seconds on, and 1
    // January is eight days on. With "0:00" the 25th begins one second after now.
    EXPECT_EQ(momentOf("2015/12/25", "0"), lastSecond + 86400);
    EXPECT_EQ(momentOf("*/*/25", "0:00"), lastSecond + 1);
    EXPECT_EQ(momentOf("2016/1/1", "0"), lastSecond + 8 * 86400);
}

// Days are numbered as in tm_wday, from Sunday 0 to Saturday 6, and keep the order of the text
// instead of being sorted. An entry that is no weekday, such as 祝, is dropped without ending the
// list.
TEST(SaveDataParseDow, ReadsKanjiWeekdaysInTheirOrder) {
    EXPECT_EQ(SaveData::parseDow("月,水,金"), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(SaveData::parseDow("土,日"), (std::vector<int>{6, 0}));
    EXPECT_EQ(SaveData::parseDow("日,月,火,水,木,金,土"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SaveData::parseDow("木,祝,火"), (std::vector<int>{4, 2}));
    EXPECT_TRUE(SaveData::parseDow("").empty());
    EXPECT_TRUE(SaveData::parseDow("祝").empty());
}

// packagesAsked holds the questions in order, so it also shows where the check stopped.
struct InstallCase {
    const char* required;
    bool expected;
    std::vector<std::string> packagesAsked;
};

TEST_F(SaveDataConditionsTest, CheckInstallAppAsksTheHostForEveryRequiredApp) {
    // Id 3 has no row, which gives the cases a required application that the master data does not
    // know.
    writeMaster(sqliteDAO::kTableApplication, {{"1", "One", "", "com.example.one"},
                                               {"2", "Two", "", "com.example.two"},
                                               {"4", "Four", "", "com.example.four"}});
    host().setInstalledPackages({"com.example.one", "com.example.four"});
    // "0", an empty text and bare commas require nothing, so the host is not asked. The check ends
    // at the first failure: "1,2,4" stops at the absent 2 and does not ask for 4, and "4,3" asks
    // for 4 and then fails on the unknown 3 without a question.
    const InstallCase cases[] = {
        {"0", true, {}},
        {"", true, {}},
        {",,", true, {}},
        {"1", true, {"com.example.one"}},
        {"1,4", true, {"com.example.one", "com.example.four"}},
        {"1,2,4", false, {"com.example.one", "com.example.two"}},
        {"3", false, {}},
        {"4,3", false, {"com.example.four"}},
    };
    const SaveData& state = model();
    for (const InstallCase& c : cases) {
        SCOPED_TRACE(c.required);
        // This drops the calls recorded for the previous case; the installed packages stay set, as
        // later cases still expect true.
        host().clear();
        EXPECT_EQ(state.checkInstallApp(c.required), c.expected);
        std::vector<std::string> asked;
        for (const RecordingHost::Call& call : host().callsNamed("isInstalledApp")) {
            asked.push_back(call.args.at(0));
        }
        EXPECT_EQ(asked, c.packagesAsked);
    }
}

// Without the application table no id can be resolved to a package, so "1" is refused, but "0"
// needs no lookup and still passes.
TEST_F(SaveDataConditionsTest, CheckInstallAppWithoutTheTableRefusesRequiredApps) {
    EXPECT_FALSE(model().checkInstallApp("1"));
    EXPECT_TRUE(model().checkInstallApp("0"));
}

} // namespace
