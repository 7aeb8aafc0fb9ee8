// ResidentRow: one row of the resident table "PlayerChara" with the cells that the roster, the
// sleep cycle and the production read on every tap and frame already converted (kept for the
// whole table by CachedRows). Conversions are the ones the text reads make, so a typed read
// gives what the text read would.
#pragma once

#include "Classes/Module/GameTime.h"
#include "Classes/Module/Row.h"

#include <vector>

struct ResidentRow {
    int id = 0;
    // The level as stored; 0 reads as level 1 where the level is used.
    int level = 0;
    // When the resident falls (or fell) asleep, and when it leaves; 0 for none.
    GameTime sleep = 0;
    GameTime lastDate = 0;
    // The badge numbers owned.
    std::vector<int> badges;
    // "stay" empty or "1": the resident lives on the planet; exactly "1": it was marked so;
    // "0": it lived here and left.
    bool isLiving = false;
    bool isMarkedStaying = false;
    bool hasLeft = false;
    bool isNormal = false;
    bool isGuest = false;

    static ResidentRow of(const Row& row);
};
