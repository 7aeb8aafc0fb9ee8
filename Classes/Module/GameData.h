// GameData: the game model, the one object through which every screen reads the master data and
// reads or changes the player's state. Derives from SaveData, which holds the saved counters.
#pragma once

#include "Classes/Module/SaveData.h"

class GameData : public SaveData {
public:
    static GameData* getInstance();

    // ---- lookups, words, versions and production (GameData.cpp, GameDataLookup.cpp,
    // ---- GameDataProduction.cpp)

    // ---- roster and sleep, away time, progression, fever (GameDataRoster.cpp,
    // ---- GameDataAway.cpp, GameDataProgression.cpp, GameDataFever.cpp)

private:
    GameData();

    // ---- state of lookups and production

    // ---- state of roster, sleep, away time, progression and fever
};
