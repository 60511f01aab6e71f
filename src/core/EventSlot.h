#pragma once
// A multicast event slot: subscribers are called in subscription order; the id from Add
// unsubscribes. Subscribing or leaving while it is raised affects the next raise only.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class EventSlot {
public:
    using Callback = std::function<void(Args...)>;

    int Add(Callback callback) {
        subscribers_.push_back({++lastId_, std::move(callback)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
    }
    void Clear() { subscribers_.clear(); }
    bool empty() const { return subscribers_.empty(); }
    size_t size() const { return subscribers_.size(); }

    void Raise(Args... args) const {
        auto snapshot = subscribers_;
        for (auto& s : snapshot)
            if (s.callback) s.callback(args...);
    }

private:
    struct Subscriber {
        int id;
        Callback callback;
    };
    std::vector<Subscriber> subscribers_;
    int lastId_ = 0;
};
