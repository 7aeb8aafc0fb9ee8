// ScreenCases: the screens and pop-ups the layout check builds, and how each is brought up: the
// save set up for it, the screen put up, the taps and calls that open its pop-up as a player's
// would, and what on it must be seen. A case asks for a look at each state it shows (a tutorial
// step shows one per page of its message).
#pragma once

#include "app/vorpel/screencheck/CheckedGame.h"
#include "app/vorpel/screencheck/CheckedSave.h"
#include "app/vorpel/screencheck/LayoutInspector.h"

#include <functional>
#include <string>
#include <vector>

struct ScreenCase {
    // Inspects the running screen under a label; `picture` puts it on the shape's contact sheet.
    using Look =
        std::function<void(const std::string& label, const InspectedScreen& screen, bool picture)>;

    std::string name;
    // Shown once with short and once with large numbers; otherwise with short ones only.
    bool withNumbers = true;
    std::function<void(CheckedGame& game, CheckedSave::Numbers numbers, const Look& look)> show;
};

// Every case, in the order they run; built once the content is stored (a main screen per grade).
std::vector<ScreenCase> screenCases();
