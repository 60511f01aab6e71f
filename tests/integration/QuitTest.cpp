// Quitting the real program while its workers are still busy: a remote-settings fetch and an
// analytics post waiting on a slow server, and a remote-settings file that never opens (a FIFO).
// The run must end, cleanly and soon, every time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ScratchDir.h"

// Each test puts its input in a scratch config folder, starts the built program as a child process
// for a fixed number of frames, and judges it only by how it ends: within the time limit, and with
// exit status 0. RunProgram owns the child from spawn to reap, so no run outlives its test.
// SlowServer answers from a thread in the test process. It must exist before the settings are
// written, because they carry its port, and the settings must be written before the program
// starts.
extern char** environ;

namespace {

// Gives an empty path when the variable is unset or empty; SetUp turns that into a skip instead of
// a failure.
std::filesystem::path Program() {
    const char* dir = std::getenv("PW_TEST_BIN_DIR");
    return dir && *dir ? std::filesystem::path(dir) / "pelliwick" : std::filesystem::path();
}

// finished stays false both when the spawn failed and when the run was killed at its limit. status
// is the raw waitpid value, so it has to be read through WIFEXITED and WEXITSTATUS, and only after
// finished is true.
struct RunResult {
    bool finished = false;
    int status = -1;
};

// Runs the program and waits up to limitSeconds; a run still going then is killed.
RunResult RunProgram(std::vector<std::string> args, double limitSeconds) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which is a by-value copy that must not change
    // until the spawn is done. posix_spawn needs the closing null pointer to find the end of the
    // list.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult r;
    if (spawned != 0) return r;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child still runs, so the loop can watch the
        // clock between polls.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            r.finished = true;
            r.status = status;
            return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    // A killed child stays a zombie until it is waited for; this wait can block because SIGKILL
    // cannot be ignored.
    waitpid(pid, nullptr, 0);
    return r;
}

// Answers every request after a delay, so the program quits while its requests are open.
class SlowServer {
public:
    explicit SlowServer(double delaySeconds) {
        auto slow = [delaySeconds](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::duration<double>(delaySeconds));
            res.set_content("{}", "application/json");
        };
        server_.Get("/remote_config.json", slow);
        server_.Post("/collect", slow);
        // Binding before the thread starts means port_ is set when the constructor returns, so Url
        // can be used at once.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~SlowServer() {
        // stop makes listen_after_bind return; without it the join below would never end.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (Program().empty() || !std::filesystem::exists(Program())) GTEST_SKIP() << "pelliwick not built";
        // The folder has to exist first, since an ofstream creates the file but not its parent
        // folders.
        std::filesystem::create_directories(dir_.path() / "config");
    }
    void WriteSettings(const std::string& json) { std::ofstream(dir_.path() / "config" / "settings.json") << json; }
    RunResult RunHeadless(int frames, double limitSeconds) {
        return RunProgram({Program().string(), "--headless", "--frames", std::to_string(frames), "--data-dir",
                           (dir_.path() / "data").string(), "--config-dir", (dir_.path() / "config").string()},
                          limitSeconds);
    }
    pwtest::ScratchDir dir_;
};

TEST_F(QuitTest, QuitsCleanlyWhileAFetchAndAPostWaitOnTheServer) {
    SlowServer server(2.0);
    WriteSettings(R"({"remote_config": {"url": ")" + server.Url("/remote_config.json") +
                  R"("}, "analytics": {"collector_url": ")" + server.Url("/collect") + R"(", "batch_size": 1}})");
    const RunResult r = RunHeadless(600, 30);
    ASSERT_TRUE(r.finished) << "the run did not end";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
}

TEST_F(QuitTest, QuitsWhenTheRemoteSettingsFileIsAFifo) {
    // Opening a FIFO for reading blocks until someone opens it for writing, and nobody here does,
    // so a plain open of this file never returns.
    ASSERT_EQ(mkfifo((dir_.path() / "config" / "remote_config.json").c_str(), 0600), 0);
    const RunResult r = RunHeadless(600, 20);
    ASSERT_TRUE(r.finished) << "quitting waited for ever on the fetch";
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << "status " << r.status;
}

}  // namespace
