// NotificationSchedule: the local notifications set when the application goes to the background:
// star reminders after one and five days, residents falling asleep, and the UFO channel opening.
// Reads the game model and the player's switches; the lifecycle calls it on leaving.
#pragma once

#include "Classes/Module/GameTime.h"

class NotificationSchedule {
public:
    // The daily reminder's delay: one day or five days later at the same local clock time.
    enum kDailyNotification {
        kDailyNotificationOneDay = 0,
        kDailyNotificationFiveDays = 1,
    };

    // Replaces every scheduled notification with the set for leaving at `now` (seconds since the
    // epoch). Consumes the model's background sleep list when sleep notifications are on.
    static void setPushMessage(GameTime now);

    // Seconds from `now` to the same local clock time 1 (kind 0) or 5 (kind 1) calendar days
    // later, through the C library so month ends and daylight-saving changes are honoured; 0 for
    // any other kind.
    static float getIntervalForDailyNotification(GameTime now, int kind);

private:
    static void scheduleStarNotifications(GameTime now);
    static void scheduleSleepNotifications(GameTime now);
    static void scheduleUfoNotification(GameTime now);
};
