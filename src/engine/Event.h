#pragma once
// A multicast event: subscribers are called in subscription order, and the id from Subscribe
// unsubscribes. Subscribers may subscribe, unsubscribe, clear or even destroy the event while it
// is raised: one added during a raise is first called by the next raise, one removed is not
// called after its removal. Raising allocates nothing; removed entries are dropped once the
// outermost raise has returned.
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace pw {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (!raise_) return;
        // Destroyed by a subscriber: the running callbacks must outlive their own calls, so the
        // outermost raise takes their storage over (a moved vector keeps its elements in place).
        Frame* outermost = raise_;
        for (Frame* f = raise_; f; f = f->outer) {
            f->destroyed = true;
            outermost = f;
        }
        outermost->orphans = std::move(entries_);
    }

    // Returns the id for Unsubscribe; an empty callback is not added and gets 0.
    int Subscribe(Callback callback) {
        if (!callback) return 0;
        (raise_ ? added_ : entries_).push_back({++lastId_, std::move(callback)});
        ++live_;
        return lastId_;
    }

    // Unknown ids (and 0) are ignored.
    void Unsubscribe(int id) {
        if (id == 0) return;
        if (!raise_) {
            if (std::erase_if(entries_, [id](const Entry& e) { return e.id == id; })) --live_;
            return;
        }
        for (auto* list : {&entries_, &added_})
            for (Entry& e : *list)
                if (e.id == id) Drop(e);
    }

    void Clear() {
        if (!raise_) {
            entries_.clear();
            live_ = 0;
            return;
        }
        for (Entry& e : entries_) Drop(e);
        for (Entry& e : added_) Drop(e);
    }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    void Raise(Args... args) {
        Frame frame(*this);
        const size_t end = entries_.size();  // later subscribers wait in added_
        for (size_t i = 0; i < end; ++i) {
            if (entries_[i].id == 0) continue;
            entries_[i].callback(args...);
            if (frame.destroyed) return;
        }
    }

private:
    struct Entry {
        int id;  // 0 once removed
        Callback callback;
    };
    // One raise in progress; it unwinds the bookkeeping even when a callback throws.
    struct Frame {
        explicit Frame(Event& e) : event(e), outer(e.raise_) { e.raise_ = this; }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        ~Frame() {
            if (destroyed) return;
            event.raise_ = outer;
            if (!outer) event.Settle();
        }
        Event& event;
        Frame* outer;
        bool destroyed = false;
        std::vector<Entry> orphans;  // the entries of an event destroyed during this raise
    };

    void Drop(Entry& e) {
        if (e.id == 0) return;
        e.id = 0;  // the callback itself may be running, so it stays until Settle
        --live_;
    }

    // After the outermost raise: drop removed entries and take in those added meanwhile.
    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
        for (Entry& e : added_)
            if (e.id != 0) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // subscribed during a raise
    Frame* raise_ = nullptr;    // the innermost raise running, if any
    size_t live_ = 0;
    int lastId_ = 0;
};

}  // namespace pw
