// CountConversion: the comparisons are made in double before any cast, since converting a double
// that does not fit into an integer type is undefined behaviour and would give -2^63 on x86.
#include "Classes/Module/CountConversion.h"

#include "Classes/Module/SaveData.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// 2 to the 63rd, the first double above every 64-bit count; -2^63 itself is a count.
constexpr double kBeyondLargestCount = 9223372036854775808.0;

} // namespace

// NaN is tested first because it fails both range comparisons and would otherwise reach the cast.
long long CountConversion::toCount(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kBeyondLargestCount) {
        return std::numeric_limits<long long>::max();
    }
    // Strictly below, because -2^63 fits the type and may go through the cast.
    if (value < -kBeyondLargestCount) {
        return std::numeric_limits<long long>::min();
    }
    return static_cast<long long>(value);
}

// Differs from toCount() only for negative fractions: -0.5 gives -1 here and 0 there.
long long CountConversion::floorToCount(double value) {
    return toCount(std::floor(value));
}

long long CountConversion::floorToStars(double value) {
    const long long count = floorToCount(value);
    if (count < 0) {
        return 0;
    }
    return count > SaveData::kStarCap ? SaveData::kStarCap : count;
}

// Parses the text twice and compares where each parse stopped. For "12.5" strtod reads four
// characters and strtoll two, so the double is used and gives 12; "9007199254740993" ends both at
// the same place and stays exact.
long long CountConversion::countOfText(const std::string& text) {
    const char* const begin = text.c_str();
    char* realEnd = nullptr;
    const double real = std::strtod(begin, &realEnd);
    char* wholeEnd = nullptr;
    // Cleared after strtod, which can set errno itself, so that the test below sees only strtoll's
    // overflow. A whole number too large for 64 bits then falls through to toCount(), which
    // saturates it.
    errno = 0;
    const long long whole = std::strtoll(begin, &wholeEnd, 10);
    if (wholeEnd == realEnd && errno == 0) {
        return whole;
    }
    return toCount(real);
}

long long CountConversion::scaledCount(long long count, double factor) {
    // The magnitude test keeps infinity, which equals its own truncation, away from the integer
    // cast below. NaN fails the first comparison and ends as 0 in toCount().
    const bool wholeFactor =
        std::trunc(factor) == factor && std::fabs(factor) < kBeyondLargestCount;
    if (wholeFactor) {
        return saturatingMultiply(count, static_cast<long long>(factor));
    }
    return toCount(static_cast<double>(count) * factor);
}

int CountConversion::intOfText(const std::string& text) {
    // strtoll stops at the 64-bit limits by itself, so even a longer number reaches the clamps
    // with the right sign: "3000000000" gives 2147483647.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

long long CountConversion::saturatingAdd(long long left, long long right) {
    long long sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) {
        // A sum overflows only when both operands have the same sign, so the sign of one tells
        // which end was passed.
        return right > 0 ? std::numeric_limits<long long>::max()
                         : std::numeric_limits<long long>::min();
    }
    return sum;
}

long CountConversion::saturatingAdd(long left, long right) {
    long sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) {
        return right > 0 ? std::numeric_limits<long>::max() : std::numeric_limits<long>::min();
    }
    return sum;
}

long long CountConversion::saturatingMultiply(long long left, long long right) {
    long long product = 0;
    if (__builtin_mul_overflow(left, right, &product)) {
        // Neither factor can be 0 after an overflow, so equal signs mean the true product was
        // positive: the minimum times -1 gives the maximum.
        return (left < 0) == (right < 0) ? std::numeric_limits<long long>::max()
                                         : std::numeric_limits<long long>::min();
    }
    return product;
}

int CountConversion::saturatingAdd(int left, int right) {
    int sum = 0;
    if (__builtin_add_overflow(left, right, &sum)) {
        return right > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}
