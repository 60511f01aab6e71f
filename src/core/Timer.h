#pragma once
// The delayed call: a timed sequence on a component that waits game seconds, then runs a task
// once. It belongs to that component, so it dies when the component's sequences are stopped.
#include <functional>

#include "platform/core/Sequence.h"

namespace pw {
class Component;
}

class Timer {
public:
    using Task = std::function<void()>;

    // The handle of the started sequence; an invalid handle (and nothing scheduled) when
    // behaviour is null.
    static pw::Coroutine Schedule(pw::Component* behaviour, float delay, Task task);

private:
    static pw::Sequence ie_Run(float delay, Task task);
};
