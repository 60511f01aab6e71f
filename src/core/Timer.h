#pragma once
// The delayed call: a timed sequence on a component that waits game seconds, then runs a task
// once. It belongs to that component, so it dies when the component's sequences are stopped.
// The task is kept in the sequence's own frame (from the block pool), never in a separately
// allocated holder, so scheduling a call during play allocates nothing.
#include <utility>

#include "engine/core/Sequence.h"

namespace pw {
class Component;
}

class Timer {
public:
    // The handle of the started sequence; an invalid handle (and nothing scheduled) when
    // behaviour is null. An empty std::function is scheduled and does nothing.
    template <class Task>
    static pw::Coroutine Schedule(pw::Component* behaviour, float delay, Task&& task) {
        if (!behaviour) {
            WarnNoOwner();
            return {};
        }
        return Start(behaviour, RunSequence(delay, std::decay_t<Task>(std::forward<Task>(task))));
    }

private:
    template <class Task>
    static pw::Sequence RunSequence(float delay, Task task) {
        co_await pw::WaitForSeconds{delay};
        if constexpr (requires(const Task& t) { t.operator bool(); }) {
            if (!static_cast<bool>(task)) co_return;
        }
        task();
    }
    static void WarnNoOwner();
    static pw::Coroutine Start(pw::Component* behaviour, pw::Sequence sequence);
};
