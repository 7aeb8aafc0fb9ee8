// PacingSummary: every figure is read from the recorded events and days. Something new is a
// newcomer, a guest or a returning resident moving in, a grade bought, or a badge the shop shows
// as affordable for the first time; the first hour runs from the run's start to an hour later or
// to the first leave, whichever comes first.
#include "PacingSummary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace {

constexpr long kDaySeconds = 86400;
constexpr long kHourSeconds = 3600;

// The three kinds that put a resident on the planet. Both the first hour's figures and the record
// of first meetings rest on this test, so a new kind of arrival has to be added here to count in
// either. Departures, badges and reviews are left out.
bool movesIn(SimReport::EventKind kind) {
    return kind == SimReport::EventKind::kNewcomer || kind == SimReport::EventKind::kGuest ||
           kind == SimReport::EventKind::kReturn;
}

// Hours and two-digit minutes, with leftover seconds dropped rather than rounded: 3725 gives 3725
// / 3600 = 1 and 125 / 60 = 2, so "1:02". The argument is a length of time from the run's start,
// not a time since the epoch.
std::string clockText(long seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", seconds / kHourSeconds,
                  seconds % kHourSeconds / 60);
    return text;
}

} // namespace

// The inputs are moved into the member before the body runs, and the three steps read them only
// from there. Each step fills its own fields, so their order does not matter. The report is not
// kept: write() works from the fields alone.
PacingSummary::PacingSummary(const SimReport& report, Inputs inputs) : inputs_(std::move(inputs)) {
    measureFirstHour(report);
    measureDays(report);
    measureResidents(report);
}

void PacingSummary::measureFirstHour(const SimReport& report) {
    firstHourEnd_ = std::min(inputs_.startTime + kHourSeconds, inputs_.firstLeave);
    // A set, so that a resident met at the start who later returns, or one who moves in twice,
    // counts once.
    std::set<int> met(inputs_.metAtStart.begin(), inputs_.metAtStart.end());
    std::vector<long> news;
    for (const SimReport::Event& event : report.events()) {
        const bool novelty = movesIn(event.kind) || event.kind == SimReport::EventKind::kGrade;
        // The tutorial's end itself is excluded, so the grade whose purchase ends the tutorial is
        // not taken as news that came after it. The end of the window is included.
        if (novelty && event.time > inputs_.tutorialEnd && event.time <= firstHourEnd_) {
            news.push_back(event.time);
        }
        if (movesIn(event.kind) && event.time <= inputs_.startTime + kHourSeconds) {
            met.insert(event.residentId);
        }
    }
    for (const long time : report.affordableBadges()) {
        if (time > inputs_.tutorialEnd && time <= firstHourEnd_) {
            news.push_back(time);
        }
    }
    firstHourResidents_ = static_cast<int>(met.size());
    // Events and badges come from two separate lists, and the loop below measures gaps between
    // neighbours, so the times must be merged in ascending order first.
    std::sort(news.begin(), news.end());
    // The window's end closes the last gap, so a quiet stretch with no news after it still counts
    // as a wait. With the tutorial ending at 600, news at 900 and 1500 and the end at 3600, the
    // gaps are 300, 600 and 2100, and the longest starts at 1500.
    news.push_back(firstHourEnd_);
    long previous = inputs_.tutorialEnd;
    for (const long time : news) {
        // Strictly longer, so the earliest of several equal waits is the one reported.
        if (time - previous > longestWait_) {
            longestWait_ = time - previous;
            longestWaitFrom_ = previous;
        }
        previous = time;
    }
}

void PacingSummary::measureDays(const SimReport& report) {
    const std::vector<SimReport::Day> days = report.days();
    for (const SimReport::Day& day : days) {
        // Rows come in day order from 1, so the first one past the limit ends the search. A
        // shorter run looks at fewer days, which is why daysLookedAt_ is counted rather than
        // assumed.
        if (day.day > kDaysWithSomeoneNew) {
            break;
        }
        ++daysLookedAt_;
        if (day.newcomers + day.guests == 0) {
            daysWithNobodyNew_.push_back(day.day);
        }
    }
    // NaN stands for "no comparison possible" and stays when there are fewer than two days or the
    // day before the last earned nothing; write() tests for it.
    lastDayGrowth_ = std::numeric_limits<double>::quiet_NaN();
    if (!days.empty()) {
        lastDay_ = days.back().day;
        lastDayStars_ = days.back().starsEarned;
    }
    // The test above zero also guards the division. With 100 stars on the day before and 150 on
    // the last day, the growth is 150 / 100 - 1 = 0.5.
    if (days.size() >= 2 && days[days.size() - 2].starsEarned > 0) {
        lastDayGrowth_ = static_cast<double>(days.back().starsEarned) /
                             static_cast<double>(days[days.size() - 2].starsEarned) -
                         1.0;
    }
}

void PacingSummary::measureResidents(const SimReport& report) {
    std::map<int, long> firstMet;
    for (const int id : inputs_.metAtStart) {
        // emplace leaves an existing entry alone, so the first meeting wins: those met at the
        // start keep the start time, and a later return does not move anyone's date.
        firstMet.emplace(id, inputs_.startTime);
    }
    for (const SimReport::Event& event : report.events()) {
        if (movesIn(event.kind)) {
            firstMet.emplace(event.residentId, event.time);
        }
    }
    for (const auto& [id, name] : inputs_.freelyMet) {
        const auto met = firstMet.find(id);
        if (met == firstMet.end()) {
            neverMet_.push_back(id);
            continue;
        }
        // Days count from 1: 86399 seconds after the start is still day 1, and 86400 is day 2.
        const int day = static_cast<int>((met->second - inputs_.startTime) / kDaySeconds) + 1;
        lastFreelyMetDay_ = std::max(lastFreelyMetDay_, day);
    }
}

void PacingSummary::write(std::FILE* out) const {
    std::fprintf(out, "pacing:\n");
    const long tutorial = inputs_.tutorialEnd - inputs_.startTime;
    std::fprintf(out,
                 "  first hour: the tutorial ends at %s; after it the longest wait for something "
                 "new is %.1f min (from %s; goal: %.0f min at most)\n",
                 clockText(tutorial).c_str(), static_cast<double>(longestWait_) / 60.0,
                 clockText(longestWaitFrom_ - inputs_.startTime).c_str(), kLongestWaitGoalMinutes);
    std::fprintf(out, "  first hour: %d residents met (goal: %d to %d)\n", firstHourResidents_,
                 kFirstHourLeast, kFirstHourMost);
    std::string missingDays;
    for (const int day : daysWithNobodyNew_) {
        // The brackets are needed because + binds tighter than ?:. The separator goes before every
        // number but the first.
        missingDays += (missingDays.empty() ? "" : ", ") + std::to_string(day);
    }
    std::fprintf(out, "  days 1 to %d: %d bring someone new%s (goal: every one of days 1 to %d)\n",
                 daysLookedAt_, daysLookedAt_ - static_cast<int>(daysWithNobodyNew_.size()),
                 missingDays.empty() ? "" : (", none on day " + missingDays).c_str(),
                 kDaysWithSomeoneNew);
    const int freely = static_cast<int>(inputs_.freelyMet.size());
    std::string missing;
    for (const int id : neverMet_) {
        // at() finds each id, since neverMet_ is filled only from the keys of freelyMet.
        missing += (missing.empty() ? "" : ", ") + ("#" + std::to_string(id) + " ") +
                   inputs_.freelyMet.at(id);
    }
    std::fprintf(out,
                 "  residents that need no review, partner app or season: %d of %d met, the last "
                 "on day %d%s (goal: all by day %d)\n",
                 freely - static_cast<int>(neverMet_.size()), freely, lastFreelyMetDay_,
                 missing.empty() ? "" : ("; not met: " + missing).c_str(), kEveryoneMetByDay);
    if (std::isnan(lastDayGrowth_)) {
        std::fprintf(out, "  income: the run is too short to compare two days\n");
    } else {
        // The sign is carried by the word "more" or "less", so the percentage is printed without
        // it: a growth of -0.25 reads "25.0 % less".
        std::fprintf(out,
                     "  income: day %d earns %.2g stars, %.1f %% %s than day %d (goal: still "
                     "rising on day %d)\n",
                     lastDay_, static_cast<double>(lastDayStars_),
                     std::fabs(lastDayGrowth_) * 100.0, lastDayGrowth_ >= 0 ? "more" : "less",
                     lastDay_ - 1, kEveryoneMetByDay);
    }
}
