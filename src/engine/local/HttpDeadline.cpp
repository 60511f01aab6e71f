#include "engine/local/HttpDeadline.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace pw {

namespace {
// How often the watch looks at the clock and the owner's cancel flag.
constexpr auto kPoll = std::chrono::milliseconds(20);
}  // namespace

HttpDeadline::HttpDeadline(httplib::Client& client, double seconds, std::function<bool()> cancelled)
    : client_(client), cancelled_(std::move(cancelled)) {
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 5.0;
    watcher_ = std::thread([this, seconds] { Watch(seconds); });
}

HttpDeadline::~HttpDeadline() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    finished_.notify_all();
    watcher_.join();
}

bool HttpDeadline::expired() const {
    std::lock_guard lock(mutex_);
    return expired_;
}

void HttpDeadline::Watch(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_lock lock(mutex_);
    while (!done_) {
        if (!expired_ && (std::chrono::steady_clock::now() >= deadline || (cancelled_ && cancelled_())))
            expired_ = true;
        // Stopped again on every poll until the request returns: a stop that lands while the
        // client is still connecting finds no socket to shut, and the next one will.
        if (expired_) client_.stop();
        finished_.wait_for(lock, kPoll, [this] { return done_; });
    }
}

}  // namespace pw
