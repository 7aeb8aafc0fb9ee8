// AdstirNativeBridge: forwards the icon-ad row to the current host. Whether a row is showing is
// kept on that host, so stop requests are sent only after a start on the same host.
#include "Classes/Native/AdstirNativeBridge.h"

#include "Classes/Native/Host.h"
#include "engine/scene/Director.h"

void AdstirNativeBridge::startIconAd(int position, const std::string& mediaId) {
    if (Host* host = Host::current()) {
        host->onStartIconAdstir(
            position, engine::Director::getInstance()->getView().getDesignScale(), mediaId);
        host->setIconAdShowing(true);
    }
}

void AdstirNativeBridge::stopIconAd() {
    Host* host = Host::current();
    if (host && host->isIconAdShowing()) {
        host->onStopIconAdstir();
        host->setIconAdShowing(false);
    }
}
