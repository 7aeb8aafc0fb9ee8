// NendInterstitialModule: forwards the interstitial requests to the current host.
#include "Classes/Native/NendInterstitialModule.h"

#include "Classes/Native/Host.h"

// Turns each interstitial request into one Host::call with the matching Host member function; the
// key and spot id go along unchanged, and nothing is kept here between calls.
void NendInterstitialModule::createNADInterstitial(const std::string& apiKey,
                                                   const std::string& spotId) {
    Host::call(&Host::createNADInterstitial, apiKey, spotId);
}

void NendInterstitialModule::showNADInterstitialView() {
    Host::call(&Host::showNADInterstitialView);
}

void NendInterstitialModule::dismissNADInterstitialView() {
    Host::call(&Host::dismissNADInterstitialView);
}
