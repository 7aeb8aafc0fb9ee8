// NendIconModule: the icon advertisements, one loader feeding a row at the top and a row at the
// bottom of the screen, through the host.
#pragma once

#include <string>

class NendIconModule {
public:
    static void createNADIconLoader(const std::string& apiKey, const std::string& spotId);
    // A row holds 1 to kMaxIconCount icons; other counts are brought into that range.
    static void createNADIconViewTop(int iconCount);
    static void createNADIconViewBottom(int iconCount);
    static void load();
    static void pause();
    static void resume();
    static void showNADIconViewTop();
    static void hideNADIconViewTop();
    static void showNADIconViewBottom();
    static void hideNADIconViewBottom();
    static void release();

    static constexpr int kMaxIconCount = 6;
};
