// CharaPopupText: filling word places and writing local times.
#include "Classes/Scene/CharaPopupText.h"

#include "engine/base/Clock.h"

namespace {

// Builds display strings and keeps no state, so the functions can be called in any order.
// fillPlaces() walks a word once and replaces its marks by hand, and stayWindow() works back from
// the end of a stay to its start and writes both through localHourText().
constexpr std::int64_t kSecondsPerHour = 3600;

std::string localHourText(std::int64_t secondsSinceEpoch, const std::string& hourWord) {
    // tm_year counts from 1900 and tm_mon from 0, hence the additions below. Minutes are dropped:
    // 9 March 2024, 17:45 becomes "2024/3/9 17" plus the hour word.
    const std::tm local = engine::Clock::localTime(secondsSinceEpoch);
    return std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + hourWord;
}

} // namespace

std::string CharaPopupText::fillPlaces(const std::string& word,
                                       const std::vector<std::string>& values) {
    std::string filled;
    std::size_t next = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Tested before "%s", so "%%s" yields the plain characters "%s" and uses up no value.
        if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == '%') {
            filled += '%';
            ++i;
        } else if (word[i] == '%' && i + 1 < word.size() && word[i + 1] == 's') {
            if (next < values.size()) {
                filled += values[next];
            }
            ++next;
            ++i;
        } else {
            // A '%' at the very end of the word also lands here, since both tests above first
            // require a following character.
            filled += word[i];
        }
    }
    return filled;
}

std::string CharaPopupText::stayWindow(std::int64_t lastDate, int stayHours,
                                       const std::string& arrivalWord,
                                       const std::string& hourWord) {
    // The window is counted back from its end: 48 hours are 172800 seconds, so an end at 1000000
    // gives a start at 827200.
    const std::int64_t start = lastDate - static_cast<std::int64_t>(stayHours) * kSecondsPerHour;
    return arrivalWord + "\n" + localHourText(start, hourWord) + "〜" +
           localHourText(lastDate, hourWord);
}
