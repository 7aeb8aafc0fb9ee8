// LayoutInspector: the rules of the layout check, applied to one screen as it is drawn. It walks
// the running scene and the host's overlay in the renderer's drawing order and finds what a player
// could not read or reach: a text smaller than the smallest readable size, wider or taller than
// its box, its frame or the screen, or under something drawn over it; a button, a card, the planet,
// a resident or a pop-up off the screen or under something drawn over it.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Text;
}

// One fault: the node by its path of names below the scene (its last few names), the text it
// shows when it is a text, and what is wrong with it.
struct LayoutFinding {
    std::string node;
    std::string text;
    std::string problem;
};

// A node the player must see, beyond the buttons and texts every screen is held to.
struct MustSee {
    const engine::Node* node = nullptr;
    // What it is, for the finding: "the planet", "a resident", "the first card", "the pop-up".
    std::string what;
    // The least share of it that must be on the screen and not under anything drawn over it.
    float leastShownShare = 0.9f;
    // The parts outside the list or scroll view it sits in count as hidden (the first card of a
    // row must be in the row's view); otherwise only the part inside is judged (a button of a
    // list scrolled partly out of view is fine).
    bool outsideClipHides = false;
    // Nodes drawn over it that lie wholly within it are its own face (the residents on the
    // planet, a button's label) rather than something hiding it; not so for a pop-up's panel,
    // which nothing of another layout may cover.
    bool partsInsideAreItsOwn = true;
    // Nodes drawn within this subtree do not hide it: residents share the planet and walk past
    // each other.
    const engine::Node* sharedWith = nullptr;
};

// What a screen under inspection asks beyond the rules every screen is held to.
struct InspectedScreen {
    std::vector<MustSee> mustSee;
    // Subtrees that are out of view on purpose (the card row slides away during a fever): their
    // buttons and texts are not required to be seen.
    std::vector<const engine::Node*> outOfViewOnPurpose;
    // Only the nodes above are judged, not every button and text (a player's glance at the
    // planet while playing).
    bool mustSeeOnly = false;
};

class LayoutInspector {
public:
    // The smallest readable text, in design units (11 pixels on a 540 × 960 window).
    static constexpr float kLeastTextUnits = 20.0f;
    // Layouts are designed for a screen this many units wide.
    static constexpr float kDesignWidth = 960.0f;
    // How much of a button or text must be on the screen and not drawn over.
    static constexpr float kButtonShownShare = 0.8f;
    static constexpr float kTextShownShare = 0.8f;

    // The size a text label's letters take when drawn, in the label's own units: wrapped at its
    // box's width when it has a box.
    using TextInk = std::function<engine::Size(const engine::ui::Text& text)>;

    LayoutInspector(const engine::Size& screen, TextInk textInk);

    // The findings on the drawn screen, in drawing order; none when all is well.
    std::vector<LayoutFinding> inspect(const engine::Node& scene, const engine::Node* overlay,
                                       const InspectedScreen& screen) const;

private:
    engine::Size screen_;
    TextInk textInk_;
};
