#pragma once
// The "language applied" event: handlers without arguments, added and removed by id. Raising
// it calls a snapshot of the handlers, so a handler may add or remove handlers safely.
#include <functional>
#include <utility>
#include <vector>

class FontChangeEvent {
public:
    using Handler = std::function<void()>;

    int add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    void Raise() const {
        auto snapshot = handlers_;
        for (auto& [id, handler] : snapshot)
            if (handler) handler();
    }
    size_t Count() const { return handlers_.size(); }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};
