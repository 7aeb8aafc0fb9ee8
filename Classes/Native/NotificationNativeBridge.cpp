// NotificationNativeBridge: forwards notification requests to the current host.
#include "Classes/Native/NotificationNativeBridge.h"

#include "Classes/Native/Host.h"

// Hands each request to Host::call without checking it, so delay, text and id go on as the caller
// gave them; cancelAll adds the fixed kCancelAllCode as its argument.
void NotificationNativeBridge::initNotification() {
    Host::call(&Host::onInitNotification);
}

void NotificationNativeBridge::registerNotificationOnce(float delaySeconds,
                                                        const std::string& message, int id) {
    Host::call(&Host::onRegisterNotificationOnce, delaySeconds, message, id);
}

void NotificationNativeBridge::cancelAll() {
    Host::call(&Host::onCancelAll, kCancelAllCode);
}
