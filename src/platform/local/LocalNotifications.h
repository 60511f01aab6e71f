#pragma once
// Local reminders on the desktop: the channels and the schedule live in a small SQLite file
// (notifications.db in the data directory), so `pelliwick --notifications` can list what the
// last run scheduled. A file that cannot be opened falls back to memory with a warning.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "platform/services/NotificationClient.h"

struct sqlite3;

namespace pw {

class LocalNotifications : public NotificationClient {
public:
    // Default: Paths::DataDir() / "notifications.db".
    LocalNotifications();
    explicit LocalNotifications(const std::filesystem::path& file);
    ~LocalNotifications() override;
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

    void RegisterChannel(const NotificationChannel& channel) override;
    void DeleteChannel(const std::string& channelId) override;
    bool HasChannel(const std::string& channelId) const override;
    int Schedule(const LocalNotification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // One line per reminder: id, local fire time, title, text (what --notifications prints).
    static void PrintSchedule(std::ostream& out, const std::vector<ScheduledNotification>& list);

private:
    bool Open(const std::string& where);
    bool Exec(const char* sql) const;
    void Fail(const char* what) const;

    sqlite3* db_ = nullptr;
};

}  // namespace pw
