// NotificationNativeBridge: forwards notification requests to the current host.
#include "Classes/Native/NotificationNativeBridge.h"

#include "Classes/Native/Host.h"

void NotificationNativeBridge::initNotification() {
    if (Host* host = Host::current()) {
        host->onInitNotification();
    }
}

void NotificationNativeBridge::registerNotificationOnce(float delaySeconds,
                                                        const std::string& message, int id) {
    if (Host* host = Host::current()) {
        host->onRegisterNotificationOnce(delaySeconds, message, id);
    }
}

void NotificationNativeBridge::cancelAll() {
    if (Host* host = Host::current()) {
        host->onCancelAll(kCancelAllCode);
    }
}
