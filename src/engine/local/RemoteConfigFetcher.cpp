/*
 * Runs one detached worker per request, which reads the file or asks the server and leaves its
 * answer in a Result shared with a callback queued for the frame loop. A future guards the
 * handover: the worker fills the Result before setting the promise, and the callback reads it only
 * once the future is ready. The worker count sits in a separately shared block, so workers never
 * need the fetcher itself.
 */
#include "engine/local/RemoteConfigFetcher.h"

#include <httplib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <future>
#include <thread>

#include "engine/FileText.h"
#include "engine/local/HttpAddress.h"
#include "engine/local/HttpDeadline.h"
#include "engine/services/MainThreadQueue.h"

namespace pw {

// A NaN or infinite time-out becomes 5 seconds; a finite one is held to 0 to 3600, so -1 becomes
// 0.
RemoteConfigFetcher::RemoteConfigFetcher(MainThreadQueue& queue, double timeoutSeconds, double latencySeconds)
    : queue_(queue),
      timeoutSeconds_(std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 3600.0) : 5.0),
      latencySeconds_(latencySeconds) {}

RemoteConfigFetcher::~RemoteConfigFetcher() {
    // The workers touch only what they share, so one that outlives this wait harms nothing.
    std::unique_lock lock(workers_->mutex);
    // The wait releases the mutex while asleep, so workers can lock it to lower the count.
    workers_->idle.wait_for(lock, std::chrono::duration<double>(kStopWaitSeconds),
                            [this] { return workers_->running == 0; });
}

void RemoteConfigFetcher::Fetch(std::string url, std::filesystem::path file, std::function<void(Result)> done) {
    std::weak_ptr<bool> alive = alive_;
    auto result = std::make_shared<Result>();
    auto finished = std::make_shared<std::promise<void>>();
    std::shared_future<void> answered = finished->get_future().share();
    const double timeout = timeoutSeconds_;
    // The worker's own deadline ends it within the time-out; the frame waits a little longer at most.
    queue_.PostWhenDone(
        answered, latencySeconds_,
        [alive, done = std::move(done), result, answered, timeout] {
            if (!alive.lock() || !done) return;
            // A zero wait only polls. If the future is not ready, the worker may still be writing
            // the shared Result, so a fresh one is handed over instead.
            if (answered.wait_for(std::chrono::seconds(0)) == std::future_status::ready) return done(*result);
            done(Result{false, {}, "no answer within " + std::to_string(timeout) + " s"});
        },
        timeout + kStopWaitSeconds);
    std::shared_ptr<Workers> workers = workers_;
    {
        // Counted before the thread starts, so the destructor cannot see zero while a worker is
        // about to run.
        std::lock_guard lock(workers->mutex);
        ++workers->running;
    }
    std::thread([url = std::move(url), file = std::move(file), result, finished, timeout, workers] {
        *result = url.empty() ? ReadFile(file) : Get(url, timeout);
        finished->set_value();
        std::lock_guard lock(workers->mutex);
        --workers->running;
        workers->idle.notify_all();
    }).detach();
}

RemoteConfigFetcher::Result RemoteConfigFetcher::ReadFile(const std::filesystem::path& file) {
    Result r;
    std::string why;
    r.ok = FileText::Read(file, r.body, why, kMaxAnswerBytes);
    if (!r.ok) {
        std::error_code ec;
        // The error-code overload keeps a failed check from throwing, which on the worker thread
        // would end the program.
        r.missing = !std::filesystem::exists(file, ec);
        r.error = "cannot read " + file.string() + " because " + why;
    }
    return r;
}

RemoteConfigFetcher::Result RemoteConfigFetcher::Get(const std::string& url, double timeoutSeconds) {
    Result r;
    const auto address = HttpAddress::Parse(url);
    if (!address) {
        r.error = "remote_config.url is not an http(s) address";
        return r;
    }
    httplib::Client client(address->origin);
    if (!client.is_valid()) {
        r.error = "cannot reach " + address->origin + " (https needs a build with TLS)";
        return r;
    }
    timeoutSeconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 3600.0) : 5.0;
    const auto sec = static_cast<time_t>(timeoutSeconds);
    // The fraction becomes microseconds: 2.5 gives 2 s and 500000 us.
    const auto usec = static_cast<time_t>((timeoutSeconds - double(sec)) * 1e6);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    bool tooLarge = false;
    auto declaredTooLarge = [&](const httplib::Response& head) {
        const std::string length = head.get_header_value("Content-Length");
        unsigned long long declared = 0;
        const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), declared);
        // A missing or unparsable length leaves the decision to keep, while one too big for the
        // integer type counts as too large. 1048576 passes and 1048577 is refused.
        tooLarge = error == std::errc::result_out_of_range || (error == std::errc() && declared > kMaxAnswerBytes);
        (void)end;
        return !tooLarge;
    };
    auto keep = [&](const char* data, size_t size) {
        // The answer is held to the cap as it comes, whatever its header said.
        tooLarge = r.body.size() + size > kMaxAnswerBytes;
        if (!tooLarge) r.body.append(data, size);
        return !tooLarge;
    };
    // The read time-out covers each wait for data, so an answer trickling in could outlast it; the
    // deadline bounds the whole exchange.
    HttpDeadline deadline(client, timeoutSeconds);
    auto res = client.Get(address->path, declaredTooLarge, keep);
    // Checked before res, because a callback returning false cancels the request and would
    // otherwise be reported as a plain failure.
    if (tooLarge) {
        r.body.clear();
        r.error = "the answer from " + address->origin + " is larger than " + std::to_string(kMaxAnswerBytes) +
                  " bytes, far more than a remote settings document; it was refused";
        return r;
    }
    if (!res || deadline.expired()) {
        r.body.clear();
        r.error = "request to " + address->origin + " failed: " +
                  (deadline.expired() ? "no whole answer within " + std::to_string(timeoutSeconds) + " s"
                                      : httplib::to_string(res.error()));
        return r;
    }
    if (res->status != 200) {
        r.body.clear();
        r.error = "request to " + address->origin + " answered " + std::to_string(res->status);
        return r;
    }
    r.ok = true;
    return r;
}

}  // namespace pw
