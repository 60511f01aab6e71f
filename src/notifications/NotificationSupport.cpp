#include "notifications/NotificationSupport.h"

#include "platform/services/Services.h"

pw::LocalDateTime NotificationSupport::Now() {
    // Whole seconds: the clock's reading without any fraction.
    return pw::LocalDateTime::FromEpochSeconds(pw::Services::Device().Now().ToEpochSeconds());
}

int NotificationSupport::CurrentTimeInSecond() { return int(Now().ToEpochSeconds()); }

pw::NotificationChannel NotificationSupport::Channel() {
    pw::NotificationChannel channel;
    channel.id = channel_id;
    channel.name = "someID";
    channel.description = "Generic notifications";
    channel.importance = 4;
    channel.canBypassDnd = true;
    channel.canShowBadge = true;
    channel.enableLights = true;
    channel.enableVibration = true;
    channel.lockScreenVisibility = 1;
    return channel;
}

void NotificationSupport::RegisterChannel() { pw::Services::Notifications().RegisterChannel(Channel()); }

int NotificationSupport::CreateNotification(const std::string& content, const pw::LocalDateTime& time_fire) {
    pw::LocalNotification notification;
    notification.title = title_noti;
    notification.text = content;
    notification.fireTime = time_fire;
    notification.color = {0, 0, 1, 1};
    notification.smallIcon = "small_icon";
    notification.largeIcon = "large_icon";
    notification.showTimestamp = true;
    notification.style = 2;
    return pw::Services::Notifications().Schedule(notification, channel_id);
}

int NotificationSupport::CreateNotifycation(const std::string& content, int time) {
    RegisterChannel();
    return CreateNotification(content, Now().AddSeconds(time));
}

void NotificationSupport::CreateNotificationDayZ(const std::string& content, int day, int hour, int minute) {
    RegisterChannel();
    const pw::LocalDateTime now = Now();
    const pw::LocalDateTime fire = now.AddDays(day).WithTime(hour, minute, 0);
    if (fire >= now) CreateNotification(content, fire);
}

void NotificationSupport::CancelScheduleNotification(int id) { pw::Services::Notifications().Cancel(id); }

void NotificationSupport::CancelAllScheduledNotifications() {
    pw::NotificationClient& client = pw::Services::Notifications();
    client.CancelAll();
    client.DeleteChannel(channel_id);
}
