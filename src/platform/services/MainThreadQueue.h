#pragma once
// Hands work from any thread to the frame loop: Post from anywhere, Drain once a frame on the
// frame-loop thread (the integrator calls it in the input stage). Delayed posts run at the
// first Drain after their due time on the queue's clock (real seconds; tests may set it).
#include <functional>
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
    // Runs every task that is due. Tasks posted while draining run at the next Drain, so a
    // task that re-posts itself cannot stall a frame. Returns how many ran.
    int Drain();
    size_t pending() const;
    // Drops every waiting task (tests; shutdown).
    void Clear();

    double Now() const;
    void SetClock(Clock clock);

private:
    struct Entry {
        double due;
        unsigned long long order;
        Task task;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    std::vector<Entry> ready_;
    unsigned long long nextOrder_ = 0;
    Clock clock_;
};

}  // namespace pw
