#pragma once
// Holds one cpp-httplib request to an overall deadline. The library's own time-outs apply to
// each read, so a server that trickles its answer a byte at a time would keep a request alive
// for good; this watches from a thread of its own and stops the client's request once the
// deadline passes, or as soon as `cancelled` says so (the owner is going away).
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace httplib {
class Client;
}

namespace pw {

class HttpDeadline {
public:
    HttpDeadline(httplib::Client& client, double seconds, std::function<bool()> cancelled = {});
    // Ends the watch; returns within one poll.
    ~HttpDeadline();
    HttpDeadline(const HttpDeadline&) = delete;
    HttpDeadline& operator=(const HttpDeadline&) = delete;

    // True once the request was stopped for running out of time or being cancelled.
    bool expired() const;

private:
    void Watch(double seconds);

    httplib::Client& client_;
    std::function<bool()> cancelled_;
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    bool done_ = false;
    bool expired_ = false;
    std::thread watcher_;
};

}  // namespace pw
