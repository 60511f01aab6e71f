#pragma once
// Base of a plain (non-scene) single-instance object: created on first access, replaced by a
// fresh one on ResetKey.
#include <memory>

template <class T>
class Singleton {
public:
    static T& Current() {
        if (!current_) current_ = std::make_unique<T>();
        return *current_;
    }
    static void ResetKey() { current_ = std::make_unique<T>(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    static inline std::unique_ptr<T> current_;
};
