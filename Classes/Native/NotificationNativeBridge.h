// NotificationNativeBridge: local notifications through the host. The schedule itself is
// computed by NotificationSchedule; this only passes each request on.
#pragma once

#include <string>

class NotificationNativeBridge {
public:
    static void initNotification();
    static void registerNotificationOnce(float delaySeconds, const std::string& message, int id);
    static void cancelAll();

    // The integer the host receives with a cancel-all request.
    static constexpr int kCancelAllCode = 4;
};
