#pragma once
// The key-value preference store: 32-bit integers, floats and strings under string keys,
// kept across runs in an SQLite file. Reads and writes go to memory at once; EndFrame hands
// the frame's changes to a writer thread that commits them as one transaction (or, where the
// program has no threads, commits them itself on the frame thread).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/PreferenceBatch.h"
#include "engine/store/PreferenceValue.h"
#include "engine/store/SaveLock.h"
#include "engine/store/SaveTrouble.h"

namespace pw {

class PreferenceDatabase;
class PreferenceWriter;

class PreferenceStore {
public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // prefs.db in the data directory.
    static std::filesystem::path DefaultFile();

    // Loads the file (creating it if needed), taking the save's lock first: when another copy
    // of the game holds it, the file is only read and nothing is saved this run, with one
    // warning (trouble() says OpenElsewhere). A damaged file is moved aside with a warning and
    // a fresh store started. Returns false when no file could be used for saving; the store
    // then keeps working in memory only, starting from the file's values when it could at
    // least be read (a read-only folder), with one warning that nothing will be saved.
    bool Open();
    bool Open(const std::filesystem::path& file);
    // Writes everything still pending, waits for it, and empties the store.
    void Close();
    bool IsOpen() const { return writer_ != nullptr || database_ != nullptr; }
    // Synchronous: each EndFrame commits on the calling thread and no writer thread is started.
    // Chosen before Open; for programs that cannot start threads.
    void SetSynchronous(bool on) { synchronous_ = on; }
    // Another copy of the game holds the save (a page learns it from the browser's own lock):
    // Open then only reads the file. Chosen before Open.
    void SetHeldElsewhere(bool elsewhere) { heldElsewhere_ = elsewhere; }
    // Runs on the frame thread after a synchronous commit (e.g. to copy the file to lasting storage).
    void SetCommittedHook(std::function<void()> hook) { committed_ = std::move(hook); }
    const std::filesystem::path& File() const { return file_; }

    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Every stored key with its value (no order).
    const PreferenceMap& Values() const { return values_; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Called once per frame by the frame loop: hands this frame's changes to the writer as one
    // batch and returns at once. Does nothing when nothing changed.
    void EndFrame();
    // Hands over pending changes and blocks until all of them are on disk (pause and quit), or
    // were tried once more and still failed.
    void Flush();
    // None while changes reach the disk; otherwise why they do not (for the player's notice).
    SaveTrouble trouble() const;
    // Synchronous mode: writes everything pending and folds the write-ahead journal into the
    // file, so what is copied to lasting storage stays small (the browser, when the page is
    // hidden). A writer thread's own connection checkpoints as SQLite does by itself.
    void Checkpoint();

    static PreferenceStore* Current();
    static void SetCurrent(PreferenceStore* store);

    // Test hook: runs on the writer thread inside every transaction, before it commits.
    void SetWriterHookForTest(std::function<void()> hook);
    // Test hook: the file may grow to at most `pages` pages (0: no limit), so a test can fill the
    // "disk". Call after Flush, while nothing is being written.
    void LimitPagesForTest(long pages);

private:
    const PreferenceValue* Find(std::string_view key, PreferenceType type) const;
    bool LoadReadOnly(PreferenceDatabase& database, const std::string& whyNotWritable);
    bool OpenElsewhere();
    void Put(std::string_view key, const PreferenceValue& value);
    void CommitHere();
    // Synchronous mode's back-off between tries of a failing commit, in frames.
    static constexpr int kFirstRetryFrames = 15;
    static constexpr int kLastRetryFrames = 1800;

    PreferenceMap values_;
    PreferenceBatch pending_;
    PreferenceValue scratch_;  // reused so a Set does not build a new value each time
    std::unique_ptr<PreferenceWriter> writer_;
    std::unique_ptr<PreferenceDatabase> database_;  // synchronous mode only
    std::function<void()> committed_;
    std::function<void()> beforeCommit_;            // synchronous mode's test hook
    bool synchronous_ = false;
    bool heldElsewhere_ = false;
    SaveLock lock_;
    PreferenceBatch held_;                          // synchronous mode: changes whose commit failed
    SaveTrouble syncTrouble_ = SaveTrouble::None;   // synchronous mode: why held_ waits
    int framesToRetry_ = 0;                         // synchronous mode: frames until the next try
    int retryFrames_ = 0;                           // synchronous mode: the back-off, in frames
    SaveTrouble openTrouble_ = SaveTrouble::None;   // why this run only reads the file
    std::filesystem::path file_;
};

}  // namespace pw
