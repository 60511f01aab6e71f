#pragma once
// A move-only callable kept inside the object itself, never on the heap: what std::function
// would be if its small-buffer size were ours to choose. A callable larger than the capacity
// does not compile (capture less, or a handle instead of the data). Calling an empty one throws
// std::bad_function_call, as std::function does. Moving one moves its callable; a callable whose
// move can throw (a const captured string is copied) ends the program if it does.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace pw {

template <class Signature, size_t Capacity>
class InlineFunction;

template <class R, class... Args, size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}  // NOLINT: null converts implicitly, as for std::function

    template <class F, class Stored = std::decay_t<F>>
        requires(!std::is_same_v<Stored, InlineFunction> && std::is_invocable_r_v<R, Stored&, Args...>)
    InlineFunction(F&& f) {  // NOLINT: callables convert implicitly, as for std::function
        static_assert(sizeof(Stored) <= Capacity, "the callable is larger than this InlineFunction holds");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "the callable is over-aligned");
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      requires(const Stored& s) { s.operator bool(); }) {
            if (!static_cast<bool>(f)) return;  // a null pointer or an empty std::function
        }
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        ops_ = &kOps<Stored>;
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }

    R operator()(Args... args) const {
        if (!ops_) throw std::bad_function_call();
        return ops_->call(const_cast<unsigned char*>(storage_), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*move)(void* to, void* from) noexcept;
        void (*destroy)(void* self) noexcept;
    };
    template <class Stored>
    static constexpr Ops kOps{
        [](void* self, Args&&... args) -> R { return (*static_cast<Stored*>(self))(std::forward<Args>(args)...); },
        [](void* to, void* from) noexcept { ::new (to) Stored(std::move(*static_cast<Stored*>(from))); },
        [](void* self) noexcept { static_cast<Stored*>(self)->~Stored(); },
    };

    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(storage_, other.storage_);
        ops_ = other.ops_;
        other.Reset();
    }
    void Reset() noexcept {
        if (!ops_) return;
        ops_->destroy(storage_);
        ops_ = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace pw
