// TalUtils: the game's number formats for star amounts, prices and rates. Holds no state.
#pragma once

#include <cstdint>
#include <string>

class TalUtils {
public:
    // Decimal with "," every three digits from the right: 1234567 gives 1,234,567.
    static std::string commaFormat(std::int64_t value);
    // The grouped value followed by "/Tap".
    static std::string tapCountFormat(std::int64_t value);
};
