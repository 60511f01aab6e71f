#include "platform/store/PreferenceWriter.h"

#include "platform/Log.h"

#include <utility>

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
    written_.wait(lock, [&] { return done_ >= target; });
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

void PreferenceWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        // Frames that piled up while the disk was slow go in one transaction: the file still
        // only ever holds the state at the end of some frame.
        std::swap(queue_, working_);
        const std::uint64_t target = submitted_;
        std::function<void()> hook = beforeCommit_;
        lock.unlock();

        Write(working_, hook);
        for (PreferenceBatch& batch : working_) batch.Clear();

        lock.lock();
        for (PreferenceBatch& batch : working_) spare_.push_back(std::move(batch));
        working_.clear();
        done_ = target;
        written_.notify_all();
    }
}

void PreferenceWriter::Write(std::vector<PreferenceBatch>& batches, const std::function<void()>& hook) {
    // After one failure nothing more is written this run: committing later frames on top of
    // a lost one would leave a file that matches no moment of play.
    if (failed_) return;
    std::string error;
    if (database_->Commit(batches, hook, error)) return;
    failed_ = true;
    Log::Error("[store] Could not save preferences to " + database_->File().string() + ": " + error +
               ". Play goes on with the values in memory, but changes made from now on will not be saved "
               "this run; check free disk space and the file's permissions.");
}

}  // namespace pw
