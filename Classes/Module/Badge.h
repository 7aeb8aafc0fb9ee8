// Badge: what the shop and the resident pop-up need to know about one of a resident's four badges,
// as GameData::getCharaBadgeList describes it: when it becomes available, what it costs, whether it
// is owned or affordable, and why it is not yet offered. Its price is a whole star amount, as
// exact as the stars it is compared with.
#pragma once

struct Badge {
    int charaId = 0;
    int badgeNumber = 0;
    int neededLevel = 0;
    bool isLevelReached = false;
    long long price = 0;
    float priceRate = 0.0f;
    float factor = 0.0f;
    bool isOwned = false;
    bool isAffordable = false;
    bool isPreviousMissing = false;
};
