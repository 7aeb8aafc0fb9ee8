// GameTimes: strtoll saturates at the ends of 64 bits and sets nothing else for a text without
// digits, which then reads as 0 as the C conversions the save was written for would read it.
#include "Classes/Module/GameTime.h"

#include <cstdlib>

GameTime GameTimes::timeOfText(const std::string& text) {
    return static_cast<GameTime>(std::strtoll(text.c_str(), nullptr, 10));
}

GameTime GameTimes::timeOrNever(const std::string& text) {
    const GameTime time = timeOfText(text);
    return time == 0 || time == kStoredNever ? kNever : time;
}
