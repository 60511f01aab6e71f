#pragma once
// A list of listeners called in the order they were added (a button's onClick, a field's
// onEndEdit). Listeners may add or remove listeners while it is being invoked.
#include <functional>
#include <utility>
#include <vector>

namespace pw {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return int(listeners_.size()); }

    void Invoke(Args... args) const {
        // A copy, so a listener that closes a panel (and clears this list) cannot break the loop.
        std::vector<Entry> snapshot = listeners_;
        for (auto& e : snapshot)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

}  // namespace pw
