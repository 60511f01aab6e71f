#include "engine/store/PreferenceWriter.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/Log.h"

namespace pw {

PreferenceWriter::PreferenceWriter(std::unique_ptr<PreferenceDatabase> database)
    : database_(std::move(database)), thread_([this] { Run(); }) {}

PreferenceWriter::~PreferenceWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    database_->Close();
}

void PreferenceWriter::Submit(PreferenceBatch& batch) {
    {
        std::lock_guard lock(mutex_);
        ++submitted_;
        // While the writer is behind, later frames fold into the waiting batch: memory stays
        // bounded by the number of keys, and the commit still ends at a frame's end.
        if (!queue_.empty()) {
            queue_.back().MergeFrom(batch);
            batch.Clear();
            return;
        }
        queue_.push_back(std::move(batch));
        if (spare_.empty()) {
            batch = PreferenceBatch{};
        } else {
            batch = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    wake_.notify_one();
}

void PreferenceWriter::WaitUntilWritten() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = submitted_;
    // Changes waiting for a retry get one more try now (pause and quit), without the back-off.
    const std::uint64_t attempt = holding_ ? attempts_ + 1 : 0;
    if (holding_) {
        wantAttempt_ = attempt;
        wake_.notify_one();
    }
    written_.wait(lock, [&] { return done_ >= target && attempts_ >= attempt; });
}

void PreferenceWriter::SetBeforeCommit(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    beforeCommit_ = std::move(hook);
}

std::size_t PreferenceWriter::WaitingChanges() {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const PreferenceBatch& batch : queue_) n += batch.Changes().size();
    return n;
}

void PreferenceWriter::WaitForWork(std::unique_lock<std::mutex>& lock) {
    if (!holding_) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        return;
    }
    // Frames handed over meanwhile wait for the retry: trying the disk every frame would not help.
    wake_.wait_for(lock, retry_, [&] { return stopping_ || wantAttempt_ > attempts_; });
    retry_ = std::min(retry_ * 2, kLastRetry);
}

void PreferenceWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        WaitForWork(lock);
        const bool last = stopping_;
        if (queue_.empty() && !holding_) return;
        // Frames that piled up while the disk was slow go in one transaction: the file still
        // only ever holds the state at the end of some frame.
        std::swap(queue_, working_);
        const std::uint64_t target = submitted_;
        std::function<void()> hook = beforeCommit_;
        lock.unlock();

        Write(hook);
        for (PreferenceBatch& batch : working_) batch.Clear();

        lock.lock();
        for (PreferenceBatch& batch : working_) spare_.push_back(std::move(batch));
        working_.clear();
        holding_ = !held_.Empty();
        ++attempts_;
        done_ = target;
        written_.notify_all();
        // Going away: what still fails after this last try is lost, as the log said.
        if (last && queue_.empty()) return;
    }
}

bool PreferenceWriter::Write(const std::function<void()>& hook) {
    // A failed frame is never skipped: it is folded with every later one and committed with
    // them, so the file only ever holds the state at the end of some frame.
    std::string error;
    bool ok = false;
    if (held_.Empty()) {
        ok = database_->Commit(working_, hook, error);
        if (!ok)
            for (const PreferenceBatch& batch : working_) held_.MergeFrom(batch);
    } else {
        for (const PreferenceBatch& batch : working_) held_.MergeFrom(batch);
        ok = database_->Commit(std::span<const PreferenceBatch>(&held_, 1), hook, error);
    }
    if (ok) held_.Clear();
    Report(ok, error);
    return ok;
}

void PreferenceWriter::Report(bool ok, const std::string& error) {
    const SaveTrouble before = trouble_.load();
    if (ok) {
        retry_ = kFirstRetry;
        trouble_ = SaveTrouble::None;
        if (before != SaveTrouble::None)
            Log::Info("[store] Preferences are saved to " + database_->File().string() + " again.");
        return;
    }
    const SaveTrouble now = database_->LastFailureWasFull() ? SaveTrouble::DiskFull : SaveTrouble::CannotWrite;
    trouble_ = now;
    if (before != now) LogFailure(database_->File(), now, error);
}

void PreferenceWriter::LogFailure(const std::filesystem::path& file, SaveTrouble trouble, const std::string& error) {
    if (trouble == SaveTrouble::DiskFull)
        Log::Error("[store] Could not save preferences to " + file.string() +
                   ": the disk is full. Play goes on with the values in memory and saving is tried again "
                   "while the game runs; free some disk space to keep your progress.");
    else
        Log::Error("[store] Could not save preferences to " + file.string() + ": " + error +
                   ". Play goes on with the values in memory and saving is tried again while the game runs; "
                   "check the file's permissions and the disk.");
}

}  // namespace pw
