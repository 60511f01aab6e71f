#pragma once
// Posts analytics events in batches to a collector address from its own worker thread, with
// retry and back-off, so the frame loop never waits on the network. Events that cannot be
// delivered after the last retry are dropped with one warning per batch. Every post has an
// overall deadline, and quitting waits at most quitSeconds for the last one, whatever the
// collector does.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/local/HttpAddress.h"

namespace pw {

class AnalyticsUploader {
public:
    struct Options {
        size_t batchSize = 20;
        double flushSeconds = 2.0;
        int attempts = 4;
        double firstRetrySeconds = 0.5;  // doubles after each failed attempt
        double timeoutSeconds = 5.0;  // for a whole post, however slowly the collector answers
        double quitSeconds = 1.0;     // how long going away waits for a post in progress
    };

    AnalyticsUploader(HttpAddress address, Options options);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // A JSON object text; sent inside {"events": [ ... ]}.
    void Enqueue(std::string eventJson);
    // Wakes the worker to send what is waiting now (tests; pause and quit).
    void Flush();
    // Events delivered so far (tests).
    size_t delivered() const;

private:
    void Run();
    bool Send(const std::vector<std::string>& batch);
    bool QuitTimeUp() const;

    HttpAddress address_;
    Options options_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> waiting_;
    bool stop_ = false;
    bool flushNow_ = false;
    size_t delivered_ = 0;
    std::atomic<double> quitBy_{0};  // steady-clock seconds; 0 until going away
    std::thread worker_;
};

}  // namespace pw
