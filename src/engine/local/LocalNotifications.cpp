/*
 * Answers channel and reminder queries from memory and turns each change into a record for the
 * file. The constructor opens the database, loads channels and reminders, then gives the
 * connection to a writer, so loading must finish before the writer exists. Registering, scheduling
 * and cancelling update the in-memory state first and then pass through Record, which gathers
 * changes in pending_. Commit hands that batch over in the order it was made, from a task on the
 * main-thread queue, a direct call or the destructor.
 */
#include "engine/local/LocalNotifications.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/services/MainThreadQueue.h"

namespace pw {

namespace {

// Each statement is IF NOT EXISTS because the schema runs at every open. AUTOINCREMENT makes
// SQLite remember the highest id even after its row is deleted, and Load relies on that. A NULL
// repeat_s means the reminder does not repeat.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_channels ("
    " id TEXT PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, importance INTEGER NOT NULL,"
    " bypass_dnd INTEGER NOT NULL, badge INTEGER NOT NULL, lights INTEGER NOT NULL,"
    " vibration INTEGER NOT NULL, visibility INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scheduled_notifications ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, channel_id TEXT NOT NULL, title TEXT NOT NULL,"
    " body TEXT NOT NULL, fire_at INTEGER NOT NULL, repeat_s INTEGER, color_r REAL, color_g REAL,"
    " color_b REAL, color_a REAL, small_icon TEXT, large_icon TEXT, show_timestamp INTEGER, style INTEGER);"
    "CREATE INDEX IF NOT EXISTS scheduled_by_time ON scheduled_notifications(fire_at, id);";

// A query's rows; the statement finalises itself.
class Rows {
public:
    // A failed prepare leaves stmt_ null; Next then returns false, so a table that cannot be read
    // loads as an empty one.
    Rows(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Rows() { sqlite3_finalize(stmt_); }
    // A copy would finalise the same statement twice.
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    bool Next() { return stmt_ && sqlite3_step(stmt_) == SQLITE_ROW; }
    // SQLite gives a null pointer for SQL NULL, which std::string cannot be built from, so NULL
    // reads as empty text. The bytes are copied because SQLite may drop them at the next step.
    std::string Text(int c) const {
        const unsigned char* t = sqlite3_column_text(stmt_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
    float Real(int c) const { return float(sqlite3_column_double(stmt_, c)); }
    // Int returns 0 for NULL, so a column where NULL has its own meaning must be tested here
    // before it is read.
    bool IsNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

LocalNotifications::LocalNotifications(MainThreadQueue* queue)
    : LocalNotifications(Paths::DataDir() / "notifications.db", queue) {}

LocalNotifications::LocalNotifications(const std::filesystem::path& file, MainThreadQueue* queue) : queue_(queue) {
    std::error_code ec;
    // An error is ignored here: if the directory is missing, Open fails next and the in-memory
    // database takes over.
    std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = Open(file.string());
    if (!db) {
        Log::Warning("[notifications] Cannot open " + file.string() +
                     "; reminders are kept in memory for this run. Check that the data directory is writable.");
        db = Open(":memory:");
    }
    // Even the in-memory open can fail. The object then starts empty with a null connection, which
    // the writer accepts by skipping its writes.
    if (db) Load(db);
    // From here the writer owns the connection and closes it; nothing else in this class may use
    // db afterwards.
    writer_ = std::make_unique<NotificationWriter>(db);
}

LocalNotifications::~LocalNotifications() {
    *alive_ = false;
    // Hands over what is still pending. writer_ is the last member declared, so it is destroyed
    // first, and its destructor writes the queued batches before closing the file.
    Commit();
}

sqlite3* LocalNotifications::Open(const std::string& where) {
    sqlite3* db = nullptr;
    if (sqlite3_open(where.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand back a handle even when it fails, and that handle still has to be
        // closed.
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 1000 ms for a lock held by another process instead of failing at once.
    sqlite3_busy_timeout(db, 1000);
    // Write-ahead journal without a sync at every commit: a crash may lose the last change, never the file.
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    if (!Exec(db, kSchema)) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void LocalNotifications::Load(sqlite3* db) {
    Rows channels(db,
                  "SELECT id, name, description, importance, bypass_dnd, badge, lights, vibration, visibility"
                  " FROM notification_channels");
    while (channels.Next()) {
        NotificationChannel c;
        c.id = channels.Text(0);
        c.name = channels.Text(1);
        c.description = channels.Text(2);
        c.importance = int(channels.Int(3));
        c.canBypassDnd = channels.Int(4) != 0;
        c.canShowBadge = channels.Int(5) != 0;
        c.enableLights = channels.Int(6) != 0;
        c.enableVibration = channels.Int(7) != 0;
        c.lockScreenVisibility = int(channels.Int(8));
        channels_[c.id] = c;
    }
    Rows rows(db,
              "SELECT id, channel_id, title, body, fire_at, repeat_s, color_r, color_g, color_b, color_a,"
              " small_icon, large_icon, show_timestamp, style FROM scheduled_notifications ORDER BY id");
    while (rows.Next()) {
        ScheduledNotification s;
        s.id = int(rows.Int(0));
        s.channelId = rows.Text(1);
        LocalNotification& n = s.notification;
        n.title = rows.Text(2);
        n.text = rows.Text(3);
        n.fireTime = LocalDateTime::FromEpochSeconds(rows.Int(4));
        if (!rows.IsNull(5)) n.repeatIntervalSeconds = rows.Int(5);
        n.color = {rows.Real(6), rows.Real(7), rows.Real(8), rows.Real(9)};
        n.smallIcon = rows.Text(10);
        n.largeIcon = rows.Text(11);
        n.showTimestamp = rows.Int(12) != 0;
        n.style = int(rows.Int(13));
        scheduled_.push_back(std::move(s));
    }
    // Ids are never reused, so a stale id cannot cancel a newer reminder.
    Rows last(db,
              "SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'scheduled_notifications'), 0),"
              " coalesce((SELECT max(id) FROM scheduled_notifications), 0))");
    // Takes the larger of the remembered sequence and the highest stored id. With a sequence of 7
    // and a highest remaining id of 5, the next id is 8; in a new file both are 0 and ids start at
    // 1.
    if (last.Next()) nextId_ = last.Int(0) + 1;
}

// Posts at most one task per batch: the first change sets commitPosted_ and later ones just join
// pending_. Without a queue, changes wait for an explicit Commit or the destructor.
void LocalNotifications::Record(NotificationChange change) {
    pending_.push_back(std::move(change));
    if (!queue_ || commitPosted_) return;
    commitPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The task may run after this object is gone, so it holds only a weak reference to the flag
    // and touches this only while the flag exists and is true.
    queue_->Post([this, alive] {
        if (auto a = alive.lock(); a && *a) Commit();
    });
}

void LocalNotifications::Commit() {
    // Cleared before the hand-over so that the next change posts a new task. If Commit was called
    // directly, the task already posted finds either an empty batch or newer changes, and both are
    // handled.
    commitPosted_ = false;
    writer_->Submit(pending_);
}

bool LocalNotifications::WaitUntilWritten(double seconds) {
    Commit();
    return writer_->WaitUntilWritten(seconds);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& c) {
    channels_[c.id] = c;
    NotificationChange change;
    change.kind = NotificationChange::Kind::PutChannel;
    change.channel = c;
    Record(std::move(change));
}

void LocalNotifications::DeleteChannel(const std::string& channelId) {
    auto it = channels_.find(channelId);
    // An unknown channel records nothing. Deleting a known one leaves the reminders already
    // scheduled on it in place.
    if (it == channels_.end()) return;
    channels_.erase(it);
    NotificationChange change;
    change.kind = NotificationChange::Kind::DropChannel;
    change.channelId = channelId;
    Record(std::move(change));
}

bool LocalNotifications::HasChannel(const std::string& channelId) const { return channels_.contains(channelId); }

int LocalNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
    if (!HasChannel(channelId)) {
        Log::Warning("[notifications] Channel \"" + channelId + "\" is not registered; register it before scheduling.");
        return -1;
    }
    ScheduledNotification s;
    s.id = int(nextId_++);
    s.channelId = channelId;
    s.notification = n;
    // The list takes a copy because s itself is moved into the change record below; that is also
    // why the returned id is read from the list.
    scheduled_.push_back(s);
    NotificationChange change;
    change.kind = NotificationChange::Kind::Insert;
    change.notification = std::move(s);
    Record(std::move(change));
    return scheduled_.back().id;
}

void LocalNotifications::Cancel(int id) {
    // An id that is not in the list changes nothing and records nothing.
    if (std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; }) == 0) return;
    NotificationChange change;
    change.kind = NotificationChange::Kind::Remove;
    change.id = id;
    Record(std::move(change));
}

void LocalNotifications::CancelAll() {
    // nextId_ is left alone, so ids keep rising after the list is emptied.
    scheduled_.clear();
    NotificationChange change;
    change.kind = NotificationChange::Kind::RemoveAll;
    Record(std::move(change));
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> list = scheduled_;
    // Sorts a copy by fire time, then by id: reminders 5 and 3 due in the same second come out as
    // 3, 5. The stored list keeps its own order.
    std::stable_sort(list.begin(), list.end(), [](const ScheduledNotification& a, const ScheduledNotification& b) {
        const int64_t ta = a.notification.fireTime.ToEpochSeconds(), tb = b.notification.fireTime.ToEpochSeconds();
        return ta != tb ? ta < tb : a.id < b.id;
    });
    return list;
}

void LocalNotifications::PrintSchedule(std::ostream& out, const std::vector<ScheduledNotification>& list) {
    if (list.empty()) {
        out << "No reminders scheduled.\n";
        return;
    }
    for (const auto& s : list)
        out << s.id << "\t" << s.notification.fireTime.ToString() << "\t" << s.notification.title << "\t"
            << s.notification.text << "\n";
}

}  // namespace pw
