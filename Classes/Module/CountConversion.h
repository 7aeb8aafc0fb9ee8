// CountConversion: how the game model turns master numbers and the products it computes from them
// into the whole counts it keeps (stars, prices, times, taps). Every conversion saturates at the
// ends of its type instead of overflowing or wrapping, and a value that is no number counts as 0,
// so an extreme master value gives an extreme but valid count.
#pragma once

#include <string>

class CountConversion {
public:
    // The value truncated toward zero (as a cast would), held within the range of a 64-bit count.
    static long long toCount(double value);
    // The value rounded down, held within the range of a 64-bit count.
    static long long floorToCount(double value);
    // A star amount: rounded down and held within 0 and the star cap.
    static long long floorToStars(double value);
    // A count of a master text as atof reads it, truncated toward zero; a text that is a whole
    // number is read exactly (atof would round one beyond 2^53), held within the 64-bit range.
    static long long countOfText(const std::string& text);
    // count × factor truncated toward zero: exact for a whole factor at any count, in double for
    // a fractional one (exact below 2^53); held within the 64-bit range.
    static long long scaledCount(long long count, double factor);
    // A whole number of a master or player text as atoi reads it, but held within the range of
    // an int where atoi would wrap.
    static int intOfText(const std::string& text);
    // Sums and products that stop at the ends of their type.
    static long long saturatingAdd(long long left, long long right);
    static long saturatingAdd(long left, long right);
    static long long saturatingMultiply(long long left, long long right);
    static int saturatingAdd(int left, int right);
};
