// TalUtils: number formats and screen helpers. Grouping counts digits only, so a minus sign never
// gets a "," of its own ("-1,000", not "-,100").
#include "Classes/UI/TalUtils.h"

#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <cstdio>

// Formats amounts for display and does small geometry and lookup jobs on scene nodes, keeping
// nothing between calls. The tap text is the grouped number plus a suffix. The node helpers accept
// a null node or one without the expected relative, and then do nothing or return null.
std::string TalUtils::commaFormat(std::int64_t value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    const std::string digits = buffer;
    const std::size_t signLength = value < 0 ? 1 : 0;
    std::string grouped = digits.substr(0, signLength);
    for (std::size_t i = signLength; i < digits.size(); ++i) {
        // Counts the digits left, this one included: in -1234567 commas go before the 2 (6 left)
        // and the 5 (3 left). The first test prevents a leading comma when the digit count is a
        // multiple of three, as in 123456.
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

void TalUtils::centerValue(engine::Node* node, float baseWidth, float referenceWidth, float scale) {
    engine::Node* parent = node ? node->getParent() : nullptr;
    if (!parent) {
        return;
    }
    const float width = baseWidth + (node->getContentSize().width - referenceWidth) * scale;
    parent->setContentSize({width, parent->getContentSize().height});
}

bool TalUtils::isSmallScreen() {
    const engine::Size& screen = engine::Director::getInstance()->getWinSize();
    return screen.height < screen.width * engine::View::kDesignHeight / engine::View::kDesignWidth;
}

engine::Node* TalUtils::getStarWrapper(engine::Node* scene) {
    engine::Node* scrollView = scene ? scene->getChildByName("//scrollView") : nullptr;
    return scrollView ? scrollView->getChildByName("star_wrapper") : nullptr;
}
