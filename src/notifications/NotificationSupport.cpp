/*
 * Wraps the notification service so that exceptions raised by its calls end here as a logged
 * warning. Both ways of timing a reminder, by delay or by calendar day, register the channel, work
 * out a local fire time and meet in one function that fills in the shared look. Cancelling
 * everything also deletes the channel, which is why it is registered again before each reminder.
 */
#include "notifications/NotificationSupport.h"

#include <exception>

#include "engine/Log.h"
#include "engine/services/Services.h"

namespace {

// Runs one call into the notification service; a failure it raises is logged and ignored here.
template <class F>
void TryService(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        pw::Log::Warning(std::string("[notifications] ") + what + " failed (" + e.what() + "); the reminder is skipped.");
    } catch (...) {
        pw::Log::Warning(std::string("[notifications] ") + what + " failed; the reminder is skipped.");
    }
}

}  // namespace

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

void NotificationSupport::RegisterChannel() {
    TryService("Registering the channel", [] { pw::Services::Notifications().RegisterChannel(Channel()); });
}

// Does not register the channel itself; the two callers below do so first.
int NotificationSupport::CreateNotification(const std::string& content, const pw::LocalDateTime& time_fire) {
    pw::LocalNotification notification;
    notification.title = notificationTitle;
    notification.text = content;
    notification.fireTime = time_fire;
    notification.color = {0, 0, 1, 1};
    notification.smallIcon = "small_icon";
    notification.largeIcon = "large_icon";
    notification.showTimestamp = true;
    notification.style = 2;
    // The call writes `id` by reference, so a throw inside Schedule leaves -1 for the caller.
    int id = -1;
    TryService("Scheduling a reminder", [&] { id = pw::Services::Notifications().Schedule(notification, channel_id); });
    return id;
}

// An integer second argument selects this overload. A delay may cross midnight: 7200 seconds from
// 22:30 fires at 00:30 the next day.
int NotificationSupport::CreateNotification(const std::string& content, int time) {
    RegisterChannel();
    return CreateNotification(content, Now().AddSeconds(time));
}

void NotificationSupport::CreateNotificationDayZ(const std::string& content, int day, int hour, int minute) {
    RegisterChannel();
    // One clock reading serves both the date and the comparison, so they cannot disagree around
    // midnight.
    const pw::LocalDateTime now = Now();
    // The day is moved first and the time of day then replaced: at 13:05, day 0 at 12:00 has
    // passed and is dropped, while day 1 gives tomorrow noon.
    const pw::LocalDateTime fire = now.AddDays(day).WithTime(hour, minute, 0);
    // A moment equal to the current second still counts as ahead.
    if (fire >= now) CreateNotification(content, fire);
}

void NotificationSupport::CancelScheduleNotification(int id) {
    TryService("Cancelling a reminder", [id] { pw::Services::Notifications().Cancel(id); });
}

void NotificationSupport::CancelAllScheduledNotifications() {
    // Both steps share one guard: if CancelAll throws, the channel is not deleted.
    TryService("Cancelling every reminder", [] {
        pw::NotificationClient& client = pw::Services::Notifications();
        client.CancelAll();
        client.DeleteChannel(channel_id);
    });
}
