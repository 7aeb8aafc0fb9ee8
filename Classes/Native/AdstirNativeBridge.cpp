// AdstirNativeBridge: forwards the icon-ad row to the current host and remembers whether a row
// is showing, so that stop requests are sent only after a start.
#include "Classes/Native/AdstirNativeBridge.h"

#include "Classes/Native/Host.h"
#include "engine/scene/Director.h"

namespace {

bool iconAdStarted = false;

} // namespace

void AdstirNativeBridge::startIconAd(int position, const std::string& mediaId) {
    if (Host* host = Host::current()) {
        host->onStartIconAdstir(
            position, engine::Director::getInstance()->getView().getDesignScale(), mediaId);
        iconAdStarted = true;
    }
}

void AdstirNativeBridge::stopIconAd() {
    Host* host = Host::current();
    if (host && iconAdStarted) {
        host->onStopIconAdstir();
        iconAdStarted = false;
    }
}
