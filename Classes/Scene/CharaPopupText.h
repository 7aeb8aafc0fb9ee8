// CharaPopupText: the texts the resident pop-ups build from the downloaded words: words with "%s"
// places filled by substitution (a word is never used as a printf format) and a guest's stay
// window in local time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CharaPopupText {
public:
    // The word with its "%s" places filled from `values` in order and "%%" read as "%"; places
    // beyond the values are left out, values beyond the places are ignored, and any other '%'
    // is kept as it is.
    static std::string fillPlaces(const std::string& word, const std::vector<std::string>& values);
    // `arrivalWord`, a line break, then start "〜" end, each as year/month/day hour followed by
    // `hourWord` in local time, plain decimal without leading zeros; the stay started `stayHours`
    // before `lastDate` (seconds since the epoch).
    static std::string stayWindow(std::int64_t lastDate, int stayHours,
                                  const std::string& arrivalWord, const std::string& hourWord);
};
