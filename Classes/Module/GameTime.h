// GameTime: the game's times, seconds since the epoch in a signed 64-bit integer, as the engine's
// clock gives them and the save's INTEGER columns hold them, so a clock past January 2038 keeps
// its order. Times are read from the save with timeOfText, never with atoi or atol.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

using GameTime = std::int64_t;

class GameTimes {
public:
    // The value the save has always used for "never" (the largest 32-bit time); it keeps that
    // meaning, however late the clock.
    static constexpr GameTime kStoredNever = 2147483647;
    // "Never" in the game's reckoning: later than every time a clock can show.
    static constexpr GameTime kNever = std::numeric_limits<GameTime>::max();

    // The leading decimal integer of a stored text, held within 64 bits; an empty or non-numeric
    // text reads as 0. A fraction is cut off ("1700000000.5" reads as 1700000000).
    static GameTime timeOfText(const std::string& text);
    // A stored time as the replay reads it: 0 and kStoredNever mean never.
    static GameTime timeOrNever(const std::string& text);
};
