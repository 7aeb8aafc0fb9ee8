// Clock: a simulated time held as an optional double beside the system clock.
#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace engine {
namespace {

// Empty while the system clock is in use. As a local static it is built on first use, whenever
// that comes.
std::optional<double>& simulatedNow() {
    static std::optional<double> now;
    return now;
}

} // namespace

std::int64_t Clock::now() {
    // Floor rather than a plain cast, which would round toward zero: -0.5 gives -1, not 0.
    return static_cast<std::int64_t>(std::floor(nowPrecise()));
}

double Clock::nowPrecise() {
    if (simulatedNow()) {
        return *simulatedNow();
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

void Clock::setNow(double secondsSinceEpoch) {
    simulatedNow() = std::clamp(secondsSinceEpoch, 0.0, static_cast<double>(kLatestSeconds));
}

void Clock::advance(double seconds) {
    // With no simulated time set, this starts from the system clock's present reading and leaves
    // the clock simulated at the result.
    setNow(nowPrecise() + seconds);
}

void Clock::useSystemTime() {
    simulatedNow().reset();
}

bool Clock::isSimulated() {
    return simulatedNow().has_value();
}

std::tm Clock::localTime(std::int64_t secondsSinceEpoch) {
    const std::time_t moment = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

std::int64_t Clock::fromLocalTime(std::tm localTime) {
    // mktime normalises the fields it is given, so 32 January becomes 1 February; the by-value
    // parameter keeps that change from the caller.
    return static_cast<std::int64_t>(std::mktime(&localTime));
}

void Clock::setTimeZone(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

} // namespace engine
