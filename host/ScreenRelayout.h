// ScreenRelayout: lays the game out again when its screen changes shape (a phone turned, a browser
// window resized). A new shape waits while a fresh screen would cut something short: the boot, a
// scene transition, a grade-up or fever presentation, a dialog or field the host shows. Then the
// director takes the shape, the host's overlay is rebuilt for it and the running screen makes way
// for a fresh main screen, or the tutorial's, which resumes at the step the save holds, as the
// return from the background does. Until then the old picture is shown scaled into the new shape.
#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <optional>

class DesktopHost;

class ScreenRelayout {
public:
    // Tells the renderer and the input the new screen before the fresh screen is built.
    using OutputResizer = std::function<void(const engine::Size& screen)>;

    ScreenRelayout(DesktopHost& host, OutputResizer resizeOutput);

    // Remembers the latest shape asked for; one the director already has cancels a pending one.
    void request(const engine::Size& screen);
    bool hasPending() const { return pending_.has_value(); }
    // Lays the game out for the pending shape when nothing stands in the way; true when it did.
    // hostBusy: the host shows something of its own a new screen must not drop.
    bool applyWhenReady(bool hostBusy);
    // Whether the game is at a point where its screen can be built again.
    static bool isGameReady();

private:
    DesktopHost& host_;
    OutputResizer resizeOutput_;
    std::optional<engine::Size> pending_;
};
