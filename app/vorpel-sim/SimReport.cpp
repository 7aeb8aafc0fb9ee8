// SimReport: the rows are kept in time order as the run records them; days are cut from them at
// every 24th simulated hour, and an event or level-up belongs to the day its time falls in (the
// last moment of the run to the last day).
#include "SimReport.h"

#include "Classes/UI/TalUtils.h"
#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <utility>

namespace {

constexpr long kSecondsPerDay = 86400;

// A CSV field: quoted, with inner quotes doubled, when it holds a separator or a quote.
std::string csvField(const std::string& text) {
    // A line break counts as a separator too, since unquoted it would split the record in two.
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    // Opens the quotes; the loop then writes each inner quote twice, so that a, "b" becomes "a,
    // ""b""".
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

// Closes the file on every path out of a writer.
struct FileCloser {
    // unique_ptr calls its deleter only for a non-null pointer, so a failed fopen does not lead to
    // fclose on null.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

SimReport::SimReport(long startTime) : startTime_(startTime) {
}

std::string SimReport::localTimeText(long time) {
    const std::tm local = engine::Clock::localTime(time);
    // The text takes 16 characters, the width of the time columns in both tables. It holds no
    // comma, so the CSV writers print it without quoting.
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void SimReport::addHour(const Hour& hour) {
    hours_.push_back(hour);
}

void SimReport::addEvent(Event event) {
    events_.push_back(std::move(event));
}

void SimReport::addLevelUp(long time) {
    const auto day = static_cast<std::size_t>(std::max(0, dayOf(time)));
    // Grows the list just far enough and fills the days skipped over with 0. Days after the last
    // level-up have no entry at all, which days() allows for.
    if (levelUpsByDay_.size() <= day) {
        levelUpsByDay_.resize(day + 1, 0);
    }
    ++levelUpsByDay_[day];
}

void SimReport::addAffordableBadge(long time) {
    affordableBadges_.push_back(time);
}

// Gives the day counted from 0; callers that print it add 1.
int SimReport::dayOf(long time) const {
    const int day = static_cast<int>((time - startTime_) / kSecondsPerDay);
    // The last hourly row sets the number of days, with a started day counting in full: 25 hours
    // give ceil(25 / 24) - 1 = 1, the second day.
    const int lastDay =
        hours_.empty() ? 0
                       : std::max(0, static_cast<int>(std::ceil(hours_.back().hour / 24.0)) - 1);
    // Limiting both ends keeps the result usable as an index into the rows of days(). In a run of
    // 48 hours, an event at second 172800 divides to day 2 and is brought back to 1, the last day.
    return std::min(std::max(day, 0), lastDay);
}

// Works in two passes: the hourly rows are cut into days first, then each event is added to the
// day it belongs to. The rows are built anew on every call and nothing is cached.
std::vector<SimReport::Day> SimReport::days() const {
    std::vector<Day> days;
    if (hours_.empty()) {
        return days;
    }
    // Must stay in step with the last day in dayOf(), which is this count minus 1, or the events
    // below would index past the end. The minimum of 1 covers a run with nothing but a row at hour
    // 0, where ceil gives 0.
    const int count = std::max(1, static_cast<int>(std::ceil(hours_.back().hour / 24.0)));
    std::size_t first = 0;
    for (int day = 0; day < count; ++day) {
        std::size_t last = first;
        // The row at exactly hour 24 still belongs to day 1 and closes it. Looking at last + 1
        // before stepping keeps `last` on an existing row even when the day has no further rows.
        while (last + 1 < hours_.size() && hours_[last + 1].hour <= 24.0 * (day + 1)) {
            ++last;
        }
        const Hour& begin = hours_[first];
        const Hour& end = hours_[last];
        // The values follow the order of Day's fields, so a field added there must be added here
        // in the same place. Stars earned are the difference of two running totals; newcomers,
        // guests and badges start at 0 and are counted below.
        days.push_back(Day{day + 1, end.time, end.grade, end.starTotal - begin.starTotal, end.met,
                           end.onPlanet, 0, 0,
                           static_cast<std::size_t>(day) < levelUpsByDay_.size()
                               ? levelUpsByDay_[static_cast<std::size_t>(day)]
                               : 0,
                           0});
        // The closing row of one day is also the opening row of the next. Starting at last + 1
        // would lose the stars earned between those two rows.
        first = last;
    }
    // Only these three kinds have a column in the day rows; returns, departures, grades and
    // reviews go uncounted here.
    for (const Event& event : events_) {
        Day& day = days[static_cast<std::size_t>(dayOf(event.time))];
        day.newcomers += event.kind == EventKind::kNewcomer ? 1 : 0;
        day.guests += event.kind == EventKind::kGuest ? 1 : 0;
        day.badges += event.kind == EventKind::kBadge ? 1 : 0;
    }
    return days;
}

// These words appear in the event log and in the event column of the CSV. The longest,
// "departure", has nine letters and just fills the log's %-9s field.
const char* SimReport::kindName(EventKind kind) {
    switch (kind) {
    case EventKind::kNewcomer:
        return "newcomer";
    case EventKind::kReturn:
        return "return";
    case EventKind::kGuest:
        return "guest";
    case EventKind::kDeparture:
        return "departure";
    case EventKind::kGrade:
        return "grade";
    case EventKind::kBadge:
        return "badge";
    case EventKind::kReview:
        return "review";
    }
    return "";
}

void SimReport::writeEvents(std::FILE* out) const {
    for (const Event& event : events_) {
        std::fprintf(out, "%s  day %2d  %-9s  %s\n", localTimeText(event.time).c_str(),
                     dayOf(event.time) + 1, kindName(event.kind), event.detail.c_str());
    }
}

void SimReport::writeHourTable(std::FILE* out) const {
    // The headings use the same widths as the row format below, so a column must be changed in
    // both.
    std::fprintf(out, "%7s  %-16s  %25s  %25s  %5s  %9s  %4s  %6s  %14s  %s\n", "hour",
                 "local time", "stars", "star total", "grade", "residents", "met", "asleep",
                 "stars/s", "state");
    for (const Hour& row : hours_) {
        std::fprintf(out, "%7g  %-16s  %25s  %25s  %5d  %9zu  %4zu  %6zu  %14s  %s\n", row.hour,
                     localTimeText(row.time).c_str(), TalUtils::commaFormat(row.star).c_str(),
                     TalUtils::commaFormat(row.starTotal).c_str(), row.grade, row.onPlanet, row.met,
                     row.asleep, TalUtils::commaFormat(row.starsPerSecond).c_str(),
                     row.away ? "away" : "playing");
    }
}

void SimReport::writeDayTable(std::FILE* out) const {
    std::fprintf(out, "%4s  %-16s  %5s  %25s  %4s  %9s  %9s  %6s  %9s  %6s\n", "day", "day ends",
                 "grade", "stars earned", "met", "residents", "newcomers", "guests", "level-ups",
                 "badges");
    for (const Day& day : days()) {
        // Follows the widths of the heading above, with the fields in the same order.
        std::fprintf(out, "%4d  %-16s  %5d  %25s  %4zu  %9zu  %9d  %6d  %9d  %6d\n", day.day,
                     localTimeText(day.endTime).c_str(), day.grade,
                     TalUtils::commaFormat(day.starsEarned).c_str(), day.met, day.onPlanet,
                     day.newcomers, day.guests, day.levelUps, day.badges);
    }
}

bool SimReport::writeHourCsv(const std::string& path) const {
    const File file(std::fopen(path.c_str(), "w"));
    if (!file) {
        return false;
    }
    std::fprintf(file.get(), "hour,time,stars,star_total,grade,residents,met,asleep,"
                             "stars_per_second,away\n");
    for (const Hour& row : hours_) {
        // Numbers go out plain here, not through TalUtils::commaFormat as in the table. int64_t
        // may be a different type from long long, so the casts make the arguments match %lld.
        std::fprintf(file.get(), "%g,%s,%lld,%lld,%d,%zu,%zu,%zu,%lld,%d\n", row.hour,
                     localTimeText(row.time).c_str(), static_cast<long long>(row.star),
                     static_cast<long long>(row.starTotal), row.grade, row.onPlanet, row.met,
                     row.asleep, row.starsPerSecond, row.away ? 1 : 0);
    }
    return std::ferror(file.get()) == 0;
}

bool SimReport::writeDayCsv(const std::string& path) const {
    const File file(std::fopen(path.c_str(), "w"));
    if (!file) {
        return false;
    }
    // The columns carry the same figures as the day table, as both are filled from days().
    std::fprintf(
        file.get(),
        "day,end_time,grade,stars_earned,met,residents,newcomers,guests,level_ups,badges\n");
    for (const Day& day : days()) {
        std::fprintf(file.get(), "%d,%s,%d,%lld,%zu,%zu,%d,%d,%d,%d\n", day.day,
                     localTimeText(day.endTime).c_str(), day.grade,
                     static_cast<long long>(day.starsEarned), day.met, day.onPlanet, day.newcomers,
                     day.guests, day.levelUps, day.badges);
    }
    return std::ferror(file.get()) == 0;
}

bool SimReport::writeEventCsv(const std::string& path) const {
    const File file(std::fopen(path.c_str(), "w"));
    if (!file) {
        return false;
    }
    std::fprintf(file.get(), "hour,time,day,event,resident,detail\n");
    for (const Event& event : events_) {
        // Hours since the run's start: 5400 seconds give 1.5000. Four decimals, or 0.36 seconds,
        // are fine enough to keep neighbouring seconds apart. Only the detail is free text, so it
        // alone goes through csvField.
        std::fprintf(file.get(), "%.4f,%s,%d,%s,%d,%s\n",
                     static_cast<double>(event.time - startTime_) / 3600.0,
                     localTimeText(event.time).c_str(), dayOf(event.time) + 1, kindName(event.kind),
                     event.residentId, csvField(event.detail).c_str());
    }
    return std::ferror(file.get()) == 0;
}

// `days` is printed as the caller gives it, while everything else comes from the hourly rows; with
// no rows nothing is printed.
void SimReport::writeClosingLine(std::FILE* out, double days) const {
    if (hours_.empty()) {
        return;
    }
    const Hour& last = hours_.back();
    // Searched over all rows, so that the figure holds even if the last row's grade is not the
    // highest.
    int highest = 0;
    for (const Hour& row : hours_) {
        highest = std::max(highest, row.grade);
    }
    // Smoke-checked line (20-sim reads "finished:", "highest grade" and "star total"): keep its
    // words.
    std::fprintf(out,
                 "finished: %g days, grade %d, highest grade %d, stars %s, star total %s, "
                 "residents %zu, met %zu, %s\n",
                 days, last.grade, highest, TalUtils::commaFormat(last.star).c_str(),
                 TalUtils::commaFormat(last.starTotal).c_str(), last.onPlanet, last.met,
                 last.away ? "away" : "playing");
}
