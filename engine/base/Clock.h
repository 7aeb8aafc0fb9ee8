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
    // The latest moment the clock holds: the last second of the year 9999 (UTC). Later times
    // would leave the calendar the C library converts and, far enough, the 64-bit seconds.
    static constexpr std::int64_t kLatestSeconds = 253402300799;

    // Seconds since the epoch, whole and with fractions.
    static std::int64_t now();
    static double nowPrecise();

    // Simulated time: set it, move it forward, or go back to the system clock. A simulated time
    // stays between 0 and kLatestSeconds.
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
