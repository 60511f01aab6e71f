/*
 * Passes each call on a handle to the tween it names, looked up afresh every time by slot and id.
 * When the lookup finds nothing, setters and controls do nothing and queries return false or 0.
 * The setters return the handle itself for chaining, and some take effect only while the tween is
 * still waiting to start.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

namespace pw {

Tween* TweenHandle::Resolve() const {
    // An id of 0 belongs to a default-made handle and matches no tween.
    if (id_ == 0) return nullptr;
    TweenManager* tweens = TweenManager::Current();
    return tweens ? tweens->Find(slot_, id_) : nullptr;
}

TweenHandle TweenHandle::SetEase(EaseType ease) const {
    if (Tween* t = Resolve()) t->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Once the tween has left Waiting its delay is no longer changed; delayLeft is set too because
    // that is the running countdown.
    if (Tween* t = Resolve(); t && t->state == Tween::State::Waiting) {
        t->delay = seconds;
        t->delayLeft = seconds;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int count, LoopType type) const {
    if (Tween* t = Resolve()) {
        // Any negative count becomes -1, endless. A count of 0 still plays one loop, as IsLastLoop
        // treats it as 1.
        t->loops = count < 0 ? -1 : count;
        t->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool ignoreTimeScale) const {
    if (Tween* t = Resolve()) t->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

TweenHandle TweenHandle::SetSpeedBased(bool speedBased) const {
    if (Tween* t = Resolve(); t && t->state == Tween::State::Waiting) t->speedBased = speedBased;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // Begin reads this flag when it derives the end value, so a later change would come too late.
    if (Tween* t = Resolve(); t && t->state == Tween::State::Waiting) t->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetOrientToPath(AxisConstraint lock, float lookAhead, const Vec3& up) const {
    if (Tween* t = Resolve()) {
        t->orientToPath = true;
        t->pathLock = lock;
        t->lookAhead = lookAhead > 0 ? lookAhead : 0.01f;
        t->up = up;
    }
    return *this;
}

TweenHandle TweenHandle::OnStart(TweenCallback fn) const {
    if (Tween* t = Resolve()) t->onStart = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(TweenCallback fn) const {
    if (Tween* t = Resolve()) t->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(TweenCallback fn) const {
    if (Tween* t = Resolve()) t->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnKill(TweenCallback fn) const {
    if (Tween* t = Resolve()) t->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Current() cannot be null here, since Resolve has just found the tween through it.
    if (Tween* t = Resolve()) TweenManager::Current()->Kill(*t, complete);
}

void TweenHandle::Pause() const {
    if (Tween* t = Resolve()) t->paused = true;
}

void TweenHandle::Play() const {
    if (Tween* t = Resolve()) t->paused = false;
}

bool TweenHandle::IsActive() const {
    Tween* t = Resolve();
    return t && t->TargetAlive();
}

bool TweenHandle::IsPlaying() const {
    Tween* t = Resolve();
    return t && t->TargetAlive() && !t->paused;
}

float TweenHandle::Duration() const {
    Tween* t = Resolve();
    // Before the start a speed-based tween holds its speed in duration, so 0 is returned in its
    // place.
    if (!t || (t->speedBased && t->state != Tween::State::Running)) return 0;
    return t->duration;
}

}  // namespace pw
