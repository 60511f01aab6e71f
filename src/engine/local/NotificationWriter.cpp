/*
 * Applies batches of reminder changes to SQLite, each batch as one transaction. Submit moves
 * changes into queue_ under the mutex and wakes the thread; Run swaps the queue out, releases the
 * mutex and writes. submitted_ and done_ count batches so that WaitUntilWritten knows when its own
 * have been dealt with. If no thread can be started, Submit writes on the caller's thread instead.
 * The connection belongs to this object and is closed after the thread has ended.
 */
#include "engine/local/NotificationWriter.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>
#include <utility>

#include "engine/Log.h"

namespace pw {

namespace {

// A prepared statement that finalises itself; every value goes in through a bound parameter.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // False when the prepare failed; callers test this before binding anything.
    explicit operator bool() const { return stmt_ != nullptr; }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
    void Bind(int i, const std::string& v) { sqlite3_bind_text(stmt_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT); }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    // These statements return no rows, so one step runs them to the end; any other result, such as
    // a broken constraint, is a failure.
    bool Done() { return sqlite3_step(stmt_) == SQLITE_DONE; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// OR REPLACE lets a channel be registered again under the same id, overwriting the stored row.
bool PutChannel(sqlite3* db, const NotificationChannel& c) {
    Statement st(db,
                 "INSERT OR REPLACE INTO notification_channels"
                 " (id, name, description, importance, bypass_dnd, badge, lights, vibration, visibility)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!st) return false;
    st.Bind(1, c.id);
    st.Bind(2, c.name);
    st.Bind(3, c.description);
    st.Bind(4, int64_t{c.importance});
    st.Bind(5, int64_t{c.canBypassDnd});
    st.Bind(6, int64_t{c.canShowBadge});
    st.Bind(7, int64_t{c.enableLights});
    st.Bind(8, int64_t{c.enableVibration});
    st.Bind(9, int64_t{c.lockScreenVisibility});
    return st.Done();
}

bool Insert(sqlite3* db, const ScheduledNotification& s) {
    Statement st(db,
                 "INSERT INTO scheduled_notifications (id, channel_id, title, body, fire_at, repeat_s, color_r,"
                 " color_g, color_b, color_a, small_icon, large_icon, show_timestamp, style)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
    if (!st) return false;
    const LocalNotification& n = s.notification;
    // The id is the one already given out in memory, not one chosen by SQLite, so a later Remove
    // finds the same row.
    st.Bind(1, int64_t{s.id});
    st.Bind(2, s.channelId);
    st.Bind(3, n.title);
    st.Bind(4, n.text);
    st.Bind(5, n.fireTime.ToEpochSeconds());
    if (n.repeatIntervalSeconds) st.Bind(6, *n.repeatIntervalSeconds);
    else st.BindNull(6);
    st.Bind(7, double{n.color.r});
    st.Bind(8, double{n.color.g});
    st.Bind(9, double{n.color.b});
    st.Bind(10, double{n.color.a});
    st.Bind(11, n.smallIcon);
    st.Bind(12, n.largeIcon);
    st.Bind(13, int64_t{n.showTimestamp});
    st.Bind(14, int64_t{n.style});
    return st.Done();
}

// Binds text when it is given, otherwise number. Deleting a row that does not exist still
// succeeds.
bool DeleteWhere(sqlite3* db, const char* sql, const std::string* text, int64_t number) {
    Statement st(db, sql);
    if (!st) return false;
    if (text) st.Bind(1, *text);
    else st.Bind(1, number);
    return st.Done();
}

int OnCommit(void* hook) {
    auto& call = *static_cast<std::function<void()>*>(hook);
    if (call) call();
    // Zero lets the commit go ahead; any other value would make SQLite roll it back.
    return 0;
}

}  // namespace

NotificationWriter::NotificationWriter(sqlite3* db) : db_(db) {
    try {
        // Started in the body, once the members that Run uses have been constructed.
        thread_ = std::thread([this] { Run(); });
        threaded_ = true;
    } catch (const std::system_error&) {
        threaded_ = false;  // no threads here: each batch commits where it is handed over
    }
}

NotificationWriter::~NotificationWriter() {
    if (threaded_) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex so the change cannot slip in between the thread's check and its
            // wait, which would lose the wake-up. The join must come before the close because the
            // thread may still be writing.
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close(db_);
}

// Leaves the caller's vector empty and ready for reuse; an empty batch is not counted.
void NotificationWriter::Submit(std::vector<NotificationChange>& batch) {
    if (batch.empty()) return;
    if (!threaded_) {
        Write(batch);
        batch.clear();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++submitted_;
        // While the writer is behind, later batches join the waiting one: still one transaction.
        for (NotificationChange& change : batch) queue_.push_back(std::move(change));
    }
    batch.clear();
    wake_.notify_one();
}

bool NotificationWriter::WaitUntilWritten(double seconds) {
    std::unique_lock lock(mutex_);
    // The target is fixed at entry, so batches submitted during the wait do not prolong it.
    const std::uint64_t target = submitted_;
    return written_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return done_ >= target; });
}

void NotificationWriter::SetCommitHook(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    commitHook_ = std::move(hook);
}

void NotificationWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop: a queue that still holds changes is written first.
        if (queue_.empty()) return;  // stopping, and everything is written
        std::swap(queue_, working_);
        // Read under the same lock as the swap. If it is 3 here and a fourth batch arrives during
        // the write, done_ becomes 3 and a waiter for 4 keeps waiting.
        const std::uint64_t taken = submitted_;
        // Writing without the mutex keeps Submit from waiting on the disk.
        lock.unlock();
        Write(working_);
        working_.clear();
        lock.lock();
        done_ = taken;
        written_.notify_all();
    }
}

void NotificationWriter::Write(std::vector<NotificationChange>& batch) {
    if (!db_) return;
    std::function<void()> hook;
    {
        std::unique_lock lock(mutex_, std::defer_lock);
        if (threaded_) lock.lock();
        // Copied so that the hook runs without the mutex held.
        hook = commitHook_;
    }
    // SQLite keeps a pointer to the local hook, so it must be unregistered before this function
    // returns.
    sqlite3_commit_hook(db_, OnCommit, &hook);
    bool ok = Exec("BEGIN");
    // After the first failure the remaining changes are skipped and the batch is rolled back as a
    // whole.
    for (const NotificationChange& change : batch) ok = ok && Apply(change);
    if (ok) ok = Exec("COMMIT");
    if (!ok) {
        // The message is read before the rollback, which would replace it.
        Log::Warning(std::string("[notifications] Could not save the reminder schedule: ") + sqlite3_errmsg(db_) +
                     ". The reminders stay scheduled for this run; check that the data directory is writable.");
        // Ends the open transaction so that the next batch can begin its own.
        Exec("ROLLBACK");
    }
    sqlite3_commit_hook(db_, nullptr, nullptr);
}

bool NotificationWriter::Apply(const NotificationChange& change) {
    using Kind = NotificationChange::Kind;
    switch (change.kind) {
        case Kind::PutChannel: return PutChannel(db_, change.channel);
        case Kind::DropChannel:
            return DeleteWhere(db_, "DELETE FROM notification_channels WHERE id = ?1", &change.channelId, 0);
        case Kind::Insert: return Insert(db_, change.notification);
        case Kind::Remove:
            return DeleteWhere(db_, "DELETE FROM scheduled_notifications WHERE id = ?1", nullptr, change.id);
        case Kind::RemoveAll: return Exec("DELETE FROM scheduled_notifications");
    }
    // A kind outside the cases above fails the whole batch.
    return false;
}

bool NotificationWriter::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace pw
