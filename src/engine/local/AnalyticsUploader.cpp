/*
 * Shares a queue between the callers and one worker thread, guarded by mutex_. Enqueue and Flush
 * change the state and wake the worker; Run moves a batch out of the queue and releases the lock
 * while Send posts it, so callers do not wait for the network. The destructor sets the quit time,
 * then the stop flag, and joins the worker.
 */
#include "engine/local/AnalyticsUploader.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

#include "engine/Log.h"
#include "engine/local/HttpDeadline.h"

namespace pw {

AnalyticsUploader::AnalyticsUploader(HttpAddress address, Options options)
    : address_(std::move(address)), options_(options) {
    // Started in the body, when the other members are already constructed, because Run uses them
    // straight away.
    worker_ = std::thread([this] { Run(); });
}

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsUploader::~AnalyticsUploader() {
    // Set before stop_, so a worker that sees the stop also finds the time limit. It is atomic
    // because QuitTimeUp reads it without the mutex.
    quitBy_ = SteadySeconds() + std::max(0.0, options_.quitSeconds);
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void AnalyticsUploader::Enqueue(std::string eventJson) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(eventJson));
        if (waiting_.size() < options_.batchSize) return;
    }
    wake_.notify_all();
}

void AnalyticsUploader::Flush() {
    {
        std::lock_guard lock(mutex_);
        flushNow_ = true;
    }
    wake_.notify_all();
}

size_t AnalyticsUploader::delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

void AnalyticsUploader::Run() {
    using Seconds = std::chrono::duration<double>;
    std::unique_lock lock(mutex_);
    while (true) {
        // A timeout goes on as well, so a part-filled batch is still sent. With the defaults, 45
        // waiting events go out as 20, 20 and, after the timeout, 5.
        wake_.wait_for(lock, Seconds(options_.flushSeconds),
                       [this] { return stop_ || flushNow_ || waiting_.size() >= options_.batchSize; });
        flushNow_ = false;
        if (waiting_.empty()) {
            if (stop_) return;
            continue;
        }
        // On shutdown everything left goes in one last post, so quitting waits for at most two.
        const size_t n = stop_ ? waiting_.size() : std::min(waiting_.size(), options_.batchSize);
        // The strings are moved into a batch of the worker's own, so the queue can grow during a
        // post and each retry sends the same events.
        std::vector<std::string> batch(std::make_move_iterator(waiting_.begin()),
                                       std::make_move_iterator(waiting_.begin() + long(n)));
        waiting_.erase(waiting_.begin(), waiting_.begin() + long(n));

        double retry = options_.firstRetrySeconds;
        bool sent = false;
        for (int attempt = 1; attempt <= options_.attempts; ++attempt) {
            lock.unlock();
            sent = Send(batch);
            lock.lock();
            // On shutdown, one attempt per batch is all the exit can afford to wait for.
            if (sent || stop_ || attempt == options_.attempts) break;
            // With the defaults the waits between the four attempts are 0.5, 1 and 2 seconds. A
            // stop cuts the wait short, and the attempt after it is the last.
            wake_.wait_for(lock, Seconds(retry), [this] { return stop_; });
            retry *= 2;
        }
        if (sent) delivered_ += batch.size();
        else Log::Warning("[analytics] Could not post " + std::to_string(batch.size()) + " events to " +
                          address_.origin + "; they stay in analytics.jsonl only. Check analytics.collector_url.");
        // Emptying the queue makes the next pass return instead of trying a failing collector
        // again during shutdown.
        if (stop_ && !sent) waiting_.clear();
    }
}

bool AnalyticsUploader::QuitTimeUp() const {
    const double by = quitBy_;
    // Zero means that nobody is quitting yet.
    return by > 0 && SteadySeconds() >= by;
}

bool AnalyticsUploader::Send(const std::vector<std::string>& batch) {
    std::string body = "{\"events\":[";
    for (size_t i = 0; i < batch.size(); ++i) {
        if (i) body += ',';
        body += batch[i];
    }
    body += "]}";
    httplib::Client client(address_.origin);
    if (!client.is_valid()) return false;
    // Split into whole seconds and microseconds: 2.5 becomes 2 and 500000.
    const auto sec = static_cast<time_t>(options_.timeoutSeconds);
    const auto usec = static_cast<time_t>((options_.timeoutSeconds - double(sec)) * 1e6);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    // The timeouts above limit single socket waits, so a slow trickle of data could outlast them;
    // this takes the limit for the whole post and the quit check. It is declared after client, so
    // it is destroyed before it.
    HttpDeadline deadline(client, options_.timeoutSeconds, [this] { return QuitTimeUp(); });
    auto res = client.Post(address_.path, body, "application/json");
    return res && res->status >= 200 && res->status < 300;
}

}  // namespace pw
