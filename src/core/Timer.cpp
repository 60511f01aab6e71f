/*
 * Keeps the parts of Schedule that need Component's full definition out of the header; Start
 * relies on Schedule's null check.
 */
#include "core/Timer.h"

#include "engine/Log.h"
#include "engine/core/Component.h"

void Timer::WarnNoOwner() {
    pw::Log::Warning("[timer] Schedule was given no component; the delayed call is dropped. Pass the component that owns the call.");
}

pw::Coroutine Timer::Start(pw::Component* behaviour, pw::Sequence sequence) {
    return behaviour->StartCoroutine(std::move(sequence));
}
