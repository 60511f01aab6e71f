#pragma once
// Plain records of the local-notification service: a channel, a notification to schedule and
// a scheduled entry as listed back.
#include <optional>
#include <string>

#include "engine/services/AdTypes.h"
#include "engine/services/LocalDateTime.h"

namespace pw {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the service's scale: 4 = high
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = false;
    int lockScreenVisibility = 0;  // 1 = public
};

struct LocalNotification {
    std::string title;
    std::string text;
    LocalDateTime fireTime;
    std::optional<int64_t> repeatIntervalSeconds;
    AdColor color;
    std::string smallIcon;
    std::string largeIcon;
    bool showTimestamp = false;
    int style = 0;  // 2 = big text
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    LocalNotification notification;
};

}  // namespace pw
