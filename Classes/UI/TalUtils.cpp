// TalUtils: number formats and screen helpers. Grouping counts digits only, so a minus sign never
// gets a "," of its own ("-1,000", not "-,100").
#include "Classes/UI/TalUtils.h"

#include "Classes/Module/SaveData.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// The units of the short form, one per power of a thousand from 10^3.
const char* const kThousandsUnits[] = {"K", "M", "B", "T", "Qa", "Qi"};

// The longest 64-bit value takes 20 characters with its sign, so 32 leave room for the terminator.
// The cast makes the argument match %lld on each platform.
std::string digitsOf(std::int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    return buffer;
}

void setLabelString(engine::Node* label, const std::string& text) {
    if (auto* const bitmap = dynamic_cast<engine::ui::TextBMFont*>(label)) {
        bitmap->setString(text);
    } else if (auto* const ttf = dynamic_cast<engine::ui::Text*>(label)) {
        ttf->setString(text);
    }
}

} // namespace

// Works on the digits as text, so the lowest value needs no negation. For -1234567 the sign is
// copied first, then a comma goes in wherever the digits left are a multiple of three, giving
// "-1,234,567". The first digit is exempt, or 123 would become ",123".
std::string TalUtils::commaFormat(std::int64_t value) {
    const std::string digits = digitsOf(value);
    const std::size_t signLength = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, signLength);
    for (std::size_t i = signLength; i < digits.size(); ++i) {
        if (i > signLength && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

std::string TalUtils::tapCountFormat(std::int64_t value) {
    return commaFormat(value) + "/Tap";
}

std::string TalUtils::shortFormat(std::int64_t value) {
    if (value < 0) {
        // The magnitude of the lowest count is one beyond the highest; shown as the highest.
        const std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
        return "-" +
               shortFormat(value == lowest ? std::numeric_limits<std::int64_t>::max() : -value);
    }
    const std::string digits = digitsOf(value);
    if (digits.size() <= 3) {
        return digits;
    }
    // Shows three digits, cut and not rounded. 12345 has one group of thousands and two whole
    // digits, giving "12.3K"; 999999 gives "999K" and does not move up to "1.00M".
    const std::size_t thousands = (digits.size() - 1) / 3;
    const std::size_t wholeDigits = digits.size() - 3 * thousands;
    std::string shown = digits.substr(0, wholeDigits);
    if (wholeDigits < 3) {
        shown += "." + digits.substr(wholeDigits, 3 - wholeDigits);
    }
    // A 64-bit count has at most 19 digits, so thousands is at most 6 and the index stays within
    // the six units.
    return shown + kThousandsUnits[thousands - 1];
}

// Counts the label's own scale but not its parents', so the result is in the parent's units, like
// roomInParent. The absolute value keeps a mirrored label's width positive.
float TalUtils::textWidth(const engine::Node* label) {
    float width = 0.0f;
    if (const auto* const ttf = dynamic_cast<const engine::ui::Text*>(label)) {
        width = ttf->getTextSize().width;
    } else if (label != nullptr) {
        width = label->getContentSize().width;
    }
    return label != nullptr ? width * std::fabs(label->getScaleX()) : 0.0f;
}

// The width can be read only from the label itself, so the full text is written first and replaced
// if too wide. The short form is not measured: it stays even when it is wider than maxWidth.
std::string TalUtils::fitText(engine::Node* label, const std::string& full,
                              const std::string& shortened, float maxWidth) {
    setLabelString(label, full);
    if (textWidth(label) <= maxWidth) {
        return full;
    }
    setLabelString(label, shortened);
    return shortened;
}

std::string TalUtils::setCountText(engine::Node* label, std::int64_t value, const std::string& unit,
                                   float maxWidth) {
    // No count shown goes beyond what a player can hold.
    const std::int64_t shown = std::min<std::int64_t>(value, SaveData::kStarCap);
    return fitText(label, commaFormat(shown) + unit, shortFormat(shown) + unit, maxWidth);
}

std::string TalUtils::setCountText(engine::Node* label, std::int64_t value,
                                   const std::string& unit) {
    const auto* const text = dynamic_cast<const engine::ui::Text*>(label);
    // A label that is not a Text gets a box of 0, so whatever has a width is shown in the short
    // form.
    const float box =
        text != nullptr ? text->getTextAreaSize().width * std::fabs(text->getScaleX()) : 0.0f;
    return setCountText(label, value, unit, box);
}

std::string TalUtils::setCountInFrame(engine::Node* label, std::int64_t value,
                                      const std::string& unit, float margin) {
    return setCountText(label, value, unit, roomInParent(label, margin));
}

// For a parent 200 wide, a label at x 80 with anchor 0.5 and a margin of 10 has 70 on the left and
// 110 on the right; the tighter side decides, giving 70 / 0.5 = 140.
float TalUtils::roomInParent(const engine::Node* label, float margin) {
    const engine::Node* const parent = label != nullptr ? label->getParent() : nullptr;
    if (parent == nullptr) {
        return 0.0f;
    }
    const float x = label->getPositionX();
    const float anchor = label->getAnchorPoint().x;
    const float left = std::max(0.0f, x - margin);
    const float right = std::max(0.0f, parent->getContentSize().width - x - margin);
    // Anchors at the edges grow to one side only, and handling them here also keeps the divisions
    // below from dividing by zero.
    if (anchor <= 0.0f) {
        return right;
    }
    if (anchor >= 1.0f) {
        return left;
    }
    // The text reaches anchor × width to the left of its place and the rest to the right.
    return std::min(left / anchor, right / (1.0f - anchor));
}

// baseWidth is the parent's width when the node is referenceWidth wide; scale turns the difference
// into the parent's units. Base 100, node 80, reference 60 and scale 0.5 give 110. The height is
// kept.
void TalUtils::centerValue(engine::Node* node, float baseWidth, float referenceWidth, float scale) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) {
        return;
    }
    const float width = baseWidth + (node->getContentSize().width - referenceWidth) * scale;
    parent->setContentSize({width, parent->getContentSize().height});
}

// Compares shapes, not sizes: if the design were 1.5 times as high as wide, a 640 by 900 screen
// would be small, as 900 is below 960.
bool TalUtils::isSmallScreen() {
    const engine::Size& screen = engine::Director::getInstance()->getWinSize();
    return screen.height < screen.width * engine::View::kDesignHeight / engine::View::kDesignWidth;
}

// The scroll view may lie at any depth, but the wrapper must be its direct child, as its name has
// no leading "//".
engine::Node* TalUtils::getStarWrapper(engine::Node* scene) {
    engine::Node* scrollView = scene ? scene->getChildByName("//scrollView") : nullptr;
    return scrollView ? scrollView->getChildByName("star_wrapper") : nullptr;
}
