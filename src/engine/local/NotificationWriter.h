#pragma once
// The reminder file's writer: takes each batch of schedule changes and commits it as one
// transaction on its own thread, so the frame loop never waits for the disk. Where no thread can
// be started (the browser), a batch is committed on the calling thread instead.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/NotificationTypes.h"

struct sqlite3;

namespace pw {

// One change to the stored schedule, in the order the game made it.
struct NotificationChange {
    enum class Kind { PutChannel, DropChannel, Insert, Remove, RemoveAll };
    Kind kind = Kind::RemoveAll;
    NotificationChannel channel;        // PutChannel
    std::string channelId;              // DropChannel
    ScheduledNotification notification;  // Insert
    int id = 0;                         // Remove
};

class NotificationWriter {
public:
    // Takes the open database (may be null: changes are then dropped) and closes it at the end.
    explicit NotificationWriter(sqlite3* db);
    // Writes what was handed over, then stops the thread.
    ~NotificationWriter();
    NotificationWriter(const NotificationWriter&) = delete;
    NotificationWriter& operator=(const NotificationWriter&) = delete;

    // Hands the batch over (leaving it empty) to be committed as one transaction.
    void Submit(std::vector<NotificationChange>& batch);
    // Waits up to `seconds` for every batch handed over so far; false when time ran out.
    bool WaitUntilWritten(double seconds);
    // Runs on the writing thread each time a transaction commits (tests count commits with it).
    void SetCommitHook(std::function<void()> hook);

private:
    void Run();
    void Write(std::vector<NotificationChange>& batch);
    bool Apply(const NotificationChange& change);
    bool Exec(const char* sql);

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_, written_;
    std::vector<NotificationChange> queue_, working_;
    std::function<void()> commitHook_;
    std::uint64_t submitted_ = 0, done_ = 0;
    bool stopping_ = false;
    bool threaded_ = false;
    std::thread thread_;
};

}  // namespace pw
