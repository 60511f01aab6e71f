#pragma once
// Fetches the remote-settings document on a worker thread, from an HTTP address or else from
// a local file, and hands the result to the frame loop (on a simulated clock, after the
// simulated latency).
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pw {

class MainThreadQueue;

class RemoteConfigFetcher {
public:
    struct Result {
        bool ok = false;
        std::string body;
        std::string error;  // why it failed, for the log
    };

    explicit RemoteConfigFetcher(MainThreadQueue& queue, double timeoutSeconds = 5.0, double latencySeconds = 0.3);
    ~RemoteConfigFetcher();
    RemoteConfigFetcher(const RemoteConfigFetcher&) = delete;
    RemoteConfigFetcher& operator=(const RemoteConfigFetcher&) = delete;

    // url empty: read file. done runs on the frame loop (never after this object is gone).
    void Fetch(std::string url, std::filesystem::path file, std::function<void(Result)> done);

    static Result ReadFile(const std::filesystem::path& file);
    static Result Get(const std::string& url, double timeoutSeconds);

private:
    MainThreadQueue& queue_;
    double timeoutSeconds_;
    double latencySeconds_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

}  // namespace pw
