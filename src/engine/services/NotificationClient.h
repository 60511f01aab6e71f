#pragma once
// The device's local-notification service through its library: channels, scheduling at a
// local date and time, cancelling, and listing what is scheduled.
#include <string>
#include <vector>

#include "engine/services/NotificationTypes.h"

namespace pw {

class NotificationClient {
public:
    virtual ~NotificationClient() = default;
    // Registering an existing id replaces its properties.
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void DeleteChannel(const std::string& channelId) = 0;
    virtual bool HasChannel(const std::string& channelId) const = 0;
    // Returns the new notification's id (positive), or -1 when the channel is unknown or the
    // schedule cannot be stored.
    virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // In fire-time order (ties by id).
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace pw
