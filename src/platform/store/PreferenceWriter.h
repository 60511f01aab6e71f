#pragma once
// The preference store's writer thread: takes each frame's batch of changes and commits it
// to the database, so the frame loop never waits for the disk.
#include "platform/store/PreferenceBatch.h"
#include "platform/store/PreferenceDatabase.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pw {

class PreferenceWriter {
public:
    explicit PreferenceWriter(std::unique_ptr<PreferenceDatabase> database);
    // Writes what was handed over, then stops the thread and closes the database.
    ~PreferenceWriter();
    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    // Takes the filled batch and leaves a cleared, recycled one in its place. Holds the lock
    // only to swap, or while the writer is behind to fold the batch into the one waiting;
    // never waits for a commit in progress.
    void Submit(PreferenceBatch& batch);
    // Blocks until every batch submitted so far has been committed (or given up on).
    void WaitUntilWritten();
    // Runs on the writer thread inside each transaction, before COMMIT.
    void SetBeforeCommit(std::function<void()> hook);
    // Changes handed over and not yet taken by the writer (tests).
    std::size_t WaitingChanges();

private:
    void Run();
    void Write(std::vector<PreferenceBatch>& batches, const std::function<void()>& hook);

    std::unique_ptr<PreferenceDatabase> database_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::vector<PreferenceBatch> queue_;
    std::vector<PreferenceBatch> spare_;
    std::vector<PreferenceBatch> working_;  // the writer thread's own
    std::function<void()> beforeCommit_;
    std::uint64_t submitted_ = 0;
    std::uint64_t done_ = 0;
    bool stopping_ = false;
    bool failed_ = false;  // writer thread only
    std::thread thread_;
};

}  // namespace pw
