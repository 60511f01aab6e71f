/*
 * Checks that preferences kept in memory reach an SQLite file and come back, and that the store
 * copes with damaged files, unusable folders, a full disk and a second copy of the game. Most
 * tests open a store on a file in a scratch folder, change keys, then end a frame, flush or close.
 * The outcome is read through the store's getters, which must show changes at once, or through
 * RawValue, whose separate connection sees only what has been committed. Hooks that run around a
 * commit let tests count transactions or hold the writer thread still, and LogCapture collects the
 * warnings and errors a scenario should produce.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/store/PreferenceDatabase.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/PreferenceWriter.h"
#include "support/ScratchDir.h"

namespace pw {
namespace {

// Collects log lines while alive.
class LogCapture {
public:
    // The listener captures this, so the object must stay where it was built. The mutex is there
    // because a store's writer thread may log while the test thread reads.
    LogCapture() {
        id_ = Log::AddListener([this](LogLevel level, std::string_view text) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, std::string(text));
        });
    }
    // The listener goes before the members are destroyed, so a late log line can't reach a dead
    // mutex or vector.
    ~LogCapture() { Log::RemoveListener(id_); }
    // Returns copies in the order logged, so the caller can inspect them without holding the lock.
    std::vector<std::string> At(LogLevel level) {
        std::lock_guard lock(mutex_);
        std::vector<std::string> out;
        for (auto& [l, text] : lines_)
            if (l == level) out.push_back(text);
        return out;
    }

private:
    int id_ = 0;
    std::mutex mutex_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

// Reads one key straight from the file, as another program would see it.
std::string RawValue(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    // This result also stands for a file that won't open or a query that won't prepare: with a
    // null statement the step yields no row.
    std::string out = "<absent>";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // An integer row is read through ivalue and a text row through svalue. SQLite converts the
        // integer to text on reading, so a stored 150 comes back as "150".
        sqlite3_prepare_v2(db, "SELECT coalesce(ivalue, svalue) FROM prefs WHERE key = ?1", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // The text belongs to the statement, so it must be copied into out before the finalize
        // below.
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a handle even when opening fails, so the close stands outside the
    // success branch. Closing a null handle does nothing.
    sqlite3_close(db);
    return out;
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    void TearDown() override { Log::SetEcho(true); }
    // Must be declared before file, whose initializer uses it.
    pwtest::ScratchDir dir;
    std::filesystem::path file = dir / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesSurviveCloseAndReopen) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Level", 4);
        // The smallest 32-bit int, written as a subtraction because 2147483648 by itself doesn't
        // fit in an int.
        store.SetInt("negative", -2147483647 - 1);
        store.SetString("player_name", "Ana \xC3\xB1 \xE2\x9D\x84");
        store.SetString("empty", "");
        store.SetFloat("volume", 0.3f);
        store.SetInt("gone", 1);
        store.EndFrame();
        // The delete and the second Level belong to a later frame than the first values and are
        // never followed by EndFrame, so Close has to write them itself, after the earlier frame.
        store.DeleteKey("gone");
        store.SetInt("Level", 5);
        store.Close();
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Level"), 5);
    EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store.GetString("player_name"), "Ana \xC3\xB1 \xE2\x9D\x84");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, not an absence, so the default must not replace it.
    EXPECT_EQ(store.GetString("empty", "def"), "");
    // Compared without tolerance: the stored form has to give back exactly the same float.
    EXPECT_EQ(store.GetFloat("volume"), 0.3f);
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(PreferenceStoreTest, ReadsSeeWritesAtOnceAndWrongTypeGivesDefault) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("SOUND", 1), 1);
    store.SetInt("SOUND", 0);
    store.SetString("SETTING_LANG", "ja");
    store.SetFloat("speed", 2.5f);
    EXPECT_EQ(store.GetInt("SOUND", 1), 0);
    EXPECT_EQ(store.GetString("SETTING_LANG"), "ja");
    EXPECT_EQ(store.GetFloat("speed"), 2.5f);

    // No conversion between types takes place: the int 0 is neither the text "0" nor the float
    // 0.0, so the caller gets its own default.
    EXPECT_EQ(store.GetString("SOUND", "def"), "def");
    EXPECT_EQ(store.GetInt("SETTING_LANG", 9), 9);
    EXPECT_EQ(store.GetFloat("SOUND", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt("speed", 3), 3);
    // Changing a key's type replaces it.
    store.SetString("SOUND", "loud");
    EXPECT_EQ(store.GetInt("SOUND", 7), 7);
    EXPECT_EQ(store.GetString("SOUND"), "loud");
}

TEST_F(PreferenceStoreTest, DeleteAllThenWritesInTheSameFrameKeepsOnlyTheNewKeys) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        // Puts a and b on disk first, so that the DeleteAll has to remove saved rows and not just
        // entries in memory.
        store.Flush();
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        // Set after the wipe but in the same frame. If the wipe were applied last, this key would
        // be lost as well.
        store.SetInt("c", 3);
        store.Close();
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c"), 3);
}

TEST_F(PreferenceStoreTest, KeysAreBoundNotSpliced) {
    // Pasted into quoted SQL text, the quote would end the literal and the rest would run as a
    // statement that drops the table. Reading "plain" after reopening shows that the table
    // survived.
    const std::string nasty = "x'); DROP TABLE prefs; --";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetString(nasty, nasty);
        store.SetInt("plain", 1);
        store.Close();
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString(nasty), nasty);
    EXPECT_EQ(store.GetInt("plain"), 1);
}

TEST_F(PreferenceStoreTest, FlushPutsValuesOnDiskWithoutClosing) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("coins", 150);
    store.Flush();
    EXPECT_EQ(RawValue(file, "coins"), "150");
}

// Damaged files of several kinds are moved aside, with a warning, and a fresh store starts.
TEST_F(PreferenceStoreTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Builds a file that passes a check of the magic string but not of the header fields: 15
    // characters and a zero make the 16-byte magic, 84 filler bytes complete the 100-byte header,
    // and 4000 more follow. The zero is pushed separately because a string built from a literal
    // stops at the first one.
    std::string truncatedHeader = "SQLite format 3";
    truncatedHeader.push_back('\0');
    truncatedHeader += std::string(84, '\x7f') + std::string(4000, 'z');
    const std::vector<Case> cases = {
        {"garbage", std::string(5000, '\xAB')},
        {"text", "{\"coinCollected\": 10}\n"},
        {"bad header", truncatedHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pwtest::ScratchDir caseDir;
        auto db = caseDir / "prefs.db";
        std::ofstream(db, std::ios::binary) << c.bytes;
        // A leftover journal beside the damaged file. It must not be taken for the journal of the
        // fresh database.
        std::ofstream(caseDir / "prefs.db-wal", std::ios::binary) << "not a wal";
        // Declared before the store, so it hears the store from Open through destruction.
        LogCapture log;

        PreferenceStore store;
        ASSERT_TRUE(store.Open(db));
        EXPECT_FALSE(store.HasKey("coinCollected"));
        store.SetInt("Level", 2);
        store.Flush();
        EXPECT_EQ(RawValue(db, "Level"), "2");

        auto warnings = log.At(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("[store]"), std::string::npos);
        EXPECT_NE(warnings[0].find(db.string()), std::string::npos);
        std::filesystem::path moved;
        for (auto& entry : std::filesystem::directory_iterator(caseDir.path())) {
            std::string name = entry.path().filename().string();
            // The journal may have been moved under a similar name, so names ending in -wal are
            // skipped to find the main file.
            if (name.find(".broken-") != std::string::npos && !name.ends_with("-wal")) moved = entry.path();
        }
        ASSERT_FALSE(moved.empty());
        EXPECT_NE(warnings[0].find(moved.string()), std::string::npos) << warnings[0];
        std::ifstream in(moved, std::ios::binary);
        // The damaged bytes must be kept unchanged, so whatever they hold can still be recovered
        // by hand.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.bytes);
    }
}

TEST_F(PreferenceStoreTest, MovingAsideTakesTheCompanionFilesAlong) {
    // Each file holds its own suffix as content (the main file is empty), so the loop below can
    // tell that every companion landed beside the right name.
    for (const char* suffix : {"", "-wal", "-shm"}) std::ofstream(file.string() + suffix) << suffix;
    std::ofstream(dir / "prefs.db.broken-taken") << "x";
    auto moved = PreferenceDatabase::MoveAside(file);
    ASSERT_FALSE(moved.empty());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix;
        std::ifstream in(moved.string() + suffix);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), suffix);
    }
    // A second damaged file in the same second gets its own name.
    std::ofstream(file) << "again";
    auto second = PreferenceDatabase::MoveAside(file);
    EXPECT_NE(second, moved);
    EXPECT_TRUE(std::filesystem::exists(second));
}

TEST_F(PreferenceStoreTest, ASoundFileOfAnotherShapeIsMovedAsideToo) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        // A valid SQLite database whose prefs table lacks the key and value columns, so the
        // mismatch shows only when the table is used, not when the file is opened.
        sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    LogCapture log;
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Level", 1);
    store.Flush();
    EXPECT_EQ(RawValue(file, "Level"), "1");
    EXPECT_EQ(log.At(LogLevel::Warning).size(), 1u);
}

TEST_F(PreferenceStoreTest, AnUnusableLocationLeavesAWorkingInMemoryStore) {
    LogCapture log;
    PreferenceStore store;
    // A plain file stands where the store's folder should be.
    std::ofstream(dir / "plainfile") << "x";
    EXPECT_FALSE(store.Open(dir / "plainfile" / "prefs.db"));
    store.SetInt("Level", 3);
    store.EndFrame();
    store.Flush();
    EXPECT_EQ(store.GetInt("Level"), 3);
    // One error for the failed Open; the later EndFrame and Flush must not add more.
    ASSERT_EQ(log.At(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.At(LogLevel::Error)[0].find("[store]"), std::string::npos);
}

// The frame loop never waits for the disk: while the writer is held inside a transaction,
// frames keep handing over changes and reads stay current.
TEST_F(PreferenceStoreTest, EndFrameReturnsWhileTheWriterIsStuckInACommit) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    int commits = 0;
    // Runs on the writer thread. The first call reports that it has entered and then sleeps until
    // release is set; later calls find release already true and pass straight through.
    store.SetWriterHookForTest([&] {
        std::unique_lock lock(m);
        ++commits;
        entered = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
    });

    store.SetInt("frame", 1);
    store.EndFrame();
    {
        // Without this wait, frame 1 might still be queued and merge with later frames, and the
        // loop would not be running against a blocked writer.
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return entered; });
    }
    // The writer is now blocked mid-commit. None of this may wait for it.
    for (int frame = 2; frame <= 100; ++frame) {
        store.SetInt("frame", frame);
        store.SetString("name", "n" + std::to_string(frame));
        store.EndFrame();
        EXPECT_EQ(store.GetInt("frame"), frame);
    }
    // Even frame 1 is invisible here, because its transaction has not been committed.
    EXPECT_EQ(RawValue(file, "frame"), "<absent>");
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    // Leaves nothing to commit by the end of the test. The store is destroyed after the mutex and
    // condition variable that its hook uses, so no commit may happen that late.
    store.Flush();
    EXPECT_EQ(RawValue(file, "frame"), "100");
    EXPECT_EQ(RawValue(file, "name"), "n100");
    // The frames that piled up went in together, not one transaction each.
    std::lock_guard lock(m);
    // One commit was held and one takes the 99 merged frames; the limit leaves room for one more.
    EXPECT_LE(commits, 3);
}

// A writer that falls behind holds the latest value of each key, not every frame since it fell
// behind; what it then writes is still the state at the end of the last frame.
TEST_F(PreferenceStoreTest, FramesWaitingForAStuckWriterAreMergedPerKey) {
    auto database = std::make_unique<PreferenceDatabase>();
    PreferenceMap loaded;
    std::string reason;
    ASSERT_EQ(database->Open(file, loaded, reason), PreferenceDatabase::OpenStatus::Opened) << reason;
    std::mutex m;
    std::condition_variable cv;
    bool entered = false, release = false;
    {
        // The inner scope destroys the writer, and the database it now owns, before the file is
        // read. The mutex and condition variable sit outside it so that they outlive the writer's
        // thread.
        PreferenceWriter writer(std::move(database));
        writer.SetBeforeCommit([&] {
            std::unique_lock lock(m);
            entered = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        });
        PreferenceBatch batch;
        PreferenceValue value;
        value.type = PreferenceType::Int;
        batch.Set("first", value);
        writer.Submit(batch);
        {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return entered; });
        }
        constexpr int kKeys = 10;
        for (int frame = 1; frame <= 5000; ++frame) {
            for (int k = 0; k < kKeys; ++k) {
                // Frame and key can both be read from the number: frame 5000 with k 9 gives
                // 500009.
                value.i = frame * 100 + k;
                batch.Set("k" + std::to_string(k), value);
                batch.Set("k" + std::to_string(k), value);  // the same key twice in one frame
            }
            // Comes after this frame's sets, so it discards them too; the keys return with frame
            // 2501.
            if (frame == 2500) batch.DeleteAll();
            if (frame % 7 == 0) batch.Delete("k0");
            writer.Submit(batch);
        }
        // Ten distinct keys need at most ten entries, with room for one more, where unmerged
        // frames would have queued 100,000 sets. This is measured while the writer is still held,
        // since afterwards the queue drains.
        EXPECT_LE(writer.WaitingChanges(), size_t(kKeys + 1));
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        writer.WaitUntilWritten();
    }
    EXPECT_EQ(RawValue(file, "first"), "<absent>");  // wiped by the DeleteAll of frame 2500
    EXPECT_EQ(RawValue(file, "k1"), "500001");
    EXPECT_EQ(RawValue(file, "k9"), "500009");
    EXPECT_EQ(RawValue(file, "k0"), "500000");  // frame 5000 is no multiple of 7: set, not deleted
}

TEST_F(PreferenceStoreTest, UnchangedValuesAndEmptyFramesCommitNothing) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("a", 1);
    store.Flush();
    // Atomic because the hook counts on the writer thread while the test reads here. It is
    // installed after the Flush, so the commit of the first value is not counted.
    std::atomic<int> commits{0};
    store.SetWriterHookForTest([&] { ++commits; });
    for (int i = 0; i < 50; ++i) {
        store.SetInt("a", 1);
        store.DeleteKey("never-set");
        store.EndFrame();
    }
    store.Flush();
    EXPECT_EQ(commits.load(), 0);
}

TEST_F(PreferenceStoreTest, SynchronousStoreCommitsEachChangedFrameOnTheCallingThread) {
    {
        PreferenceStore store;
        store.SetSynchronous(true);
        // A plain int is enough, since a synchronous store commits on this thread.
        int committed = 0;
        store.SetCommittedHook([&] { ++committed; });
        ASSERT_TRUE(store.Open(file));
        store.SetInt("launches", 1);
        store.EndFrame();
        EXPECT_EQ(RawValue(file, "launches"), "1");  // on disk when EndFrame returns
        EXPECT_EQ(committed, 1);
        store.EndFrame();                             // nothing changed: no commit
        store.SetInt("launches", 1);
        store.EndFrame();
        EXPECT_EQ(committed, 1);
        // Set and deleted within one frame, so only the deletion counts. Close commits it together
        // with name, which raises the count from 1 to 2 and no further.
        store.SetInt("launches", 2);
        store.DeleteKey("launches");
        store.SetString("name", "Ana");
        store.Close();
        EXPECT_EQ(committed, 2);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("launches"));
    EXPECT_EQ(store.GetString("name"), "Ana");
}

TEST_F(PreferenceStoreTest, CheckpointEmptiesTheJournalOfASynchronousStore) {
    PreferenceStore store;
    store.SetSynchronous(true);
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 20; ++i) {
        store.SetInt("launches", i);
        store.EndFrame();
    }
    store.SetString("name", "Ana");  // pending: the checkpoint writes it first
    const std::filesystem::path journal = file.string() + "-wal";
    // Makes sure there is something to empty, or the check after the checkpoint would prove
    // nothing.
    ASSERT_GT(std::filesystem::file_size(journal), 0u);
    store.Checkpoint();
    // The file itself must shrink to zero. An ordinary SQLite checkpoint copies the pages back but
    // leaves the journal at its old size.
    EXPECT_EQ(std::filesystem::file_size(journal), 0u);
    EXPECT_EQ(RawValue(file, "name"), "Ana");
    EXPECT_EQ(RawValue(file, "launches"), "19");
}

TEST_F(PreferenceStoreTest, RegisteredInstanceIsClearedWhenTheStoreGoes) {
    {
        PreferenceStore store;
        PreferenceStore::SetCurrent(&store);
        EXPECT_EQ(PreferenceStore::Current(), &store);
    }
    // The store's destructor has to withdraw its own registration, or Current would return a
    // dangling pointer.
    EXPECT_EQ(PreferenceStore::Current(), nullptr);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// A full disk for a while: the commit fails, the player's later progress waits in memory, and
// once there is room again the store saves it by itself, on the writer thread or the frame's.
TEST_F(PreferenceStoreTest, ACommitThatFailsOnceIsTriedAgainUntilItWorks) {
    for (bool synchronous : {false, true}) {
        SCOPED_TRACE(synchronous ? "synchronous" : "writer thread");
        // Both passes share one scratch folder, so each gets its own file and starts without saved
        // values.
        const auto dbFile = dir / (synchronous ? "sync.db" : "thread.db");
        LogCapture log;
        PreferenceStore store;
        store.SetSynchronous(synchronous);
        ASSERT_TRUE(store.Open(dbFile));
        store.SetInt("Level", 6);
        store.Flush();
        store.LimitPagesForTest(1);  // no room to grow: the next commit runs out of space
        store.SetString("big", std::string(200 * 1024, 'x'));
        // Waits in the same batch as big, so when that fails for lack of space this must be rolled
        // back with it: the file still says 6 below.
        store.SetInt("Level", 7);
        store.Flush();
        EXPECT_EQ(store.trouble(), SaveTrouble::DiskFull);
        store.SetInt("Level", 44);
        store.EndFrame();
        EXPECT_EQ(RawValue(dbFile, "Level"), "6");

        store.LimitPagesForTest(0);  // room again
        // Sets nothing, so the retry must come from the store itself: a synchronous store gets its
        // chance in EndFrame, the writer thread during the sleep. 2000 rounds of 2 ms allow at
        // least 4 seconds before giving up.
        for (int frame = 0; frame < 2000 && store.trouble() != SaveTrouble::None; ++frame) {
            store.EndFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(store.trouble(), SaveTrouble::None);
        EXPECT_EQ(RawValue(dbFile, "Level"), "44") << "the latest value was saved once the disk had room";
        EXPECT_EQ(RawValue(dbFile, "big").size(), 200u * 1024);
        const auto errors = log.At(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << "one error line for the whole episode";
        EXPECT_NE(errors[0].find("the disk is full"), std::string::npos) << errors[0];
        store.Close();
    }
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// Two copies of the game on one data folder: the first holds the save; the second shows the
// progress saved there, says so once, and saves nothing over it.
TEST_F(PreferenceStoreTest, ASecondWriterOnOneSaveOnlyReadsIt) {
    LogCapture log;
    PreferenceStore first;
    ASSERT_TRUE(first.Open(file));
    first.SetInt("coins", 100);
    first.Flush();

    PreferenceStore second;
    // Returns false although the saved values are loaded, so a false result doesn't mean that the
    // store is empty.
    EXPECT_FALSE(second.Open(file));
    EXPECT_EQ(second.trouble(), SaveTrouble::OpenElsewhere);
    EXPECT_EQ(second.GetInt("coins"), 100) << "the saved progress is shown";
    second.SetInt("coins", 22532);
    second.Flush();
    // A value different from both 100 and 22532, so the file shows whose write came last.
    first.SetInt("coins", 150);
    first.Flush();
    EXPECT_EQ(RawValue(file, "coins"), "150");
    // Close normally writes pending changes; in a store that only reads, it must drop them.
    second.Close();
    EXPECT_EQ(RawValue(file, "coins"), "150") << "the second copy wrote nothing over the first";
    const auto warnings = log.At(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Another copy of the game is using the save"), std::string::npos);

    // Once the first copy is gone the save is free again.
    first.Close();
    PreferenceStore third;
    EXPECT_TRUE(third.Open(file));
    EXPECT_EQ(third.trouble(), SaveTrouble::None);
    EXPECT_EQ(third.GetInt("coins"), 150);
}

}  // namespace
}  // namespace pw
