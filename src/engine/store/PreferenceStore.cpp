/*
 * Keeps preferences in a map that answers reads at once, and gathers each change in a batch for
 * the SQLite file. Open settles how the run saves: through a writer thread that owns the database,
 * through a database held here and committed on the calling thread, or not at all, with the reason
 * kept for trouble(). Setters go through Put into both the map and the pending batch; EndFrame
 * passes that batch on, and Flush waits or retries. The map and the pending batch have no lock, so
 * calls must come from one thread.
 */
#include "engine/store/PreferenceStore.h"

#include <algorithm>
#include <atomic>
#include <span>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/store/PreferenceDatabase.h"
#include "engine/store/PreferenceWriter.h"

namespace pw {
namespace {

// Not owned: whoever calls SetCurrent keeps the store alive, and Current returns null until then.
std::atomic<PreferenceStore*> registered{nullptr};

}  // namespace

// Defined here, not in the header, because the unique_ptr members need the full writer and
// database types, which the header only forward-declares.
PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    Close();
    PreferenceStore* self = this;
    // Unregisters only if this store is still the current one, so destroying an old store leaves
    // its successor registered.
    registered.compare_exchange_strong(self, nullptr);
}

PreferenceStore* PreferenceStore::Current() { return registered.load(); }
void PreferenceStore::SetCurrent(PreferenceStore* store) { registered.store(store); }

std::filesystem::path PreferenceStore::DefaultFile() { return Paths::DataDir() / "prefs.db"; }

bool PreferenceStore::Open() { return Open(DefaultFile()); }

bool PreferenceStore::Open(const std::filesystem::path& file) {
    Close();
    file_ = file;
    openTrouble_ = SaveTrouble::None;
    // A known outside holder skips the lock attempt altogether.
    if (heldElsewhere_ || lock_.Acquire(file) == SaveLock::Result::TakenElsewhere) return OpenElsewhere();
    auto database = std::make_unique<PreferenceDatabase>();
    std::string reason;
    auto status = database->Open(file, values_, reason);
    if (status == PreferenceDatabase::OpenStatus::Damaged) {
        // Drops whatever was read before the damage showed, so the fresh store does not start with
        // part of it.
        values_.clear();
        std::filesystem::path moved = PreferenceDatabase::MoveAside(file);
        if (moved.empty()) {
            Log::Error("[store] The preference file " + file.string() + " is damaged (" + reason +
                       ") and could not be moved aside; playing without saving. Remove the file to start afresh.");
            openTrouble_ = SaveTrouble::CannotWrite;
            return false;
        }
        Log::Warning("[store] The preference file " + file.string() + " was damaged (" + reason +
                     "); it was moved to " + moved.string() +
                     " and a fresh store was started. Saved progress in it was not loaded.");
        // Tried only once more: a second Damaged result is not moved aside but ends in the failure
        // branch below.
        status = database->Open(file, values_, reason);
    }
    if (status == PreferenceDatabase::OpenStatus::Failed && LoadReadOnly(*database, reason)) {
        openTrouble_ = SaveTrouble::ReadOnly;
        return false;
    }
    if (status != PreferenceDatabase::OpenStatus::Opened) {
        values_.clear();
        // The reason text is all there is to go on here; SQLite words this error as "database or
        // disk is full".
        const bool full = reason.find("disk is full") != std::string::npos;
        openTrouble_ = full ? SaveTrouble::DiskFull : SaveTrouble::CannotWrite;
        Log::Error("[store] Could not open the preference file " + file.string() + " (" + reason +
                   "); playing without saving this run. " +
                   (full ? "Free some disk space, then start the game again."
                         : "Check that the folder is writable."));
        return false;
    }
    syncTrouble_ = SaveTrouble::None;
    held_.Clear();
    // At most one of database_ and writer_ is set, and the other methods tell the modes apart by
    // that.
    if (synchronous_) database_ = std::move(database);
    else writer_ = std::make_unique<PreferenceWriter>(std::move(database));
    return true;
}

bool PreferenceStore::LoadReadOnly(PreferenceDatabase& database, const std::string& whyNotWritable) {
    values_.clear();
    std::string reason;
    if (!database.LoadReadOnly(file_, values_, reason)) {
        values_.clear();
        return false;
    }
    Log::Warning("[store] The preference file " + file_.string() + " can only be read (" + whyNotWritable +
                 "); your progress is shown, but it will not be saved this run. Make its folder writable "
                 "to save again.");
    return true;
}

bool PreferenceStore::OpenElsewhere() {
    values_.clear();
    PreferenceDatabase database;
    std::string reason;
    std::error_code ec;
    // A missing file is no error here and gives an empty store. A read that fails halfway is
    // emptied too, so no partial progress shows.
    if (std::filesystem::exists(file_, ec) && !database.LoadReadOnly(file_, values_, reason, true)) values_.clear();
    openTrouble_ = SaveTrouble::OpenElsewhere;
    Log::Warning("[store] Another copy of the game is using the save " + file_.string() +
                 "; this copy shows the progress saved there but saves nothing. Close the other copy and start "
                 "the game again to save.");
    return false;
}

// The order matters: pending changes go out first, then resetting the writer joins its thread and
// closes the database, and only then is the lock released. Released earlier, another copy could
// open the file while this one still writes.
void PreferenceStore::Close() {
    Flush();
    writer_.reset();
    if (database_) database_->Close();
    database_.reset();
    lock_.Release();
    values_.clear();
    pending_.Clear();
}

// A key stored under another type counts as missing, so the getters return the caller's default.
// The pointer is into values_ and lasts only until that entry is erased.
const PreferenceValue* PreferenceStore::Find(std::string_view key, PreferenceType type) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

void PreferenceStore::Put(std::string_view key, const PreferenceValue& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
        // Setting an equal value every frame therefore causes no disk write. Equality covers the
        // type and all three fields; a NaN never equals itself, so it is recorded each time.
        return;
    } else {
        it->second = value;
    }
    pending_.Set(key, value);
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    const PreferenceValue* v = Find(key, PreferenceType::Int);
    return v ? v->i : def;
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    const PreferenceValue* v = Find(key, PreferenceType::Float);
    return v ? v->f : def;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    const PreferenceValue* v = Find(key, PreferenceType::String);
    return v ? v->s : std::string(def);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    scratch_.type = PreferenceType::Int;
    scratch_.i = value;
    // Unused fields are reset because Put compares them all: text left from an earlier SetString
    // would make the same integer look changed.
    scratch_.f = 0.0f;
    scratch_.s.clear();
    Put(key, scratch_);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    scratch_.type = PreferenceType::Float;
    scratch_.i = 0;
    scratch_.f = value;
    scratch_.s.clear();
    Put(key, scratch_);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    scratch_.type = PreferenceType::String;
    scratch_.i = 0;
    scratch_.f = 0.0f;
    scratch_.s.assign(value);
    Put(key, scratch_);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    // Deleting an absent key records nothing, so it causes no commit.
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.Delete(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.DeleteAll();
}

void PreferenceStore::EndFrame() {
    // In synchronous mode a failed commit must go on even in frames without changes, since
    // CommitHere counts down the back-off once per call.
    if (pending_.Empty() && !(database_ && syncTrouble_ != SaveTrouble::None)) return;
    if (writer_) {
        writer_->Submit(pending_);
    } else if (database_) {
        CommitHere();
    } else {
        // Memory-only run: values_ already has the changes, and dropping the batch keeps it from
        // growing all run.
        pending_.Clear();
    }
}

void PreferenceStore::CommitHere() {
    // As on the writer thread: a failed frame is folded with the later ones and tried again
    // after a back-off, so the file only ever holds the state at the end of some frame.
    if (syncTrouble_ != SaveTrouble::None) {
        held_.MergeFrom(pending_);
        pending_.Clear();
        // With framesToRetry_ at 15, the next 14 calls return here and the 15th tries the commit.
        if (--framesToRetry_ > 0) return;
    }
    const PreferenceBatch& batch = syncTrouble_ != SaveTrouble::None ? held_ : pending_;
    std::string error;
    if (database_->Commit(std::span<const PreferenceBatch>(&batch, 1), beforeCommit_, error)) {
        if (syncTrouble_ != SaveTrouble::None)
            Log::Info("[store] Preferences are saved to " + database_->File().string() + " again.");
        syncTrouble_ = SaveTrouble::None;
        retryFrames_ = 0;
        held_.Clear();
        pending_.Clear();
        // Runs last, so the hook already sees trouble() as None and nothing pending.
        if (committed_) committed_();
        return;
    }
    // First failure only: on a retry the pending changes were merged into held_ above. This must
    // be tested before syncTrouble_ is set below.
    if (syncTrouble_ == SaveTrouble::None) {
        held_.MergeFrom(pending_);
        pending_.Clear();
    }
    const SaveTrouble now = database_->LastFailureWasFull() ? SaveTrouble::DiskFull : SaveTrouble::CannotWrite;
    // Logged only when the kind of trouble changes, not at every retry.
    if (now != syncTrouble_) PreferenceWriter::LogFailure(file_, now, error);
    syncTrouble_ = now;
    // The wait starts at 0, so the first failure gives 15 frames, then 30, 60 and so on to 960;
    // the next doubling, 1920, is cut to 1800.
    retryFrames_ = std::clamp(retryFrames_ * 2, kFirstRetryFrames, kLastRetryFrames);
    framesToRetry_ = retryFrames_;
}

SaveTrouble PreferenceStore::trouble() const {
    if (writer_) return writer_->trouble();
    if (database_) return syncTrouble_;
    return openTrouble_;
}

void PreferenceStore::LimitPagesForTest(long pages) {
    if (writer_) writer_->LimitPagesForTest(pages);
    if (database_) database_->LimitPagesForTest(pages);
}

void PreferenceStore::Flush() {
    EndFrame();
    if (writer_) writer_->WaitUntilWritten();
    // Pause and quit try a failing commit once more at once, without the back-off.
    if (database_ && syncTrouble_ != SaveTrouble::None) {
        // CommitHere decrements before testing, so 1 makes it try now.
        framesToRetry_ = 1;
        CommitHere();
    }
}

void PreferenceStore::Checkpoint() {
    // Flushing first puts the latest changes in the journal before it is folded. With a writer
    // thread database_ is null, so the call ends after this flush.
    Flush();
    // Nothing to fold while commits fail or this copy only reads the save.
    if (!database_ || syncTrouble_ != SaveTrouble::None || openTrouble_ != SaveTrouble::None) return;
    std::string error;
    if (!database_->Checkpoint(error))
        Log::Warning("[store] Could not fold the journal into " + database_->File().string() + ": " + error +
                     ". Nothing is lost; the journal is folded in later.");
}

// With a writer thread, call this after Open: a hook set earlier lands in beforeCommit_, which
// only synchronous commits use.
void PreferenceStore::SetWriterHookForTest(std::function<void()> hook) {
    if (writer_) writer_->SetBeforeCommit(std::move(hook));
    else beforeCommit_ = std::move(hook);
}

}  // namespace pw
