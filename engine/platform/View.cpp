// View: the frame size and its textual form "WIDTHxHEIGHT".
#include "engine/platform/View.h"

#include <charconv>

namespace engine {
namespace {

constexpr int kLargestSide = 10000;

bool parseSide(const std::string& text, int& side) {
    const char* const end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, side);
    // Requiring the parse to stop at the end rejects "960px". Empty text, a leading space and a
    // number too large for int are refused by from_chars itself.
    return failure == std::errc() && stop == end && side >= 1 && side <= kLargestSide;
}

} // namespace

std::optional<Size> View::parseFrameSize(const std::string& text) {
    const std::size_t cross = text.find('x');
    int width = 0;
    int height = 0;
    // "960x1704" splits at index 3 into 960 and 1704. "960x1704x2" fails, as its second part is
    // "1704x2".
    if (cross == std::string::npos || !parseSide(text.substr(0, cross), width) ||
        !parseSide(text.substr(cross + 1), height)) {
        return std::nullopt;
    }
    return Size(static_cast<float>(width), static_cast<float>(height));
}

} // namespace engine
