// Clock: the one source of wall-clock time for the engine and the game. It reads the system clock
// unless a test (or a headless run) has set a simulated time, which then only moves when advanced.
// Local time goes through the C library, so it follows the TZ time zone and daylight saving.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace engine {

class Clock {
public:
    // Seconds since the epoch, whole and with fractions.
    static std::int64_t now();
    static double nowPrecise();

    // Simulated time: set it, move it forward, or go back to the system clock.
    static void setNow(double secondsSinceEpoch);
    static void advance(double seconds);
    static void useSystemTime();
    static bool isSimulated();

    // Local calendar time of a moment and back (localtime_r / mktime).
    static std::tm localTime(std::int64_t secondsSinceEpoch);
    static std::int64_t fromLocalTime(std::tm localTime);

    // Sets the process's TZ (for example "Asia/Tokyo" or "UTC") and re-reads it.
    static void setTimeZone(const std::string& zone);
};

} // namespace engine
