/*
 * Answers questions about a component through its game object, and hands changes and timed
 * sequences to the current runtime. Either may be absent: the accessors then give null or empty
 * text, and the sequence calls do nothing.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pw {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

std::string_view Component::name() const { return gameObject_ ? std::string_view(gameObject_->name) : ""; }

std::string_view Component::tag() const { return gameObject_ ? std::string_view(gameObject_->tag) : ""; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    // Setting the same value again stops here, so the runtime hears only of real changes.
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is already updated, so the runtime sees the new state when called.
    if (Runtime* rt = Runtime::Current(); rt && gameObject_) rt->OnEnabledChanged(this);
}

Coroutine Component::StartCoroutine(Sequence sequence) {
    Runtime* rt = Runtime::Current();
    if (!rt || !IsAlive()) return {};
    // A disabled component may run sequences; an inactive object may not (they would never end).
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("[sequence] '" + std::string(name()) + "' is inactive; its timed sequence was not started");
        return {};
    }
    // Passing this component as the owner is what lets StopAllCoroutines find the sequence later.
    return rt->sequences().Start(std::move(sequence), this);
}

void Component::StopCoroutine(Coroutine handle) {
    if (Runtime* rt = Runtime::Current()) rt->sequences().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (Runtime* rt = Runtime::Current()) rt->sequences().StopOwnedBy(this);
}

}  // namespace pw
