// OverlayModal: a part of the host's overlay that, while open, covers the game and takes every
// touch: the message box, the review dialog and the video advertisement. The overlay offers a
// touch to the buttons of the front-most open one and to nothing else.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/ui/Button.h"

class OverlayModal {
public:
    virtual ~OverlayModal() = default;

    virtual bool isOpen() const = 0;
    // The visible button under a point of the window, or nullptr.
    virtual engine::ui::Button* buttonAt(const engine::Vec2& worldPoint) const = 0;
    // The button a player who only wants to move on presses (a scripted run answers with it).
    virtual engine::ui::Button* defaultButton() const = 0;
};
