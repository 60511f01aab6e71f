#pragma once
// The calls into the device's local-notification service: the game's channel, the look of
// every reminder, and the local-time arithmetic of scheduling.
#include <string>

#include "engine/services/LocalDateTime.h"
#include "engine/services/NotificationTypes.h"

class NotificationSupport {
public:
    static constexpr const char* channel_id = "Pelliwick";
    static constexpr const char* notificationTitle = "Pelliwick - Come Back My Friend!";

    // Whole seconds from 1970-01-01 00:00 to the local date and time now.
    static int CurrentTimeInSecond();
    static pw::NotificationChannel Channel();
    static void RegisterChannel();
    // Schedules one reminder at a local date and time; the service's id (-1 when refused).
    static int CreateNotification(const std::string& content, const pw::LocalDateTime& time_fire);
    // A reminder `time` seconds from now.
    static int CreateNotification(const std::string& content, int time);
    // A reminder `day` days from today at hour:minute:00, unless that moment has passed.
    static void CreateNotificationDayZ(const std::string& content, int day, int hour, int minute);
    static void CancelScheduleNotification(int id);
    // Cancels every scheduled reminder and deletes the channel.
    static void CancelAllScheduledNotifications();

private:
    static pw::LocalDateTime Now();
};
