#pragma once
// Local reminders on the desktop: the channels and the schedule live in a small SQLite file
// (notifications.db in the data directory), so `pelliwick --notifications` can list what the
// last run scheduled. The schedule is kept in memory and answered from there; the changes of a
// frame reach the file as one transaction, written on a thread of its own. A file that cannot
// be opened falls back to memory with a warning.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/local/NotificationWriter.h"
#include "engine/services/NotificationClient.h"

struct sqlite3;

namespace pw {

class MainThreadQueue;

class LocalNotifications : public NotificationClient {
public:
    // Default file: Paths::DataDir() / "notifications.db". With a queue, the changes made in a
    // frame are handed to the writer at the queue's next drain (the next frame's start); without
    // one, at Commit() or when this closes.
    explicit LocalNotifications(MainThreadQueue* queue = nullptr);
    explicit LocalNotifications(const std::filesystem::path& file, MainThreadQueue* queue = nullptr);
    // Writes every change made, then closes the file.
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

    // Hands the changes made so far to the writer as one transaction, without waiting for it.
    void Commit();
    // Commits and waits up to `seconds` for the file to hold everything; false when time ran out.
    bool WaitUntilWritten(double seconds);
    // Runs on the writing thread at each transaction's commit (tests).
    void SetCommitHookForTest(std::function<void()> hook) { writer_->SetCommitHook(std::move(hook)); }

    // One line per reminder: id, local fire time, title, text (what --notifications prints).
    static void PrintSchedule(std::ostream& out, const std::vector<ScheduledNotification>& list);

private:
    sqlite3* Open(const std::string& where);
    void Load(sqlite3* db);
    void Record(NotificationChange change);

    std::map<std::string, NotificationChannel, std::less<>> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int64_t nextId_ = 1;
    std::vector<NotificationChange> pending_;
    MainThreadQueue* queue_ = nullptr;
    bool commitPosted_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<NotificationWriter> writer_;
};

}  // namespace pw
