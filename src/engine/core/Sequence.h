#pragma once
// Timed sequences: coroutines started on a component that wait game seconds, real seconds,
// one frame, the next physics step, a condition, the end of the frame, or another sequence.
//
//   Sequence BlinkSequence() { while (true) { Flip(); co_await WaitForSeconds{0.5f}; } }
//   StartCoroutine(BlinkSequence());
#include <cstdint>
#include <functional>
#include <limits>
#include <type_traits>

#include "engine/core/BlockPool.h"
#include "engine/core/CoroutineStd.h"

namespace pw {

class Component;
class SequenceScheduler;

enum class WaitKind : uint8_t { None, Frame, GameSeconds, RealSeconds, PhysicsStep, EndOfFrame, Until, Other };

// Handle of a started sequence; it goes stale (IsRunning false) once the sequence ends.
struct Coroutine {
    uint32_t slot = std::numeric_limits<uint32_t>::max();
    uint32_t generation = 0;
    bool IsValid() const { return slot != std::numeric_limits<uint32_t>::max(); }
};

class Sequence {
public:
    struct promise_type {
        SequenceScheduler* scheduler = nullptr;
        uint32_t slot = 0;
        WaitKind kind = WaitKind::None;
        double until = 0;
        const std::function<bool()>* condition = nullptr;
        bool conditionWanted = true;
        Coroutine waitFor;
        uint64_t serial = 0;
        uint64_t frame = 0;

        // Frames come from the block pool: starting a sequence during play allocates nothing.
        static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
        static void operator delete(void* frame) noexcept { BlockPool::Free(frame); }

        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void Wait(WaitKind k, double untilValue = 0);
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence();

    // Gives up the coroutine to whoever runs it.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    explicit operator bool() const { return bool(handle_); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_ = nullptr;
};

// Waits this many seconds of game time (follows the time scale). Reusable.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time (ignores the time scale). Reusable.
struct WaitForSecondsRealtime {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits one frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().Wait(WaitKind::Frame); }
    void await_resume() const noexcept {}
};

// Waits for the next physics step (resumes right after it).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().Wait(WaitKind::PhysicsStep); }
    void await_resume() const noexcept {}
};

// Waits for the end of this frame (after rendering).
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { h.promise().Wait(WaitKind::EndOfFrame); }
    void await_resume() const noexcept {}
};

// Waits until the condition holds (checked once a frame, from the next frame on).
// g++ 12 destroys some temporaries of a co_await expression twice. A condition that owns
// memory (a by-value capture of a string, a Ref, a vector) would be freed twice, so conditions
// must be trivially destructible: capture by reference, `this`, or plain values.
template <class F>
constexpr void CheckCondition() {
    static_assert(std::is_trivially_destructible_v<std::decay_t<F>>,
                  "a wait condition must not own memory: capture by reference or `this`, not by value");
}

struct WaitUntil {
    template <class F>
    explicit WaitUntil(F&& f) : condition(std::forward<F>(f)) {
        CheckCondition<F>();
    }
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits while the condition holds.
struct WaitWhile {
    template <class F>
    explicit WaitWhile(F&& f) : condition(std::forward<F>(f)) {
        CheckCondition<F>();
    }
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// `co_await handle` waits until that sequence has ended.
struct SequenceAwaiter {
    Coroutine target;
    bool await_ready() const noexcept;
    bool await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
inline SequenceAwaiter operator co_await(Coroutine c) { return {c}; }

// `co_await OtherSequence()` runs the other sequence on the same owner and waits for it.
struct NestedSequenceAwaiter {
    Sequence child;
    Coroutine started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};
inline NestedSequenceAwaiter operator co_await(Sequence&& s) { return {std::move(s), {}}; }

}  // namespace pw
