// ScreenCheck: `vorpel --check-screens`. It boots the game from the content the options name, on a
// fresh save in a temporary folder; then on each phone shape it builds every screen and pop-up
// with short and with very large numbers, and prints one line per layout fault: the shape, the
// screen, the node and what is wrong. It prints nothing when all is well. With --pictures DIR it
// writes one contact sheet per shape into DIR (screens-WxH.png), and one of the main screen at
// every grade (grades-WxH.png).
#pragma once

#include "app/vorpel/VorpelOptions.h"
#include "engine/base/Geometry.h"

#include <string>
#include <vector>

class CheckedGame;

class ScreenCheck {
public:
    // The exit status when faults were found; a run that cannot boot exits as the game does.
    static constexpr int kExitFaultsFound = 6;

    // The phones the check lays every screen out for, in pixels.
    static const std::vector<engine::Size>& phoneShapes();

    explicit ScreenCheck(VorpelOptions options);

    // Checks every shape (or the one --screen chose); 0 when all is well.
    int run();

private:
    struct Fault {
        std::string node;
        std::string text;
        std::string problem;
        // The screens it was found on, first one first.
        std::vector<std::string> screens;
    };

    // Checks one shape; false, with the exit status set, when its screens cannot be drawn.
    bool checkShape(CheckedGame& game, const engine::Size& shape, int& status);
    void printFaults(const std::string& shape, const std::vector<Fault>& faults) const;

    VorpelOptions options_;
    int faultCount_ = 0;
};
