// TalUtils: the game's number formats for star amounts, prices and rates, the one rule that fits a
// number into its frame, and the screen-geometry helpers the screens share (small-screen test,
// widening a label's frame). Holds no state.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class TalUtils {
public:
    // The room a number leaves between itself and each edge of its frame.
    static constexpr float kNumberMargin = 16.0f;

    // Decimal with "," every three digits from the right: 1234567 gives 1,234,567.
    static std::string commaFormat(std::int64_t value);
    // The grouped value followed by "/Tap".
    static std::string tapCountFormat(std::int64_t value);
    // The short form of a count, for a frame too narrow for its grouped digits: three significant
    // digits, never rounded up, and the unit of its thousands: 999, 1.23K, 12.3K, 123K, 4.56M,
    // 7.89B, 1.00T, 999Qa, 9.22Qi.
    static std::string shortFormat(std::int64_t value);

    // The one rule for every number a screen shows: the label (a Text or a TextBMFont) shows
    // `full` when it fits `maxWidth`, measured at the label's scale in its parent's units, and
    // `shortened` otherwise. Returns the text shown.
    static std::string fitText(engine::Node* label, const std::string& full,
                               const std::string& shortened, float maxWidth);
    // A star amount, price or rate: grouped (commaFormat) when that fits, else its short form,
    // with `unit` after it; an amount above the star cap shows as the cap. Returns the text shown.
    static std::string setCountText(engine::Node* label, std::int64_t value,
                                    const std::string& unit, float maxWidth);
    // The same for a Text label with a box: the box is the frame.
    static std::string setCountText(engine::Node* label, std::int64_t value,
                                    const std::string& unit);
    // The same for a label placed in a frame, its parent: the frame is the width the label can
    // take from its place and anchor, `margin` short of the frame's edges.
    static std::string setCountInFrame(engine::Node* label, std::int64_t value,
                                       const std::string& unit, float margin);
    // The width a label can take from its place and anchor before it crosses an edge of its
    // parent, less `margin` on each side; 0 for a label without a parent.
    static float roomInParent(const engine::Node* label, float margin);
    // The width the label's text takes, at the label's scale in its parent's units.
    static float textWidth(const engine::Node* label);

    // Sets the width of the node's parent to baseWidth + (node width - referenceWidth) × scale,
    // keeping its height, so a text stays centred in its frame as it grows.
    static void centerValue(engine::Node* node, float baseWidth, float referenceWidth, float scale);
    // A screen whose height is less than its width × 1704 / 960.
    static bool isSmallScreen();
    // The child "star_wrapper" of the first "scrollView" below the scene, or nullptr.
    static engine::Node* getStarWrapper(engine::Node* scene);
};
