// NendModule: the banner advertisement at the bottom of the screen, through the host.
#pragma once

#include <string>

class NendModule {
public:
    static void createNADViewBottom(const std::string& apiKey, const std::string& spotId);
    static void showNADView();
    static void hideNADView();
    static void release();
};
