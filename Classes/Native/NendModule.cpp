// NendModule: forwards the banner requests to the current host.
#include "Classes/Native/NendModule.h"

#include "Classes/Native/Host.h"

void NendModule::createNADViewBottom(const std::string& apiKey, const std::string& spotId) {
    if (Host* host = Host::current()) {
        host->createNADViewBottom(apiKey, spotId);
    }
}

void NendModule::showNADView() {
    if (Host* host = Host::current()) {
        host->showNADView();
    }
}

void NendModule::hideNADView() {
    if (Host* host = Host::current()) {
        host->hideNADView();
    }
}

void NendModule::release() {
    if (Host* host = Host::current()) {
        host->releaseNADView();
    }
}
