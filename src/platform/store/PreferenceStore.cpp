/*
 * Answers preference reads from memory and saves changes a frame at a time. A write updates
 * values_ and is recorded in pending_, which EndFrame hands to the writer thread or, in
 * synchronous mode, commits on the spot. With neither a writer nor a database, reads and writes
 * still work, but the recorded changes are dropped at the frame's end. Open fills values_, and
 * Close flushes before letting go of everything.
 */
#include "platform/store/PreferenceStore.h"

#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/store/PreferenceDatabase.h"
#include "platform/store/PreferenceWriter.h"

#include <atomic>
#include <span>

namespace pw {
namespace {

std::atomic<PreferenceStore*> g_instance{nullptr};

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
    Close();
    PreferenceStore* self = this;
    // Clears the pointer only if it still names this store, so destroying an old store leaves a
    // newly registered one in place.
    g_instance.compare_exchange_strong(self, nullptr);
}

PreferenceStore* PreferenceStore::Instance() { return g_instance.load(); }
void PreferenceStore::SetInstance(PreferenceStore* store) { g_instance.store(store); }

std::filesystem::path PreferenceStore::DefaultFile() { return Paths::DataDir() / "prefs.db"; }

bool PreferenceStore::Open() { return Open(DefaultFile()); }

// Returns true only when changes can be saved. False can still leave values loaded, when the file
// turned out to be readable but not writable. In the other failures values_ ends up empty.
bool PreferenceStore::Open(const std::filesystem::path& file) {
    // Saves what is pending for the previous file before file_ changes.
    Close();
    file_ = file;
    auto database = std::make_unique<PreferenceDatabase>();
    std::string reason;
    auto status = database->Open(file, values_, reason);
    if (status == PreferenceDatabase::OpenStatus::Damaged) {
        values_.clear();
        std::filesystem::path moved = PreferenceDatabase::MoveAside(file);
        if (moved.empty()) {
            Log::Error("[store] The preference file " + file.string() + " is damaged (" + reason +
                       ") and could not be moved aside; playing without saving. Remove the file to start afresh.");
            return false;
        }
        Log::Warning("[store] The preference file " + file.string() + " was damaged (" + reason +
                     "); it was moved to " + moved.string() +
                     " and a fresh store was started. Saved progress in it was not loaded.");
        // Tried once more only: a second Damaged falls through to the error below.
        status = database->Open(file, values_, reason);
    }
    // Failed may mean just that the file cannot be written, so reading it is tried. On success the
    // local database object is dropped and neither writer_ nor database_ is set.
    if (status == PreferenceDatabase::OpenStatus::Failed && LoadReadOnly(*database, reason)) return false;
    if (status != PreferenceDatabase::OpenStatus::Opened) {
        values_.clear();
        Log::Error("[store] Could not open the preference file " + file.string() + " (" + reason +
                   "); playing without saving this run. Check that no other copy of the game is running and "
                   "that the folder is writable.");
        return false;
    }
    failed_ = false;
    // Only one of the two is set, and EndFrame chooses its route by which one it finds.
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

// Flush comes first because it needs the writer or database and the pending changes still in
// place. Destroying the writer joins its thread and closes its database.
void PreferenceStore::Close() {
    Flush();
    writer_.reset();
    if (database_) database_->Close();
    database_.reset();
    values_.clear();
    pending_.Clear();
}

// A key stored under another type counts as absent, so GetFloat on an Int returns the default.
const PreferenceValue* PreferenceStore::Find(std::string_view key, PreferenceType type) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

// An equal value is not recorded, so setting the same number every frame causes no disk writes. A
// change of type counts as a change, and a NaN is recorded each time because it never equals
// itself.
void PreferenceStore::Put(std::string_view key, const PreferenceValue& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), value);
    } else if (it->second == value) {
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
    // The unused fields are reset because Put compares every field: a leftover would make an equal
    // value look changed. Reusing scratch_ lets its string keep its capacity.
    scratch_.type = PreferenceType::Int;
    scratch_.i = value;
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

// Ignores the type, so it can be true while a getter of another type still returns its default.
bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    pending_.Delete(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
    pending_.DeleteAll();
}

void PreferenceStore::EndFrame() {
    if (pending_.Empty()) return;
    if (writer_) {
        // Submit leaves a cleared batch in pending_, ready for the next frame.
        writer_->Submit(pending_);
    } else if (database_) {
        CommitHere();
    } else {
        // Without a place to save, the changes live on in values_ for this run only.
        pending_.Clear();
    }
}

void PreferenceStore::CommitHere() {
    // As on the writer thread: after one failure nothing more is written this run, so the file
    // never holds later frames on top of a lost one.
    std::string error;
    if (!failed_ && !database_->Commit(std::span<const PreferenceBatch>(&pending_, 1), beforeCommit_, error)) {
        failed_ = true;
        Log::Error("[store] Could not save preferences to " + database_->File().string() + ": " + error +
                   ". Play goes on with the values in memory, but changes made from now on will not be saved "
                   "this run; check free disk space and the file's permissions.");
    }
    // Cleared after a failure too, or changes would pile up for a file that is no longer written.
    pending_.Clear();
    if (!failed_ && committed_) committed_();
}

// A synchronous commit is finished when EndFrame returns, so only the writer needs waiting for. It
// also counts batches it gave up on, so returning does not prove that the data was saved.
void PreferenceStore::Flush() {
    EndFrame();
    if (writer_) writer_->WaitUntilWritten();
}

void PreferenceStore::Checkpoint() {
    Flush();
    // With a writer thread database_ is null, so there this amounts to a Flush.
    if (!database_ || failed_) return;
    std::string error;
    if (!database_->Checkpoint(error))
        Log::Warning("[store] Could not fold the journal into " + database_->File().string() + ": " + error +
                     ". Nothing is lost; the journal is folded in later.");
}

void PreferenceStore::SetWriterHookForTest(std::function<void()> hook) {
    // Open does not pass beforeCommit_ on to a new writer, so with a writer thread the hook must
    // be set after Open.
    if (writer_) writer_->SetBeforeCommit(std::move(hook));
    else beforeCommit_ = std::move(hook);
}

}  // namespace pw
