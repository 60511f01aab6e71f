#include "core/Timer.h"

#include <utility>

#include "platform/Log.h"
#include "platform/core/Component.h"

pw::Coroutine Timer::Schedule(pw::Component* behaviour, float delay, Task task) {
    if (!behaviour) {
        pw::Log::Warning("[timer] Schedule was given no component; the delayed call is dropped. Pass the component that owns the call.");
        return {};
    }
    return behaviour->StartCoroutine(ie_Run(delay, std::move(task)));
}

pw::Sequence Timer::ie_Run(float delay, Task task) {
    co_await pw::WaitForSeconds{delay};
    if (task) task();
}
