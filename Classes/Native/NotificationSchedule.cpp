// NotificationSchedule: builds the notification set from GameData and hands each one to
// NotificationNativeBridge. Word texts come from the downloaded master data, so their one text
// slot is filled by substitution, never by using the word as a printf format.
#include "Classes/Native/NotificationSchedule.h"

#include "Classes/Module/GameData.h"
#include "Classes/Module/UserSettingDAO.h"
#include "Classes/Native/NotificationNativeBridge.h"
#include "Classes/UI/TalUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rebuilds the pending notifications from the state at one moment, `now`. setPushMessage clears
// the old set, then runs a star, a sleep and a UFO step; each reads its own switch from GameData
// and returns early when that is off. The steps work with delays in seconds from `now`, not with
// absolute times, and pass them through registerNotification, which logs a request before
// forwarding it.
constexpr int kStarOneDayId = 1;
constexpr int kStarFiveDaysId = 2;
constexpr int kUfoId = 3;
constexpr int kSleepAllId = 5;
// A resident's id is added to this base, so resident 7 uses 107; ids of zero or more stay clear of
// the fixed ones above.
constexpr int kSleepOneIdBase = 100;

// The word with its first "%s" replaced by `value` and "%%" read as "%"; any other '%' is kept.
std::string fillTextSlot(const std::string& format, const std::string& value) {
    std::string filled;
    bool slotFilled = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        // A '%' at the very end sees '\0' here and is kept as an ordinary character.
        const char next = i + 1 < format.size() ? format[i + 1] : '\0';
        if (format[i] == '%' && next == '%') {
            filled += '%';
            ++i;
        } else if (format[i] == '%' && next == 's' && !slotFilled) {
            // The value is appended without being scanned again, so a '%' inside it stays as it
            // is. With "1,200", the word "%s and 5%%" becomes "1,200 and 5%"; a second "%s" would
            // stay in the text.
            filled += value;
            slotFilled = true;
            ++i;
        } else {
            filled += format[i];
        }
    }
    return filled;
}

// "hh:mm:ss" of a delay in seconds, for the log.
std::string clockText(GameTime seconds) {
    // Hours are not wrapped at 24, and the width of two is only a minimum: five days, 432000
    // seconds, print as "120:00:00".
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return buffer;
}

void registerNotification(const char* kind, GameTime delaySeconds, const std::string& text,
                          int id) {
    engine::log("setPushMessage[%s] delay[%s] text[%s]", kind, clockText(delaySeconds).c_str(),
                text.c_str());
    NotificationNativeBridge::registerNotificationOnce(static_cast<float>(delaySeconds), text, id);
}

} // namespace

void NotificationSchedule::setPushMessage(GameTime now) {
    // Cancelling has to come first; after the steps below it would drop what they had just
    // registered.
    NotificationNativeBridge::cancelAll();
    scheduleStarNotifications(now);
    scheduleSleepNotifications(now);
    scheduleUfoNotification(now);
}

float NotificationSchedule::getIntervalForDailyNotification(GameTime now, int kind) {
    std::tm local = engine::Clock::localTime(now);
    if (kind == kDailyNotificationOneDay) {
        // The day may run past the end of the month: 30 January plus five is day 35, which the
        // conversion back turns into 4 February.
        local.tm_mday += 1;
    } else if (kind == kDailyNotificationFiveDays) {
        local.tm_mday += 5;
    }
    // Let the C library decide whether daylight saving applies on the later day, so the clock
    // time stays the same across a change.
    local.tm_isdst = -1;
    // The subtraction happens in whole seconds before the cast. A float near today's epoch values
    // moves in steps of 128 seconds, while a difference of a few days is held exactly.
    const auto interval = static_cast<float>(engine::Clock::fromLocalTime(local) - now);
    engine::log("getIntervalForDailyNotification[kind:%d] interval[%.0f]", kind, interval);
    return interval;
}

void NotificationSchedule::scheduleStarNotifications(GameTime now) {
    GameData* model = GameData::getInstance();
    if (!model->getPushStarMode()) {
        return;
    }
    for (const int kind : {kDailyNotificationOneDay, kDailyNotificationFiveDays}) {
        const GameTime delay = static_cast<GameTime>(getIntervalForDailyNotification(now, kind));
        // The model is asked for the stars at the moment the reminder appears, hence the absolute
        // time rather than the delay.
        const long long stars = model->getEarnedStarInBgForLP(now + delay);
        // Nothing to collect means no reminder for this day; the other one is still tried.
        if (stars <= 0) {
            continue;
        }
        const bool oneDay = kind == kDailyNotificationOneDay;
        const std::string word =
            model->getWord(oneDay ? GameData::kWordPushStarDay1 : GameData::kWordPushStarDay5);
        registerNotification(oneDay ? "star 1 day" : "star 5 days", delay,
                             fillTextSlot(word, TalUtils::commaFormat(stars)),
                             oneDay ? kStarOneDayId : kStarFiveDaysId);
    }
}

void NotificationSchedule::scheduleSleepNotifications(GameTime now) {
    GameData* model = GameData::getInstance();
    const UserSettingDAO::kPushSleep mode = model->getPushSleepMode();
    if (mode != UserSettingDAO::kPushSleepAll && mode != UserSettingDAO::kPushSleepOne) {
        return;
    }
    // Sorting works on a copy, leaving the model's list in its own order. Afterwards the last
    // entry is the latest to fall asleep.
    std::vector<std::pair<int, GameTime>> sleepers = model->sleepListInBg;
    std::stable_sort(sleepers.begin(), sleepers.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // Stays 0 for an empty list and is zero or negative when everyone is already asleep; both
    // suppress the final notification below.
    GameTime last = 0;
    if (!sleepers.empty()) {
        last = sleepers.back().second - now;
    }
    if (mode == UserSettingDAO::kPushSleepOne) {
        for (const auto& [charaId, sleepAt] : sleepers) {
            const GameTime delay = sleepAt - now;
            // The last sleeper is announced by the everyone-asleep notification instead.
            if (delay < 0 || delay == last) {
                continue;
            }
            engine::log("setPushMessage[sleep one] chara[%d]", charaId);
            registerNotification("sleep one", delay,
                                 fillTextSlot(model->getWord(GameData::kWordPushSleep),
                                              model->getCharaName(charaId)),
                                 kSleepOneIdBase + charaId);
        }
    }
    // Sent in both modes; the "all" mode differs only in leaving out the single notices.
    if (last > 0) {
        registerNotification("sleep all", last, model->getWord(GameData::kWordPushSleepAll),
                             kSleepAllId);
    }
    model->clearSleepListInBg();
}

void NotificationSchedule::scheduleUfoNotification(GameTime now) {
    GameData* model = GameData::getInstance();
    if (!model->getPushUfoMode()) {
        return;
    }
    // The model gives an absolute time; one that is now or already past registers nothing.
    const GameTime delay = model->getNextUfoChFeverTime() - now;
    if (delay > 0) {
        registerNotification("ufo", delay, model->getWord(GameData::kWordPushUfo), kUfoId);
    }
}
