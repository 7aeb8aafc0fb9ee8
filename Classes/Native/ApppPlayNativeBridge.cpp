// ApppPlayNativeBridge: forwards the offer-wall request to the current host.
#include "Classes/Native/ApppPlayNativeBridge.h"

#include "Classes/Native/Host.h"

void ApppPlayNativeBridge::startApppPlay() {
    Host::call(&Host::onStartApppPlay);
}
