// AnimationInfo: a named animation of a timeline, the frame range it plays (both ends included).
#pragma once

#include <string>

namespace engine {

struct AnimationInfo {
    std::string name;
    int startIndex = -1;
    int endIndex = -1;

    // An animation that a timeline does not have reads as the range -1 to -1, which holds no frame.
    bool isValid() const { return startIndex >= 0 && endIndex >= startIndex; }
    bool containsFrame(int frame) const { return frame >= startIndex && frame <= endIndex; }
};

} // namespace engine
