// NendInterstitialModule: forwards the interstitial requests to the current host.
#include "Classes/Native/NendInterstitialModule.h"

#include "Classes/Native/Host.h"

void NendInterstitialModule::createNADInterstitial(const std::string& apiKey,
                                                   const std::string& spotId) {
    if (Host* host = Host::current()) {
        host->createNADInterstitial(apiKey, spotId);
    }
}

void NendInterstitialModule::showNADInterstitialView() {
    if (Host* host = Host::current()) {
        host->showNADInterstitialView();
    }
}

void NendInterstitialModule::dismissNADInterstitialView() {
    if (Host* host = Host::current()) {
        host->dismissNADInterstitialView();
    }
}
