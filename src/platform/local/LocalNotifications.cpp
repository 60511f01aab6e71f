/*
 * Stores notification channels and scheduled reminders as rows in an SQLite database. The
 * constructor opens the file and creates the tables, or switches to an in-memory database.
 * Operations that take values or return rows then prepare a Statement on the shared connection,
 * bind, step, and let its destructor finalise it. A channel has to be registered before Schedule
 * accepts a reminder for it, and the id Schedule returns is what Cancel takes. Database failures
 * are not thrown: they end in a warning, -1, false or an empty list.
 */
#include "platform/local/LocalNotifications.h"

#include <sqlite3.h>

#include <system_error>

#include "platform/Log.h"
#include "platform/Paths.h"

namespace pw {

namespace {

// AUTOINCREMENT keeps a deleted reminder's id from being given out again: after ids 1 to 3 are
// cancelled the next is 4, so an old id passed to Cancel cannot hit a newer reminder. IF NOT
// EXISTS lets this run at every open and keeps the existing rows.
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

// A prepared statement that finalises itself; every value goes in through a bound parameter.
class Statement {
public:
    // With no database, or SQL that does not compile, stmt_ stays null; callers test the object
    // before they bind.
    Statement(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    // Finalising null does nothing. Statements are local to one method, so none is still open when
    // the destructor calls sqlite3_close, which refuses to close a connection that has one.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the column getters below count from 0. SQLITE_TRANSIENT makes
    // SQLite copy the text, so v may go away before Step.
    void Bind(int i, const std::string& v) { sqlite3_bind_text(stmt_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT); }
    void Bind(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void Bind(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void BindNull(int i) { sqlite3_bind_null(stmt_, i); }
    int Step() { return sqlite3_step(stmt_); }
    std::string Text(int c) const {
        const unsigned char* t = sqlite3_column_text(stmt_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
    double Real(int c) const { return sqlite3_column_double(stmt_, c); }
    bool IsNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

LocalNotifications::LocalNotifications() : LocalNotifications(Paths::DataDir() / "notifications.db") {}

LocalNotifications::LocalNotifications(const std::filesystem::path& file) {
    // The error code only keeps create_directories from throwing. If the directory is still
    // missing, Open fails and the fallback below takes over.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!Open(file.string())) {
        Log::Warning("[notifications] Cannot open " + file.string() +
                     "; reminders are kept in memory for this run. Check that the data directory is writable.");
        Open(":memory:");
    }
}

LocalNotifications::~LocalNotifications() { sqlite3_close(db_); }

bool LocalNotifications::Open(const std::string& where) {
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    if (sqlite3_open(where.c_str(), &db_) != SQLITE_OK) {
        // A failed sqlite3_open usually still hands back a handle, which has to be closed.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Set before the schema runs, so that the schema too waits up to 1000 ms for another
    // connection's lock instead of failing at once.
    sqlite3_busy_timeout(db_, 1000);
    if (!Exec(kSchema)) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

bool LocalNotifications::Exec(const char* sql) const {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void LocalNotifications::Fail(const char* what) const {
    Log::Warning(std::string("[notifications] Could not ") + what + ": " + (db_ ? sqlite3_errmsg(db_) : "no database") +
                 ". The reminder schedule may be incomplete.");
}

void LocalNotifications::RegisterChannel(const NotificationChannel& c) {
    // Registering an id that exists replaces its whole row, so a channel can be changed by
    // registering it again.
    Statement st(db_,
                 "INSERT OR REPLACE INTO notification_channels"
                 " (id, name, description, importance, bypass_dnd, badge, lights, vibration, visibility)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!st) return Fail("register the channel");
    st.Bind(1, c.id);
    st.Bind(2, c.name);
    st.Bind(3, c.description);
    // The cast picks the int64_t overload of Bind; a plain int or bool would be ambiguous between
    // int64_t and double.
    st.Bind(4, int64_t{c.importance});
    st.Bind(5, int64_t{c.canBypassDnd});
    st.Bind(6, int64_t{c.canShowBadge});
    st.Bind(7, int64_t{c.enableLights});
    st.Bind(8, int64_t{c.enableVibration});
    st.Bind(9, int64_t{c.lockScreenVisibility});
    if (st.Step() != SQLITE_DONE) Fail("register the channel");
}

void LocalNotifications::DeleteChannel(const std::string& channelId) {
    // Reminders already scheduled on the channel keep their rows, because the tables are not
    // linked; only later Schedule calls are refused.
    Statement st(db_, "DELETE FROM notification_channels WHERE id = ?1");
    if (!st) return Fail("delete the channel");
    st.Bind(1, channelId);
    if (st.Step() != SQLITE_DONE) Fail("delete the channel");
}

bool LocalNotifications::HasChannel(const std::string& channelId) const {
    Statement st(db_, "SELECT 1 FROM notification_channels WHERE id = ?1");
    if (!st) return false;
    st.Bind(1, channelId);
    return st.Step() == SQLITE_ROW;
}

int LocalNotifications::Schedule(const LocalNotification& n, const std::string& channelId) {
    if (!HasChannel(channelId)) {
        Log::Warning("[notifications] Channel \"" + channelId + "\" is not registered; register it before scheduling.");
        return -1;
    }
    Statement st(db_,
                 "INSERT INTO scheduled_notifications (channel_id, title, body, fire_at, repeat_s, color_r, color_g,"
                 " color_b, color_a, small_icon, large_icon, show_timestamp, style)"
                 " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    if (!st) {
        Fail("schedule a reminder");
        return -1;
    }
    st.Bind(1, channelId);
    st.Bind(2, n.title);
    st.Bind(3, n.text);
    st.Bind(4, n.fireTime.ToEpochSeconds());
    // NULL keeps "no repeat" apart from an interval of 0; Scheduled turns it back into an empty
    // optional.
    if (n.repeatIntervalSeconds) st.Bind(5, *n.repeatIntervalSeconds);
    else st.BindNull(5);
    st.Bind(6, double{n.color.r});
    st.Bind(7, double{n.color.g});
    st.Bind(8, double{n.color.b});
    st.Bind(9, double{n.color.a});
    st.Bind(10, n.smallIcon);
    st.Bind(11, n.largeIcon);
    st.Bind(12, int64_t{n.showTimestamp});
    st.Bind(13, int64_t{n.style});
    if (st.Step() != SQLITE_DONE) {
        Fail("schedule a reminder");
        return -1;
    }
    // Read straight after the insert: the value belongs to the connection, and the next insert
    // would change it.
    return static_cast<int>(sqlite3_last_insert_rowid(db_));
}

void LocalNotifications::Cancel(int id) {
    // An unknown id deletes no row and still ends in SQLITE_DONE, so cancelling twice gives no
    // warning.
    Statement st(db_, "DELETE FROM scheduled_notifications WHERE id = ?1");
    if (!st) return Fail("cancel a reminder");
    st.Bind(1, int64_t{id});
    if (st.Step() != SQLITE_DONE) Fail("cancel a reminder");
}

void LocalNotifications::CancelAll() {
    if (!Exec("DELETE FROM scheduled_notifications")) Fail("cancel the reminders");
}

std::vector<ScheduledNotification> LocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> list;
    // The order matches the scheduled_by_time index. The id breaks ties, so reminders with the
    // same fire time come out in the order they were scheduled.
    Statement st(db_,
                 "SELECT id, channel_id, title, body, fire_at, repeat_s, color_r, color_g, color_b, color_a,"
                 " small_icon, large_icon, show_timestamp, style FROM scheduled_notifications ORDER BY fire_at, id");
    if (!st) return list;
    while (st.Step() == SQLITE_ROW) {
        ScheduledNotification s;
        s.id = static_cast<int>(st.Int(0));
        s.channelId = st.Text(1);
        LocalNotification& n = s.notification;
        n.title = st.Text(2);
        n.text = st.Text(3);
        n.fireTime = LocalDateTime::FromEpochSeconds(st.Int(4));
        if (!st.IsNull(5)) n.repeatIntervalSeconds = st.Int(5);
        n.color = {float(st.Real(6)), float(st.Real(7)), float(st.Real(8)), float(st.Real(9))};
        n.smallIcon = st.Text(10);
        n.largeIcon = st.Text(11);
        n.showTimestamp = st.Int(12) != 0;
        n.style = static_cast<int>(st.Int(13));
        list.push_back(std::move(s));
    }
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
