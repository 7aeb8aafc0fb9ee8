// TalUtils: number formats. Grouping counts digits only, so a minus sign never gets a "," of its
// own ("-1,000", not "-,100").
#include "Classes/UI/TalUtils.h"

#include <cstdio>

std::string TalUtils::commaFormat(std::int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    const std::string digits = buffer;
    const std::size_t signLength = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, signLength);
    for (std::size_t i = signLength; i < digits.size(); ++i) {
        if (i > signLength && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string TalUtils::tapCountFormat(std::int64_t value) {
    return commaFormat(value) + "/Tap";
}
