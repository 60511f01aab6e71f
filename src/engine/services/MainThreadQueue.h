#pragma once
// Hands work from any thread to the frame loop: Post from anywhere, Drain once a frame on the
// frame-loop thread (the frame loop calls it in the input stage). Delayed posts run at the
// first Drain after their due time on the queue's clock (real seconds; tests may set it).
//
// On a simulated clock (a headless run) the clock is the frame loop's own, and the answer of a
// worker thread is delivered at the frame its simulated latency ends, waiting there for the
// worker when it has not finished: so a run does the same on every machine, however fast. That
// wait has a bound: a worker that is still busy then is not waited for any longer, and its task
// runs all the same (it can tell from its future that no answer came).
#include <functional>
#include <future>
#include <mutex>
#include <vector>

namespace pw {

class MainThreadQueue {
public:
    using Task = std::function<void()>;
    using Clock = std::function<double()>;

    MainThreadQueue();

    void Post(Task task);
    void PostDelayed(double seconds, Task task);
    // Runs task on the frame loop once done is ready: as soon as it is on a real clock; at the
    // first Drain `latency` seconds from now on a simulated one, waiting for done there for at
    // most `maxWait` real seconds.
    static constexpr double kMaxWorkerWait = 10.0;
    void PostWhenDone(std::shared_future<void> done, double latency, Task task, double maxWait = kMaxWorkerWait);
    // Runs every task that is due. Tasks posted while draining run at the next Drain, so a
    // task that re-posts itself cannot stall a frame. Returns how many ran.
    int Drain();
    size_t pending() const;
    // Drops every waiting task (tests; shutdown).
    void Clear();

    double Now() const;
    void SetClock(Clock clock);
    // A simulated clock delivers worker answers at their latency (see above); nullptr clock
    // and false put back the real clock.
    void SetSimulated(bool simulated);
    bool simulated() const;

private:
    struct Entry {
        double due;
        unsigned long long order;
        Task task;
        std::shared_future<void> done;  // valid for a worker's answer
        double maxWait = 0;             // real seconds a simulated clock waits for it
    };
    bool Ready(const Entry& e, double now) const;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Entry> ready_;
    unsigned long long nextOrder_ = 0;
    Clock clock_;
    bool simulated_ = false;
};

}  // namespace pw
