// FoxPlugin: forwards measurement requests to the current host.
#include "Classes/Native/FoxPlugin.h"

#include "Classes/Native/Host.h"

void FoxPlugin::sendConversion(const std::string& measurementUrl) {
    if (Host* host = Host::current()) {
        host->sendConversion(measurementUrl);
    }
}

void FoxPlugin::sendStartSession() {
    if (Host* host = Host::current()) {
        host->sendStartSession();
    }
}

void FoxPlugin::sendLtv(const std::string& pointId) {
    if (Host* host = Host::current()) {
        host->sendLtv(pointId);
    }
}
