// NendModule: forwards the banner requests to the current host.
#include "Classes/Native/NendModule.h"

#include "Classes/Native/Host.h"

void NendModule::createNADViewBottom(const std::string& apiKey, const std::string& spotId) {
    Host::call(&Host::createNADViewBottom, apiKey, spotId);
}

void NendModule::showNADView() {
    Host::call(&Host::showNADView);
}

void NendModule::hideNADView() {
    Host::call(&Host::hideNADView);
}

void NendModule::release() {
    Host::call(&Host::releaseNADView);
}
