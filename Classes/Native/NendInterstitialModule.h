// NendInterstitialModule: the full-screen interstitial advertisement, through the host.
#pragma once

#include <string>

class NendInterstitialModule {
public:
    static void createNADInterstitial(const std::string& apiKey, const std::string& spotId);
    static void showNADInterstitialView();
    static void dismissNADInterstitialView();
};
