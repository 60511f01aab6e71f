/*
 * Keeps preferences in one SQLite table, a row per key with a type number and a column for each
 * kind of value. Open prepares the file, checks it, loads its rows into the caller's map and
 * leaves three prepared statements ready; Commit then replays batches through them in a single
 * transaction. LoadReadOnly loads the same map but closes the file again, so nothing can be
 * committed after it. Failures to open are sorted into Failed, where the file may be fine, and
 * Damaged; MoveAside can rename a file out of the way so that a fresh one can take its place.
 */
#include "engine/store/PreferenceDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace pw {
namespace {

// A second program holding the file is not damage: leave the file alone and retry next run.
bool IsTransient(int rc) {
    // The low byte is the primary code, so extended codes match too: SQLITE_IOERR_READ is 266, and
    // 266 & 0xff is 10, SQLITE_IOERR. Codes such as SQLITE_CORRUPT and SQLITE_NOTADB fall to the
    // default and count as damage.
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_IOERR: return true;
        default: return false;
    }
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the full name instead of replacing the extension, because SQLite names its companions
// that way: "prefs.db" goes with "prefs.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// The write-ahead log, its shared-memory index and the rollback journal, which SQLite keeps beside
// a database.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// The file as an SQLite URI, every byte but the plainest percent-encoded.
std::string FileUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    // Unencoded, a '?' or '#' in a folder name would end the path part of the URI. A space becomes
    // "%20". The bytes are taken as unsigned so that one above 0x7F still prints as two hex digits
    // and fits code.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-') {
            uri += char(c);
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            uri += code;
        }
    }
    return uri;
}

}  // namespace

PreferenceDatabase::~PreferenceDatabase() { Close(); }

// SQLite leaves the handle null when it cannot allocate one, so there is no connection to ask for
// a message.
std::string PreferenceDatabase::Message() const { return db_ ? sqlite3_errmsg(db_) : "out of memory"; }

bool PreferenceDatabase::Exec(const char* sql, std::string& error) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return true;
    // Written on failure alone, which is why Commit sets it to SQLITE_OK before it starts.
    lastCode_ = rc;
    error = message ? message : Message();
    sqlite3_free(message);
    return false;
}

// Asks SQLite to move the write-ahead log into the main file and cut the log to zero length. When
// no file is open it returns false and leaves error untouched.
bool PreferenceDatabase::Checkpoint(std::string& error) {
    if (!db_) return false;
    return Exec("PRAGMA wal_checkpoint(TRUNCATE);", error);
}

// Reads the first column of the first row and ignores further rows. A statement that yields no row
// still succeeds and leaves result as it was.
bool PreferenceDatabase::ExecSingleText(const char* sql, std::string& result, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // The text belongs to the statement, so it is copied before the finalize below.
        result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        error = Message();
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_OK || rc == SQLITE_DONE;
}

PreferenceDatabase::OpenStatus PreferenceDatabase::Open(const std::filesystem::path& file, PreferenceMap& values,
                                                        std::string& reason) {
    // Lets one object be opened again: the old statements and connection go first.
    Close();
    file_ = file;
    std::error_code ec;
    // A failure here is not reported on its own; it shows up as the open below failing.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message, so
        // that is read before Close, which must still release the handle.
        reason = Message();
        Close();
        return IsTransient(rc) ? OpenStatus::Failed : OpenStatus::Damaged;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // Message and code are both taken before Close, since the code comes from the connection. A
    // file that is no database passes the open and fails at the first statement that reads it with
    // SQLITE_NOTADB, which ends here as Damaged.
    auto fail = [&](std::string why) {
        reason = std::move(why);
        int code = sqlite3_errcode(db_);
        Close();
        return IsTransient(code) ? OpenStatus::Failed : OpenStatus::Damaged;
    };

    std::string mode, error;
    if (!ExecSingleText("PRAGMA journal_mode=WAL", mode, error)) return fail(error);
    // SQLite answers with the mode now in effect, so a refusal arrives as another mode name and
    // not as an error. That says nothing against the content, hence Failed.
    if (mode != "wal") {
        reason = "could not switch to WAL journal mode (got '" + mode + "')";
        Close();
        return OpenStatus::Failed;
    }
    std::string check;
    if (!ExecSingleText("PRAGMA quick_check", check, error)) return fail(error);
    if (check != "ok") {
        reason = "integrity check failed: " + check;
        Close();
        return OpenStatus::Damaged;
    }
    // FULL: a commit is on disk when it returns, so Flush on pause and quit means what it says.
    // The cost falls on the writer thread, never on the frame.
    if (!Exec("PRAGMA synchronous=FULL", error)) return fail(error);
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
              " ivalue INTEGER, rvalue REAL, svalue TEXT)",
              error))
        return fail(error);
    // Loading and preparing come after the table is created, because both name prefs and would
    // fail on a new file without it.
    if (!LoadAll(values, error)) return fail(error);
    if (!Prepare(error)) return fail(error);
    return OpenStatus::Opened;
}

bool PreferenceDatabase::LoadReadOnly(const std::filesystem::path& file, PreferenceMap& values,
                                      std::string& reason, bool shared) {
    Close();
    file_ = file;
    // immutable: no lock and no -shm file, which a folder that cannot be written cannot hold.
    // A file another copy of the game is writing is read through its journal, as it stands.
    const std::string uri = FileUri(file) + (shared ? "" : "?immutable=1");
    // Without the create flag a missing file is an error here, not a new empty database.
    bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
    std::string check, error;
    ok = ok && ExecSingleText("PRAGMA quick_check", check, error) && check == "ok" && LoadAll(values, error);
    // Picks the most specific text there is: SQLite's error, then a failed check, then the
    // connection's message when the open itself failed. This has to precede Close.
    if (!ok) reason = !error.empty() ? error : !check.empty() ? "integrity check failed: " + check : Message();
    Close();
    return ok;
}

// Adds to values and overwrites equal keys without clearing the map. Rows read before a failing
// step stay in it, so go by the return value.
bool PreferenceDatabase::LoadAll(PreferenceMap& values, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, rvalue, svalue FROM prefs", -1, &statement, nullptr) !=
        SQLITE_OK) {
        error = Message();
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(statement, 0);
        int type = sqlite3_column_int(statement, 1);
        // A row without a key or with a type number outside the known range is skipped, and the
        // rest still load.
        if (!key || type < int(PreferenceType::Int) || type > int(PreferenceType::Float)) continue;
        PreferenceValue value;
        value.type = PreferenceType(type);
        const std::int64_t stored = sqlite3_column_int64(statement, 2);
        // A stored 3000000000 becomes 2147483647. The warning is limited to Int rows, as the
        // column carries no value for the other types.
        value.i = std::int32_t(std::clamp<std::int64_t>(stored, std::numeric_limits<std::int32_t>::min(),
                                                        std::numeric_limits<std::int32_t>::max()));
        if (value.type == PreferenceType::Int && value.i != stored)
            Log::Warning("[store] \"" + std::string(reinterpret_cast<const char*>(key)) + "\" holds " +
                         std::to_string(stored) + ", more than a stored whole number can be; it is read as " +
                         std::to_string(value.i) + ".");
        value.f = float(sqlite3_column_double(statement, 3));
        // The byte count is asked for after the text, so it measures the UTF-8 form, and it keeps
        // text with embedded zero bytes whole.
        if (const unsigned char* text = sqlite3_column_text(statement, 4))
            value.s.assign(reinterpret_cast<const char*>(text), std::size_t(sqlite3_column_bytes(statement, 4)));
        values.insert_or_assign(std::string(reinterpret_cast<const char*>(key)), std::move(value));
    }
    if (rc != SQLITE_DONE) error = Message();
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

bool PreferenceDatabase::Prepare(std::string& error) {
    // An update replaces all value columns, so a key that changes from Int to String keeps no old
    // ivalue.
    const char* upsert =
        "INSERT INTO prefs(key, type, ivalue, rvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
        "rvalue = excluded.rvalue, svalue = excluded.svalue";
    // If one of these fails, those already prepared are released by Close.
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &clear_, nullptr) != SQLITE_OK) {
        error = Message();
        return false;
    }
    return true;
}

// Runs a prepared statement and readies it for its next use. Clearing the bindings drops pointers
// into the caller's strings and turns each parameter back to NULL, which Apply relies on for the
// columns it does not bind.
bool PreferenceDatabase::Step(sqlite3_stmt* statement, std::string& error) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    lastCode_ = rc;
    error = Message();
    return false;
}

bool PreferenceDatabase::Apply(const PreferenceBatch::Change& change, std::string& error) {
    const auto keySize = int(change.key.size());
    switch (change.op) {
        case PreferenceBatch::Op::Set: {
            const PreferenceValue& v = change.value;
            // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; change outlives
            // the Step call that reads them.
            sqlite3_bind_text(upsert_, 1, change.key.data(), keySize, SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, int(v.type));
            if (v.type == PreferenceType::Int) sqlite3_bind_int(upsert_, 3, v.i);
            if (v.type == PreferenceType::Float) sqlite3_bind_double(upsert_, 4, double(v.f));
            if (v.type == PreferenceType::String)
                sqlite3_bind_text(upsert_, 5, v.s.data(), int(v.s.size()), SQLITE_STATIC);
            return Step(upsert_, error);
        }
        case PreferenceBatch::Op::Delete:
            sqlite3_bind_text(erase_, 1, change.key.data(), keySize, SQLITE_STATIC);
            return Step(erase_, error);
        case PreferenceBatch::Op::DeleteAll: return Step(clear_, error);
    }
    return true;
}

// Writes all batches or none, in order, so a later change to a key wins. A failing change skips
// the remaining ones and rolls back.
bool PreferenceDatabase::Commit(std::span<const PreferenceBatch> batches, const std::function<void()>& beforeCommit,
                                std::string& error) {
    if (!db_) {
        error = "the preference file is not open";
        return false;
    }
    lastCode_ = SQLITE_OK;
    // IMMEDIATE takes the write lock at once, so another writer is met here, after the busy
    // timeout, and not halfway through the changes.
    if (!Exec("BEGIN IMMEDIATE", error)) {
        lastFull_ = (lastCode_ & 0xff) == SQLITE_FULL;
        return false;
    }
    bool ok = true;
    for (const PreferenceBatch& batch : batches) {
        for (const PreferenceBatch::Change& change : batch.Changes()) {
            if (!(ok = Apply(change, error))) break;
        }
        if (!ok) break;
    }
    // Runs with every change applied but not yet durable, while the write lock is held. The COMMIT
    // after it can still fail, so the callback must not take the data as saved.
    if (ok && beforeCommit) beforeCommit();
    if (ok && Exec("COMMIT", error)) return true;
    // Read before the rollback, whose own failure would overwrite lastCode_. SQLite may already
    // have rolled back by itself, for instance on a full disk, so that error is ignored and the
    // first one is reported.
    lastFull_ = (lastCode_ & 0xff) == SQLITE_FULL;
    std::string ignored;
    Exec("ROLLBACK", ignored);
    return false;
}

void PreferenceDatabase::LimitPagesForTest(long pages) {
    if (!db_) return;
    // Zero or less puts the large limit back. SQLite does not lower the limit below the file's
    // present size.
    const std::string sql = "PRAGMA max_page_count = " + std::to_string(pages > 0 ? pages : 1073741823L);
    std::string ignored, error;
    ExecSingleText(sql.c_str(), ignored, error);
}

void PreferenceDatabase::Close() {
    // Statements go first because sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing, so Close can be called repeatedly.
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &clear_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Returns the new path, or an empty one when the file is still in its old place.
std::filesystem::path PreferenceDatabase::MoveAside(const std::filesystem::path& file) {
    std::string base = file.string() + ".broken-" + TimeStamp();
    std::string target = base;
    std::error_code ec;
    // A second move within the same second gets "-2" after the time, the next "-3".
    for (int n = 2; std::filesystem::exists(target, ec); ++n) target = base + "-" + std::to_string(n);

    std::filesystem::rename(file, target, ec);
    // A rename that failed because the file is absent is no obstacle: its companions are still
    // dealt with.
    if (ec && std::filesystem::exists(file)) return {};
    for (const char* companion : kCompanions) {
        std::filesystem::path sibling = WithSuffix(file, companion);
        if (!std::filesystem::exists(sibling, ec)) continue;
        // The companion follows its database's new name, so the set can still be opened together.
        std::filesystem::rename(sibling, WithSuffix(target, companion), ec);
        // A stale companion must not be replayed into the fresh file.
        if (ec) std::filesystem::remove(sibling, ec);
    }
    return target;
}

}  // namespace pw
