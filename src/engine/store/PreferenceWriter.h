#pragma once
// The preference store's writer thread: takes each frame's batch of changes and commits it
// to the database, so the frame loop never waits for the disk. A commit that fails (a full
// disk) is kept, folded together with the frames after it, and tried again with back-off
// while the game runs, so saving picks up again once there is room.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/store/PreferenceBatch.h"
#include "engine/store/PreferenceDatabase.h"
#include "engine/store/SaveTrouble.h"

namespace pw {

class PreferenceWriter {
public:
    // The first retry after a failed commit, doubling up to the last.
    static constexpr std::chrono::milliseconds kFirstRetry{250};
    static constexpr std::chrono::milliseconds kLastRetry{30000};

    explicit PreferenceWriter(std::unique_ptr<PreferenceDatabase> database);
    // Writes what was handed over (one more try for changes still failing), then stops the
    // thread and closes the database.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Takes the filled batch and leaves a cleared, recycled one in its place. Holds the lock
    // only to swap, or while the writer is behind to fold the batch into the one waiting;
    // never waits for a commit in progress.
    void Submit(PreferenceBatch& batch);
    // Blocks until every batch submitted so far has been committed, or tried once more and
    // failed again (they stay waiting for the next retry).
    void WaitUntilWritten();
    // Runs on the writer thread inside each transaction, before COMMIT.
    void SetBeforeCommit(std::function<void()> hook);
    // Changes handed over and not yet taken by the writer (tests).
    std::size_t WaitingChanges();
    // None once the last commit went through; otherwise why changes are waiting.
    SaveTrouble trouble() const { return trouble_.load(); }
    // The one error line a new kind of failure logs (the frame-thread store uses it too).
    static void LogFailure(const std::filesystem::path& file, SaveTrouble trouble, const std::string& error);
    // Test hook: see PreferenceDatabase::LimitPagesForTest. Call while the writer is idle.
    void LimitPagesForTest(long pages) { database_->LimitPagesForTest(pages); }

private:
    void Run();
    void WaitForWork(std::unique_lock<std::mutex>& lock);
    bool Write(const std::function<void()>& hook);
    void Report(bool ok, const std::string& error);

    std::unique_ptr<PreferenceDatabase> database_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<PreferenceBatch> queue_;
    std::vector<PreferenceBatch> spare_;
    std::vector<PreferenceBatch> working_;  // the writer thread's own
    PreferenceBatch held_;                  // writer thread: changes whose commit failed, newest folded in
    std::function<void()> beforeCommit_;
    std::uint64_t submitted_ = 0;
    std::uint64_t done_ = 0;
    std::uint64_t attempts_ = 0;  // commits tried, so a flush can wait for one more
    std::uint64_t wantAttempt_ = 0;
    bool holding_ = false;        // held_ is not empty (guarded by mutex_)
    bool stopping_ = false;
    std::chrono::milliseconds retry_ = kFirstRetry;  // writer thread only
    std::atomic<SaveTrouble> trouble_{SaveTrouble::None};
    std::thread thread_;
};

}  // namespace pw
