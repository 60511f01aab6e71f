#pragma once
// Fetches the remote-settings document on a worker thread, from an HTTP address or else from
// a local file, and hands the result to the frame loop (on a simulated clock, after the
// simulated latency). Only a regular file is read, and the owner waits a bounded time for
// unfinished fetches when it goes: a fetch still running then ends on its own, unheard.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace pw {

class MainThreadQueue;

class RemoteConfigFetcher {
public:
    struct Result {
        bool ok = false;
        std::string body;
        std::string error;  // why it failed, for the log
        bool missing = false;  // the file is not there: a normal case (no remote settings given)
    };

    explicit RemoteConfigFetcher(MainThreadQueue& queue, double timeoutSeconds = 5.0, double latencySeconds = 0.3);
    ~RemoteConfigFetcher();
    RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
    RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

    // url empty: read file. done runs on the frame loop (never after this object is gone).
    void Fetch(std::string url, std::filesystem::path file, std::function<void(Result)> done);

    static Result ReadFile(const std::filesystem::path& file);
    static Result Get(const std::string& url, double timeoutSeconds);

    // A remote settings document is a few KB; an answer or file above this is refused.
    static constexpr std::size_t kMaxAnswerBytes = 1u << 20;
    // How long going away waits for fetches still running.
    static constexpr double kStopWaitSeconds = 1.0;

private:
    // How many workers still run; shared with them, so it lives as long as the last one.
    struct Workers {
        std::mutex mutex;
        std::condition_variable idle;
        int running = 0;
    };

    MainThreadQueue& queue_;
    double timeoutSeconds_;
    double latencySeconds_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<Workers> workers_ = std::make_shared<Workers>();
};

}  // namespace pw
