// TalUtils: the game's number formats for star amounts, prices and rates, and the screen-geometry
// helpers the screens share (small-screen test, widening a label's frame). Holds no state.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class TalUtils {
public:
    // Decimal with "," every three digits from the right: 1234567 gives 1,234,567.
    static std::string commaFormat(std::int64_t value);
    // The grouped value followed by "/Tap".
    static std::string tapCountFormat(std::int64_t value);

    // Sets the width of the node's parent to baseWidth + (node width - referenceWidth) × scale,
    // keeping its height, so a text stays centred in its frame as it grows.
    static void centerValue(engine::Node* node, float baseWidth, float referenceWidth, float scale);
    // A screen whose height is less than its width × 1704 / 960.
    static bool isSmallScreen();
    // The child "star_wrapper" of the first "scrollView" below the scene, or nullptr.
    static engine::Node* getStarWrapper(engine::Node* scene);
};
