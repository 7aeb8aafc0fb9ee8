// LayoutInspector: sizes are judged in design units (a 960-unit-wide screen), so one rule holds on
// every shape. A text's frame is the nearest node above it that has a size: the pill, card, button
// or panel it is laid out in. Whether something can be seen is sampled on a grid of points over
// it: a point counts where the node itself draws (its image's opaque pixels), and is hidden when it
// lies off the screen or when a node drawn later covers it, other than the node's own parts. What
// is drawn before the last screen-wide backdrop (a pop-up's dimming panel, the fever's sky) is
// behind it on purpose and is not required to be seen.
#include "app/vorpel/screencheck/LayoutInspector.h"

#include "app/vorpel/screencheck/DrawnScreen.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BitmapFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// Points per side of the grid, so 81 for each node that is sampled.
constexpr int kSamplesAcross = 9;
// A point is covered where what is drawn over it is at least half opaque.
constexpr float kCoveringAlpha = 0.5f;
// Nodes fainter than this are not shown (a fade's first frame, a hidden flash).
constexpr float kShownOpacity = 0.05f;
// A backdrop spans the screen's width and at least half its height with a colour this opaque.
constexpr float kBackdropAlpha = 0.4f;
constexpr float kBackdropWidthShare = 0.95f;
// On a screen 960 by 1600 a backdrop is at least 912 wide and 800 high.
constexpr float kBackdropHeightShare = 0.5f;
// How many names of a node's path a finding shows, ending with the node's own.
constexpr int kPathNames = 3;
// Counted in bytes, so text with multi-byte letters shows fewer letters than this.
constexpr std::size_t kQuotedLetters = 40;
// The smallest window a player has: the design's width at 540 pixels.
constexpr float kSmallWindowPixelsPerUnit = 540.0f / LayoutInspector::kDesignWidth;

// Names are gathered from the node upwards. The root is left out because the walk ends at the node
// without a parent, and unnamed nodes are skipped.
std::string pathOf(const engine::Node* node) {
    if (node == nullptr) {
        return "(screen)";
    }
    std::vector<std::string> names;
    for (const engine::Node* step = node; step != nullptr && step->getParent() != nullptr;
         step = step->getParent()) {
        if (!step->getName().empty()) {
            names.push_back(step->getName());
        }
    }
    if (names.empty()) {
        return "(unnamed node)";
    }
    std::string path;
    const int shown = std::min(static_cast<int>(names.size()), kPathNames);
    // The list starts with the node's own name, so it is read backwards: names Label, Card, Shop,
    // Menu give "Shop/Card/Label".
    for (int index = shown - 1; index >= 0; --index) {
        path += names[static_cast<std::size_t>(index)];
        if (index > 0) {
            path += '/';
        }
    }
    return path;
}

// A label's text on one line, cut short after a few words.
std::string shownText(const std::string& text) {
    std::string shown;
    // A line break becomes a visible backslash and n, which keeps the finding on one line.
    for (const char letter : text) {
        shown += letter == '\n' ? std::string("\\n") : std::string(1, letter);
    }
    if (shown.size() > kQuotedLetters) {
        // Cut at a letter's first byte, never inside one.
        std::size_t cut = kQuotedLetters;
        // In UTF-8 the later bytes of a letter have the form 10xxxxxx. If a two-byte letter fills
        // bytes 39 and 40, the byte at 40 matches, the cut moves back to 39 and the whole letter
        // is dropped.
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        shown = shown.substr(0, cut) + "...";
    }
    return shown;
}

// A null node matches neither cast and gives an empty text, as does a node that isn't a label.
std::string textOf(const engine::Node* node) {
    if (const auto* text = dynamic_cast<const engine::ui::Text*>(node)) {
        return shownText(text->getString());
    }
    if (const auto* label = dynamic_cast<const engine::ui::TextBMFont*>(node)) {
        return shownText(label->getString());
    }
    return "";
}

// The pattern may use one or two floating-point conversions; a second value it doesn't use is
// ignored. The result is cut at 159 characters.
std::string format(const char* pattern, double first, double second = 0.0) {
    char line[160];
    std::snprintf(line, sizeof line, pattern, first, second);
    return line;
}

// Empty text counts as blank too, so labels without letters are left out of the text checks.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char letter) {
        return letter == ' ' || letter == '\n' || letter == '\t';
    });
}

// The em size a bitmap font was made at (its "info size"), read once per file; the line height
// of the font stands in when the file does not say.
float bitmapFontSize(const std::string& fntFile) {
    static std::map<std::string, float> sizes;
    if (const auto known = sizes.find(fntFile); known != sizes.end()) {
        return known->second;
    }
    float size = engine::BitmapFont::load(fntFile)->getLineHeight();
    std::istringstream lines(engine::FileUtils::getInstance().getStringFromFile(fntFile));
    for (std::string line; std::getline(lines, line);) {
        // Only the line that starts with "info " is used, and the search ends there whether or not
        // it holds a size.
        if (line.rfind("info ", 0) != 0) {
            continue;
        }
        // The leading space keeps a longer key that merely ends in "size" from matching. The 6
        // skips the length of " size=".
        if (const std::size_t at = line.find(" size="); at != std::string::npos) {
            // The size can be written as a negative number, so the sign is dropped: " size=-32"
            // gives 32.
            size = std::abs(std::strtof(line.c_str() + at + 6, nullptr));
        }
        break;
    }
    sizes.emplace(fntFile, size);
    return size;
}

// The rectangle the letters of a bitmap-font label cover, in the label's units.
engine::Rect bitmapInk(const engine::ui::TextBMFont& label) {
    // The first visible letter sets the bounds outright. Starting from the zeros would pull the
    // origin into the rectangle: letters from x 10 to 60 would seem to start at 0.
    bool found = false;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (const auto& letter : label.getChildren()) {
        if (!letter->isVisible()) {
            continue;
        }
        const engine::Rect box = letter->getBoundingBox();
        minX = found ? std::min(minX, box.getMinX()) : box.getMinX();
        minY = found ? std::min(minY, box.getMinY()) : box.getMinY();
        maxX = found ? std::max(maxX, box.getMaxX()) : box.getMaxX();
        maxY = found ? std::max(maxY, box.getMaxY()) : box.getMaxY();
        found = true;
    }
    // Without a visible letter the whole content box stands in.
    if (!found) {
        const engine::Size& size = label.getContentSize();
        return engine::Rect(0.0f, 0.0f, size.width, size.height);
    }
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

bool isInside(const engine::Rect& inner, const engine::Rect& outer, float tolerance) {
    return inner.getMinX() >= outer.getMinX() - tolerance &&
           inner.getMaxX() <= outer.getMaxX() + tolerance &&
           inner.getMinY() >= outer.getMinY() - tolerance &&
           inner.getMaxY() <= outer.getMaxY() + tolerance;
}

// How far a rectangle reaches past another on its worst side, and which side that is.
struct Overflow {
    // Stays 0, with an empty side, when the inner rectangle doesn't reach past the outer one.
    float amount = 0.0f;
    const char* side = "";
};

// Each entry is positive when the inner rectangle passes that edge. Inner x from -5 to 120 against
// outer 0 to 100 gives 5 on the left and 20 on the right, so the result is 20, "right". On a tie
// the side listed first wins.
Overflow overflowOf(const engine::Rect& inner, const engine::Rect& outer) {
    const std::pair<float, const char*> sides[] = {
        {outer.getMinX() - inner.getMinX(), "left"},
        {inner.getMaxX() - outer.getMaxX(), "right"},
        {outer.getMinY() - inner.getMinY(), "bottom"},
        {inner.getMaxY() - outer.getMaxY(), "top"},
    };
    Overflow worst;
    for (const auto& [amount, side] : sides) {
        if (amount > worst.amount) {
            worst = {amount, side};
        }
    }
    return worst;
}

// One pass over one collected screen. The constructor finds where the front layer begins, run()
// walks the items, and the checks add to findings_ through report(). The drawn screen and the
// request are held by reference and must outlive this object.
class Inspection {
public:
    Inspection(const DrawnScreen& drawn, const engine::Size& screen,
               const InspectedScreen& inspected)
        : drawn_(drawn), screen_(screen), inspected_(inspected),
          worldPerUnit_(screen.width / LayoutInspector::kDesignWidth) {
        const auto& items = drawn_.items();
        // No break here: a later backdrop replaces an earlier one, so the last one counts. The + 1
        // leaves the backdrop itself behind the line.
        for (std::size_t index = 0; index < items.size(); ++index) {
            if (isBackdrop(items[index])) {
                firstInFront_ = index + 1;
            }
        }
    }

    // Meant for one call per object, since the findings are moved out at the end.
    std::vector<LayoutFinding> run() {
        const auto& items = drawn_.items();
        // With mustSeeOnly set the loop doesn't run at all, and only the required nodes below are
        // checked.
        for (std::size_t index = 0; index < items.size() && !inspected_.mustSeeOnly; ++index) {
            const DrawnScreen::Item& item = items[index];
            if (item.opacity <= kShownOpacity) {
                continue;
            }
            if (const auto* text = dynamic_cast<const engine::ui::Text*>(item.node)) {
                if (!isBlank(text->getString())) {
                    checkText(index, fontUnits(*text, item), item.ink);
                }
            } else if (const auto* label = dynamic_cast<const engine::ui::TextBMFont*>(item.node)) {
                if (!isBlank(label->getString())) {
                    checkText(index, fontUnits(*label, item), bitmapInk(*label));
                }
            } else if (dynamic_cast<const engine::ui::Button*>(item.node) != nullptr &&
                       isJudgedForSight(index)) {
                const engine::Size& size = item.node->getContentSize();
                checkSight(index, engine::Rect(0.0f, 0.0f, size.width, size.height),
                           MustSee{item.node, "button", LayoutInspector::kButtonShownShare});
            }
        }
        // Required nodes skip isJudgedForSight, so they must be seen even behind a backdrop or in
        // a subtree listed as out of view on purpose.
        for (const MustSee& required : inspected_.mustSee) {
            checkRequired(required);
        }
        return std::move(findings_);
    }

private:
    // Only a panel's fill colour can make a backdrop; its background image isn't looked at. A fill
    // at 128 of 255 gives 0.5 and passes, but while the panel is faded to half it gives 0.25 and
    // doesn't.
    bool isBackdrop(const DrawnScreen::Item& item) const {
        const auto* panel = dynamic_cast<const engine::ui::Layout*>(item.node);
        if (panel == nullptr ||
            panel->getBackGroundColorType() == engine::ui::Layout::BackGroundColorType::NONE) {
            return false;
        }
        const float alpha =
            item.opacity * static_cast<float>(panel->getBackGroundColorOpacity()) / 255.0f;
        return alpha >= kBackdropAlpha &&
               item.box.size.width >= screen_.width * kBackdropWidthShare &&
               item.box.size.height >= screen_.height * kBackdropHeightShare;
    }

    bool isOutOfViewOnPurpose(const engine::Node* node) const {
        return std::any_of(
            inspected_.outOfViewOnPurpose.begin(), inspected_.outOfViewOnPurpose.end(),
            [node](const engine::Node* subtree) { return DrawnScreen::isWithin(node, subtree); });
    }

    bool isJudgedForSight(std::size_t index) const {
        return index >= firstInFront_ && !isOutOfViewOnPurpose(drawn_.items()[index].node);
    }

    // Turns a length on the screen into design units: on a screen 1920 wide, worldPerUnit_ is 2
    // and a length of 50 is 25 units.
    float units(float worldLength) const { return worldLength / worldPerUnit_; }

    // The length of (c, d) is the node's vertical scale with its ancestors' scales included. It
    // stays right when the label is turned, where d alone would shrink towards 0.
    float fontUnits(const engine::ui::Text& text, const DrawnScreen::Item& item) const {
        return units(text.getFontSize() * std::hypot(item.nodeToWorld.c, item.nodeToWorld.d));
    }

    float fontUnits(const engine::ui::TextBMFont& label, const DrawnScreen::Item& item) const {
        return units(bitmapFontSize(label.getFntFile()) * label.getFontScale() *
                     std::hypot(item.nodeToWorld.c, item.nodeToWorld.d));
    }

    void report(const engine::Node* node, const std::string& problem) {
        findings_.push_back({pathOf(node), textOf(node), problem});
    }

    // Size, text box and frame are checked for every label that gets here, even one behind a
    // backdrop. Being on the screen and uncovered is asked only of those judged for sight.
    void checkText(std::size_t index, float sizeUnits, const engine::Rect& ink) {
        const DrawnScreen::Item& item = drawn_.items()[index];
        // The half unit matches the rounding in the message. With a least size of 20, text of 19.6
        // passes, while 19.4 is reported as 19 units, or 10.9 pixels.
        if (sizeUnits + 0.5f < LayoutInspector::kLeastTextUnits) {
            report(item.node,
                   format("text %.0f units tall (%.1f pixels on a 540x960 window), below the "
                          "readable 20",
                          sizeUnits, sizeUnits * kSmallWindowPixelsPerUnit));
        }
        const engine::Rect inkOnScreen = DrawnScreen::onScreen(item, ink);
        // One design unit of overflow is let through, so rounding in the layout gives no finding.
        const float tolerance = worldPerUnit_;
        if (const auto* label = dynamic_cast<const engine::ui::Text*>(item.node)) {
            checkTextBox(item, *label, ink);
        }
        if (const engine::Node* frame = frameOf(item.node)) {
            const engine::Size& size = frame->getContentSize();
            const engine::Rect frameOnScreen = frame->getNodeToWorldTransform().applyToRect(
                engine::Rect(0.0f, 0.0f, size.width, size.height));
            if (const Overflow overflow = overflowOf(inkOnScreen, frameOnScreen);
                overflow.amount > tolerance) {
                report(item.node, "sticks out of its frame " + pathOf(frame) + " by " +
                                      format("%.0f units", units(overflow.amount)) + " on the " +
                                      overflow.side);
            }
        }
        if (!isJudgedForSight(index)) {
            return;
        }
        // Content of a scroll view may run past the screen's edge, so it goes straight to the
        // sampling.
        if (!item.inScrollView) {
            const engine::Rect screen(0.0f, 0.0f, screen_.width, screen_.height);
            if (const Overflow overflow = overflowOf(inkOnScreen, screen);
                overflow.amount > tolerance) {
                report(item.node,
                       format("runs off the screen by %.0f units", units(overflow.amount)) +
                           " at the " + overflow.side);
                // Stops here so that the same overflow isn't reported again as hidden text.
                return;
            }
        }
        checkSight(index, ink,
                   MustSee{item.node, "text", LayoutInspector::kTextShownShare, false, false});
    }

    void checkTextBox(const DrawnScreen::Item& item, const engine::ui::Text& label,
                      const engine::Rect& ink) {
        const engine::Size& box = label.getTextAreaSize();
        // A size of 0 leaves that direction free: a box of 200 by 0 limits the width alone, and
        // with both at 0 there is nothing to check.
        if (box.width <= 0.0f && box.height <= 0.0f) {
            return;
        }
        const float scaleX = std::hypot(item.nodeToWorld.a, item.nodeToWorld.b);
        const float scaleY = std::hypot(item.nodeToWorld.c, item.nodeToWorld.d);
        // Ink and box are both in the label's own units, so they are compared unscaled. The scales
        // serve only to give the message in design units.
        if (box.width > 0.0f && ink.size.width > box.width + 1.0f) {
            report(item.node, format("letters %.0f units wide in a box %.0f wide",
                                     units(ink.size.width * scaleX), units(box.width * scaleX)));
        }
        if (box.height > 0.0f && ink.size.height > box.height + 1.0f) {
            report(item.node, format("letters %.0f units tall in a box %.0f tall",
                                     units(ink.size.height * scaleY), units(box.height * scaleY)));
        }
    }

    // Null when no ancestor has both a width and a height; checkText then skips the frame check.
    static const engine::Node* frameOf(const engine::Node* node) {
        for (const engine::Node* step = node->getParent(); step != nullptr;
             step = step->getParent()) {
            const engine::Size& size = step->getContentSize();
            if (size.width > 0.0f && size.height > 0.0f) {
                return step;
            }
        }
        return nullptr;
    }

    void checkRequired(const MustSee& required) {
        const auto& items = drawn_.items();
        const auto found = std::find_if(items.begin(), items.end(), [&required](const auto& item) {
            return item.node == required.node;
        });
        // A node is missing from the list when it or an ancestor is invisible, or when it isn't in
        // the inspected trees. A null node isn't found either, and pathOf names it "(screen)".
        if (found == items.end() || found->opacity <= kShownOpacity) {
            report(required.node, required.what + " is not shown");
            return;
        }
        const auto index = static_cast<std::size_t>(found - items.begin());
        const engine::Size& size = found->node->getContentSize();
        checkSight(index, engine::Rect(0.0f, 0.0f, size.width, size.height), required);
    }

    // Samples the node over `area` (its own units) and reports it when too little of it shows.
    void checkSight(std::size_t index, const engine::Rect& area, const MustSee& required) {
        const auto& items = drawn_.items();
        const DrawnScreen::Item& item = items[index];
        const float tolerance = worldPerUnit_;
        // Items after this one that could cover it. Its ancestors are left out because they can
        // come later too: a child with a negative local z-order is drawn before its parent. Its
        // descendants and the sharedWith subtree don't count as covering it.
        std::vector<std::size_t> above;
        for (std::size_t later = index + 1; later < items.size(); ++later) {
            const DrawnScreen::Item& other = items[later];
            if (!other.box.intersectsRect(item.box) ||
                DrawnScreen::isWithin(other.node, item.node) ||
                (required.sharedWith != nullptr &&
                 DrawnScreen::isWithin(other.node, required.sharedWith)) ||
                DrawnScreen::isWithin(item.node, other.node) ||
                (required.partsInsideAreItsOwn && isInside(other.box, item.box, tolerance))) {
                continue;
            }
            above.push_back(later);
        }

        std::vector<engine::Vec2> points;
        std::vector<engine::Vec2> ownPoints;
        for (int column = 0; column < kSamplesAcross; ++column) {
            for (int row = 0; row < kSamplesAcross; ++row) {
                // Points sit at the centres of the grid's cells: an area 90 wide is sampled at 5,
                // 15 and so on up to 85, never on its edge.
                const engine::Vec2 local(
                    area.origin.x + area.size.width * (column + 0.5f) / kSamplesAcross,
                    area.origin.y + area.size.height * (row + 0.5f) / kSamplesAcross);
                const engine::Vec2 onScreen = item.nodeToWorld.apply(local);
                points.push_back(onScreen);
                // The copy has no clip and full opacity, so this asks only where the node's shape
                // is. Otherwise a half-faded node could lose all its points, and clipped points
                // would vanish here when they should be judged below.
                DrawnScreen::Item whole = item;
                whole.clip.reset();
                whole.opacity = 1.0f;
                if (drawn_.coverageAt(whole, onScreen) >= kCoveringAlpha) {
                    ownPoints.push_back(onScreen);
                }
            }
        }
        // A node that draws nothing of its own (a group, a card) is judged over its whole box.
        const std::vector<engine::Vec2>& judged = ownPoints.empty() ? points : ownPoints;

        int counted = 0;
        int hidden = 0;
        std::map<std::string, int> causes;
        for (const engine::Vec2& point : judged) {
            const bool onScreen = point.x >= 0.0f && point.y >= 0.0f && point.x <= screen_.width &&
                                  point.y <= screen_.height;
            const bool inClip =
                !item.clip || (point.x >= item.clip->getMinX() && point.x <= item.clip->getMaxX() &&
                               point.y >= item.clip->getMinY() && point.y <= item.clip->getMaxY());
            // What a list or scroll view holds may be scrolled out of view: only its part in
            // view is judged, unless being in view is what is asked.
            if ((!inClip || !onScreen) && !required.outsideClipHides &&
                (item.inScrollView || !inClip)) {
                // Skipped points count neither as shown nor as hidden. Unless outsideClipHides is
                // set, that holds for points outside the clip, and for points off the screen if
                // the node is in a scroll view. Off the screen but inside the clip, a node that
                // isn't in a scroll view counts as hidden.
                continue;
            }
            std::string cause;
            if (!onScreen) {
                cause = "off the screen";
            } else if (!inClip) {
                cause = "outside its list's view";
            } else {
                // Runs from back to front and stops at the first node that covers the point, so
                // that one is named even if others lie over it. Each is judged alone: two layers
                // of 0.4 don't add up to a cover.
                for (const std::size_t later : above) {
                    if (drawn_.coverageAt(items[later], point) >= kCoveringAlpha) {
                        cause = "under " + pathOf(items[later].node);
                        break;
                    }
                }
            }
            ++counted;
            if (!cause.empty()) {
                ++hidden;
                ++causes[cause];
            }
        }
        // With each point skipped there is nothing in view to judge, and the share below would
        // divide by zero.
        if (counted == 0) {
            return;
        }
        const float shown = static_cast<float>(counted - hidden) / static_cast<float>(counted);
        // The small allowance keeps rounding from failing a node that shows exactly the share
        // asked for. With 81 points and 27 hidden, shown is 0.667 and a finding would say 33%.
        if (shown + 1e-4f >= required.leastShownShare) {
            return;
        }
        // Names the cause that hides the most points; on a tie, the first in the map's
        // alphabetical order. There is at least one cause here as long as leastShownShare isn't
        // above 1.
        const auto mainCause = std::max_element(
            causes.begin(), causes.end(),
            [](const auto& first, const auto& second) { return first.second < second.second; });
        report(item.node, required.what + format(" %.0f%% hidden, ", 100.0 * (1.0 - shown)) +
                              mainCause->first);
    }

    const DrawnScreen& drawn_;
    engine::Size screen_;
    const InspectedScreen& inspected_;
    float worldPerUnit_;
    // Index of the first item in front of the last backdrop; 0 without one, so the whole list is
    // judged.
    std::size_t firstInFront_ = 0;
    std::vector<LayoutFinding> findings_;
};

// Where a text label's letters sit in its box, as the renderer places its text image.
engine::Rect placedInk(const engine::ui::Text& text, const engine::Size& ink) {
    const engine::Size& box = text.getContentSize();
    // Left alignment is the case that keeps 0. Ink wider than the box gives a negative x when
    // centred: a box of 100 and ink of 140 give -20, so the letters stick out by 20 on both sides.
    float x = 0.0f;
    if (text.getTextHorizontalAlignment() == engine::TextHAlignment::CENTER) {
        x = (box.width - ink.width) * 0.5f;
    } else if (text.getTextHorizontalAlignment() == engine::TextHAlignment::RIGHT) {
        x = box.width - ink.width;
    }
    // y runs up, so text aligned to the top starts at the box's height less the ink's: 60 and 20
    // give 40.
    float y = box.height - ink.height;
    if (text.getTextVerticalAlignment() == engine::TextVAlignment::CENTER) {
        y = (box.height - ink.height) * 0.5f;
    } else if (text.getTextVerticalAlignment() == engine::TextVAlignment::BOTTOM) {
        y = 0.0f;
    }
    return engine::Rect(x, y, ink.width, ink.height);
}

} // namespace

LayoutInspector::LayoutInspector(const engine::Size& screen, TextInk textInk)
    : screen_(screen), textInk_(std::move(textInk)) {
}

std::vector<LayoutFinding> LayoutInspector::inspect(const engine::Node& scene,
                                                    const engine::Node* overlay,
                                                    const InspectedScreen& screen) const {
    // The callback is used only while DrawnScreen is being built, which puts each label's ink into
    // its item. Capturing this is therefore enough.
    const DrawnScreen drawn(scene, overlay, [this](const engine::ui::Text& text) {
        return placedInk(text, textInk_(text));
    });
    // The Inspection refers to drawn and screen but ends with this statement, before drawn goes
    // away; the findings are returned by value.
    return Inspection(drawn, screen_, screen).run();
}
