/*
 * Loads a settings document from an address or a file on a detached thread and hands the Result to
 * the caller through the main thread queue. The callback is tied to a future before the thread
 * starts; the thread fills the Result and then completes the promise. The Result, the promise and
 * the worker count are shared pointers because a thread may outlive the fetcher.
 */
#include "platform/local/RemoteConfigFetcher.h"

#include <httplib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <future>
#include <thread>

#include "platform/services/MainThreadQueue.h"
#include "platform/local/HttpAddress.h"

namespace pw {

RemoteConfigFetcher::RemoteConfigFetcher(MainThreadQueue& queue, double timeoutSeconds, double latencySeconds)
    : queue_(queue), timeoutSeconds_(timeoutSeconds), latencySeconds_(latencySeconds) {}

RemoteConfigFetcher::~RemoteConfigFetcher() {
    // The workers touch only what they share, so one that outlives this wait harms nothing.
    std::unique_lock lock(workers_->mutex);
    // Returns at once when no worker is running, and otherwise gives up after kStopWaitSeconds, so
    // a slow request cannot block shutdown for longer.
    workers_->idle.wait_for(lock, std::chrono::duration<double>(kStopWaitSeconds),
                            [this] { return workers_->running == 0; });
}

void RemoteConfigFetcher::Fetch(std::string url, std::filesystem::path file, std::function<void(Result)> done) {
    std::weak_ptr<bool> alive = alive_;
    auto result = std::make_shared<Result>();
    auto finished = std::make_shared<std::promise<void>>();
    queue_.PostWhenDone(finished->get_future().share(), latencySeconds_, [alive, done = std::move(done), result] {
        if (alive.lock() && done) done(*result);
    });
    const double timeout = timeoutSeconds_;
    // The thread captures this copy instead of this, so it never reaches into a destroyed fetcher.
    std::shared_ptr<Workers> workers = workers_;
    {
        std::lock_guard lock(workers->mutex);
        // Counted before the thread starts, so a destructor that runs straight afterwards already
        // waits for it.
        ++workers->running;
    }
    std::thread([url = std::move(url), file = std::move(file), result, finished, timeout, workers] {
        *result = url.empty() ? ReadFile(file) : Get(url, timeout);
        // Comes after the Result is written: the callback reads it without a lock and relies on
        // this order.
        finished->set_value();
        std::lock_guard lock(workers->mutex);
        --workers->running;
        workers->idle.notify_all();
    }).detach();
}

RemoteConfigFetcher::Result RemoteConfigFetcher::ReadFile(const std::filesystem::path& file) {
    Result r;
    // Non-blocking, so a FIFO or device in the file's place cannot stall the open.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // errno is read before the message is built, since later calls could change it. Only an
        // absent file sets missing.
        r.missing = errno == ENOENT;
        r.error = "cannot read " + file.string();
        return r;
    }
    struct stat info {};
    // Checks the open descriptor, not the path, so the file examined is the one that will be read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        r.error = file.string() + " is not a regular file";
        return r;
    }
    char buffer[64 * 1024];
    ssize_t n = 0;
    // Zero means end of file. An interrupted read is retried, and another error leaves n negative
    // for the check after the loop.
    while ((n = ::read(fd, buffer, sizeof buffer)) != 0) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        r.body.append(buffer, size_t(n));
    }
    ::close(fd);
    if (n < 0) {
        // Drops the part already read, so a failed result carries no partial document.
        r.body.clear();
        r.error = "reading " + file.string() + " failed";
        return r;
    }
    r.ok = true;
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
    // Clamping does not cure NaN, and converting it to time_t would be undefined, so non-finite
    // values become 5 seconds. 7200 becomes 3600, and 2.5 splits into 2 seconds and 500000
    // microseconds.
    timeoutSeconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds, 0.0, 3600.0) : 5.0;
    const auto sec = static_cast<time_t>(timeoutSeconds);
    const auto usec = static_cast<time_t>((timeoutSeconds - double(sec)) * 1e6);
    client.set_connection_timeout(sec, usec);
    // Connecting and reading are limited separately, so a whole request can take longer than
    // timeoutSeconds.
    client.set_read_timeout(sec, usec);
    auto res = client.Get(address->path);
    if (!res) {
        r.error = "request to " + address->origin + " failed: " + httplib::to_string(res.error());
        return r;
    }
    // Only 200 counts as success; a 204, for example, is reported as an error.
    if (res->status != 200) {
        r.error = "request to " + address->origin + " answered " + std::to_string(res->status);
        return r;
    }
    r.ok = true;
    r.body = res->body;
    return r;
}

}  // namespace pw
