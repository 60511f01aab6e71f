// Kills a process that is writing preferences, at random moments, and checks that the file
// is always sound and holds exactly the state at the end of some frame the writer reached.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "WriterFrame.h"
#include "engine/Log.h"
#include "engine/store/PreferenceStore.h"
#include "support/ScratchDir.h"

// Runs the helper program pw_store_writer as a separate process on a scratch database, then opens
// that database here to judge what it left. The kill test repeats this on one file, so the stored
// frame and lastFrame carry over between rounds. The other two tests let the helper finish and
// read its exit status and its error output. Each test must reap the helper with waitpid before it
// looks at the files, so that nothing is still writing to them.
extern char** environ;

namespace pw {
namespace {

using namespace pw::test;

// Looks in the directory named by PW_TEST_BIN_DIR first, in its "tests" folder and then in itself,
// and last beside the running test program. An empty path means the helper was not found.
std::filesystem::path FindHelper() {
    std::vector<std::filesystem::path> places;
    if (const char* dir = std::getenv("PW_TEST_BIN_DIR"); dir && *dir) {
        places.push_back(std::filesystem::path(dir) / "tests");
        places.push_back(dir);
    }
    // With an error code, a missing link or file just moves the search on instead of throwing.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) places.push_back(self.parent_path());
    for (const auto& place : places) {
        auto candidate = place / "pw_store_writer";
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return {};
}

// Sanitizers slow the writer down, so such builds get fewer rounds and a longer time before each
// kill.
constexpr bool kSanitized =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#else
    false;
#endif

// The environment can set the number of rounds. Text that isn't a number reads as 0 and is raised
// to 1, so at least one round runs.
int Rounds() {
    if (const char* v = std::getenv("PW_STORE_KILL_ROUNDS"); v && *v) return std::max(1, std::atoi(v));
    return kSanitized ? 60 : 250;
}

// Starts args[0], which must be a path since PATH is not searched, and returns the process id or
// -1. The caller has to wait for the process. If errFile is given, the child's standard error goes
// there.
pid_t Spawn(const std::vector<std::string>& args, const std::filesystem::path& errFile = {}) {
    std::vector<char*> argv;
    // The pointers borrow the strings in args, and the list must end with a null pointer.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns an error number and may leave pid undefined on failure, so pid is set
    // back to -1.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Returns "ok" for a sound database and otherwise a text saying what went wrong. The open doesn't
// create files, so a missing one gives "cannot open". Write access lets SQLite roll back a journal
// that a killed writer left behind.
std::string IntegrityCheck(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else
            result = sqlite3_errmsg(db);
        // The column text belongs to the statement, so it had to be copied into result before
        // this.
        sqlite3_finalize(st);
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return result;
}

// Reads the struct as raw bytes, so the writer must share its layout. If the file can't be opened,
// both numbers stay 0.
WriterProgress ReadProgress(const std::filesystem::path& file) {
    WriterProgress progress{0, 0};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&progress), sizeof progress);
    return progress;
}

// Every key must come from the one frame the "frame" key names.
void ExpectWholeFrame(const PreferenceStore& store, int frame) {
    // A failed ASSERT leaves only this function, though the test is still marked as failed.
    for (int k = 0; k < kFrameInts; ++k) ASSERT_EQ(store.GetInt(FrameIntKey(k), -1), FrameInt(frame, k)) << k;
    ASSERT_EQ(store.GetFloat("f", -1.0f), FrameFloat(frame));
    ASSERT_EQ(store.GetString("s"), FrameText(frame));
    // Not every frame has this key, so the check also catches one left over from an earlier frame.
    ASSERT_EQ(store.HasKey("odd"), FrameHasOdd(frame));
    if (FrameHasOdd(frame)) {
        ASSERT_EQ(store.GetInt("odd"), frame);
    }
}

// Frame 0 means nothing was committed, so a key found here would be part of a half-written frame.
void ExpectEmpty(const PreferenceStore& store) {
    ASSERT_FALSE(store.HasKey("k0"));
    ASSERT_FALSE(store.HasKey("s"));
    ASSERT_FALSE(store.HasKey("f"));
}

TEST(PreferenceStoreKillTest, KilledWriterLeavesASoundFileHoldingOneWholeFrame) {
    auto helper = FindHelper();
    if (helper.empty()) GTEST_SKIP() << "pw_store_writer not found (set PW_TEST_BIN_DIR to the build directory)";
    pwtest::ScratchDir dir;
    auto db = dir / "prefs.db";
    auto progressFile = dir / "progress";
    // Zeros make a writer killed before its first report read as having started and flushed
    // nothing.
    std::ofstream(progressFile, std::ios::binary) << std::string(sizeof(WriterProgress), '\0');

    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(12345);
    const int maxDelayUs = kSanitized ? 80000 : 25000;
    std::uniform_int_distribution<int> delay(0, maxDelayUs);
    int warnings = 0;
    // Counts whatever is logged above Info while the store is reopened in this process.
    int id = Log::AddListener([&](LogLevel level, std::string_view) { warnings += level != LogLevel::Info; });
    int lastFrame = 0, roundsThatAdvanced = 0;
    const int rounds = Rounds();

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = Spawn({helper.string(), db.string(), progressFile.string()});
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        // SIGKILL only starts the end of the process. Once waitpid returns, it is gone and its
        // file locks are released.
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;

        WriterProgress progress = ReadProgress(progressFile);
        // An early kill can come before the database exists, and then there is nothing to check
        // yet.
        if (std::filesystem::exists(db)) {
            ASSERT_EQ(IntegrityCheck(db), "ok");
        }

        PreferenceStore store;
        ASSERT_TRUE(store.Open(db));
        int frame = store.GetInt("frame", 0);
        if (frame == 0) {
            ExpectEmpty(store);
        } else {
            ExpectWholeFrame(store, frame);
        }
        // These three checks bound the frame. With lastFrame 8, durable 10 and started 12, the
        // file may hold 10, 11 or 12: 9 would lose flushed work and 13 was never begun.
        ASSERT_GE(frame, lastFrame) << "a committed frame was lost";
        ASSERT_GE(frame, progress.durable) << "a flushed frame was lost";
        // The larger value is taken because a writer killed early may have reported less than the
        // file already held.
        ASSERT_LE(frame, std::max<std::int64_t>(progress.started, lastFrame)) << "a frame never written";
        roundsThatAdvanced += frame > lastFrame;
        lastFrame = frame;
        // Closed before the next round, so that the next writer has the database to itself.
        store.Close();
    }
    Log::RemoveListener(id);
    EXPECT_EQ(warnings, 0) << "reopening after a kill must never find the file damaged";
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos);
    // The test means nothing if the writer never got anything on disk.
    EXPECT_GT(roundsThatAdvanced, rounds / 4) << "frames reached: " << lastFrame;
    // Shows how much the run really covered, since that varies with the speed of the machine.
    std::printf("[store kill test] %d kills, %d frames committed, %d kills landed after progress\n", rounds,
                lastFrame, roundsThatAdvanced);
}

TEST(PreferenceStoreKillTest, AFailingDiskIsReportedOnceAndPlayGoesOn) {
    auto helper = FindHelper();
    if (helper.empty()) GTEST_SKIP() << "pw_store_writer not found (set PW_TEST_BIN_DIR to the build directory)";
    pwtest::ScratchDir dir;
    auto db = dir / "prefs.db";
    auto errFile = dir / "stderr.txt";
    pid_t pid = Spawn({helper.string(), "--disk-full", db.string()}, errFile);
    ASSERT_GT(pid, 0);
    int status = 0;
    // The helper ends by itself here, and waiting for it makes sure its error output is complete
    // before it is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    std::ifstream in(errFile);
    std::string err(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store lost in-memory values after a write failure\n" << err;

    int errors = 0;
    // Moving one past each match lets the search find the next. Exactly one error line is allowed,
    // however many writes failed.
    for (std::size_t at = 0; (at = err.find("[error] [store]", at)) != std::string::npos; ++at) ++errors;
    EXPECT_EQ(errors, 1) << err;

    ASSERT_EQ(IntegrityCheck(db), "ok");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(db));
    // The value stored before the failure must be on disk, and the one that didn't fit must be
    // wholly absent.
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_FALSE(store.HasKey("big"));
}

// A data folder that cannot be written still shows the saved progress, with one warning.
TEST(PreferenceStoreReadOnlyTest, AReadOnlyFolderShowsTheProgressAndWarnsOnceItWillNotBeSaved) {
    const std::filesystem::path helper = FindHelper();
    ASSERT_FALSE(helper.empty()) << "pw_store_writer not built";
    pwtest::ScratchDir dir;
    const std::filesystem::path folder = dir / "data", db = folder / "prefs.db";
    {
        // The block ends this store's life before the permissions change, so the helper meets a
        // finished file that nothing else holds open.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(db));
        store.SetInt("Level", 7);
    }
    namespace fs = std::filesystem;
    // Execute permission is still needed to reach files in the folder. Without write permission,
    // SQLite can't create a journal beside the database.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const fs::path errFile = dir / "err.txt";
    pid_t pid = Spawn({helper.string(), "--read-only", db.string()}, errFile);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Given back before the assertions, which may leave the test early, so that the scratch folder
    // can still be deleted.
    fs::permissions(folder, fs::perms::owner_all);
    std::ifstream in(errFile);
    const std::string err(std::istreambuf_iterator<char>(in), {});
    ASSERT_TRUE(WIFEXITED(status)) << err;
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    int warnings = 0;
    // Counts [store] lines of any level, so a second message of another kind would fail the test
    // too.
    for (std::size_t at = 0; (at = err.find("[store]", at)) != std::string::npos; ++at) ++warnings;
    EXPECT_EQ(warnings, 1) << err;
    EXPECT_NE(err.find("will not be saved"), std::string::npos) << err;
}

}  // namespace
}  // namespace pw
