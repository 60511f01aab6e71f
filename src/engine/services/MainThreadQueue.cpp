#include "engine/services/MainThreadQueue.h"

#include <algorithm>
#include <chrono>

namespace pw {

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

MainThreadQueue::MainThreadQueue() : clock_(SteadySeconds) {}

void MainThreadQueue::Post(Task task) { PostDelayed(0, std::move(task)); }

void MainThreadQueue::PostDelayed(double seconds, Task task) {
    if (!task) return;
    std::lock_guard lock(mutex_);
    const double due = seconds > 0 ? clock_() + seconds : 0;
    entries_.push_back({due, nextOrder_++, std::move(task)});
}

void MainThreadQueue::PostWhenDone(std::shared_future<void> done, double latency, Task task, double maxWait) {
    if (!task || !done.valid()) return;
    std::lock_guard lock(mutex_);
    const double due = clock_() + (latency > 0 ? latency : 0);
    entries_.push_back({due, nextOrder_++, std::move(task), std::move(done), maxWait > 0 ? maxWait : 0});
}

bool MainThreadQueue::Ready(const Entry& e, double now) const {
    if (!e.done.valid()) return e.due <= now;
    if (simulated_) return e.due <= now;
    return e.done.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

int MainThreadQueue::Drain() {
    {
        std::lock_guard lock(mutex_);
        if (entries_.empty()) return 0;
        const double now = clock_();
        auto ready = [this, now](const Entry& e) { return Ready(e, now); };
        // Most frames nothing is due: no work and no allocation then.
        if (std::none_of(entries_.begin(), entries_.end(), ready)) return 0;
        // The sort below restores the posting order, so neither step needs a stable pass.
        auto split = std::partition(entries_.begin(), entries_.end(), ready);
        ready_.clear();
        std::move(entries_.begin(), split, std::back_inserter(ready_));
        entries_.erase(entries_.begin(), split);
    }
    // Due order first, then posting order, so two delays expiring in one frame keep their sequence.
    std::sort(ready_.begin(), ready_.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<Entry> running;
    running.swap(ready_);
    for (Entry& e : running) {
        // A simulated latency ended before the worker did: wait for it, but not for good.
        if (e.done.valid()) e.done.wait_for(std::chrono::duration<double>(e.maxWait));
        e.task();
    }
    return static_cast<int>(running.size());
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

void MainThreadQueue::Clear() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
}

double MainThreadQueue::Now() const {
    std::lock_guard lock(mutex_);
    return clock_();
}

void MainThreadQueue::SetClock(Clock clock) {
    std::lock_guard lock(mutex_);
    clock_ = clock ? std::move(clock) : Clock(SteadySeconds);
}

void MainThreadQueue::SetSimulated(bool simulated) {
    std::lock_guard lock(mutex_);
    simulated_ = simulated;
}

bool MainThreadQueue::simulated() const {
    std::lock_guard lock(mutex_);
    return simulated_;
}

}  // namespace pw
