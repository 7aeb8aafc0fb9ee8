// FoxPlugin: forwards measurement requests to the current host.
#include "Classes/Native/FoxPlugin.h"

#include "Classes/Native/Host.h"

void FoxPlugin::sendConversion(const std::string& measurementUrl) {
    Host::call(&Host::sendConversion, measurementUrl);
}

void FoxPlugin::sendStartSession() {
    Host::call(&Host::sendStartSession);
}

void FoxPlugin::sendLtv(const std::string& pointId) {
    Host::call(&Host::sendLtv, pointId);
}
