#pragma once
// The SQLite file behind the preference store: opens and checks it, loads every key, and
// commits batches of changes in one transaction. Used by one thread at a time.
#include <filesystem>
#include <functional>
#include <span>
#include <string>

#include "engine/store/PreferenceBatch.h"
#include "engine/store/PreferenceValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace pw {

class PreferenceDatabase {
public:
    enum class OpenStatus { Opened, Damaged, Failed };

    PreferenceDatabase() = default;
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    // Opens (or creates) the file and reads every key into `values`. Damaged means the file
    // is not a sound preference database; Failed means it could not be used right now (in use,
    // no permission). `reason` says why in either case.
    OpenStatus Open(const std::filesystem::path& file, PreferenceMap& values, std::string& reason);
    void Close();
    // Reads every key of a file that cannot be written (a read-only folder or disk), or that
    // another program is writing (`shared`), and closes it again; false, with `reason`, when
    // even that fails.
    bool LoadReadOnly(const std::filesystem::path& file, PreferenceMap& values, std::string& reason,
                      bool shared = false);

    // Applies all batches, in order, as one transaction. `beforeCommit` (may be empty) runs
    // inside the transaction; tests use it to hold the writer mid-commit.
    bool Commit(std::span<const PreferenceBatch> batches, const std::function<void()>& beforeCommit,
                std::string& error);

    // Whether the last failed commit failed because the disk (or the file's limit) is full.
    bool LastFailureWasFull() const { return lastFull_; }
    // Test hook: lets the file grow to at most `pages` pages (0: as large as SQLite allows),
    // so a test can fill the "disk" for real.
    void LimitPagesForTest(long pages);

    const std::filesystem::path& File() const { return file_; }
    // Moves the write-ahead journal into the file and empties it (a short journal to store).
    bool Checkpoint(std::string& error);

    // Renames the file and its -wal/-shm companions to "<file>.broken-<time>..." and returns
    // the new name of the main file (empty if it could not be moved).
    static std::filesystem::path MoveAside(const std::filesystem::path& file);

private:
    bool Exec(const char* sql, std::string& error);
    bool ExecSingleText(const char* sql, std::string& result, std::string& error);
    bool LoadAll(PreferenceMap& values, std::string& error);
    bool Prepare(std::string& error);
    bool Apply(const PreferenceBatch::Change& change, std::string& error);
    bool Step(sqlite3_stmt* statement, std::string& error);
    std::string Message() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    std::filesystem::path file_;
    bool lastFull_ = false;
    int lastCode_ = 0;  // the result code of the last failed step of a commit
};

}  // namespace pw
