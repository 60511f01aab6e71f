#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace pw {

namespace {
// Float sums of frame times may fall a hair short of a duration they reach exactly.
constexpr float kTimeSlack = 1e-5f;

// Ids are unique across runtimes, so a handle from an earlier run never finds a new tween.
uint64_t NextTweenId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

TweenManager::TweenManager() {
    free_.reserve(kInitialPool);
    running_.reserve(kInitialPool);
    for (uint32_t slot = 0; slot < kInitialPool; ++slot) pool_.emplace_back().ReservePath();
    // Handed out from slot 0 up, as slots made on demand are.
    for (uint32_t slot = kInitialPool; slot-- > 0;) free_.push_back(slot);
}
TweenManager::~TweenManager() = default;

Tween& TweenManager::Create(TweenHandle& handle) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(pool_.size());
        pool_.emplace_back();
        // Recycling after a pass then never has to grow these.
        free_.reserve(pool_.size());
        running_.reserve(pool_.size());
    }
    Tween& t = pool_[slot];
    t.id = NextTweenId();
    t.state = Tween::State::Waiting;
    running_.push_back(slot);
    handle = TweenHandle(slot, t.id);
    return t;
}

Tween* TweenManager::Find(uint32_t slot, uint64_t id) {
    if (slot >= pool_.size()) return nullptr;
    Tween& t = pool_[slot];
    return t.id == id && t.state != Tween::State::Dead && t.state != Tween::State::Free ? &t : nullptr;
}

bool TweenManager::Live(const Tween& tween, uint64_t id) {
    return tween.id == id && tween.state != Tween::State::Dead && tween.TargetAlive();
}

void TweenManager::Update(float dt, float unscaledDt) {
    // Tweens created during the pass wait for the next frame.
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = pool_[running_[i]];
        if (t.state == Tween::State::Dead) continue;
        Advance(t, t.ignoreTimeScale ? unscaledDt : dt);
    }
    Recycle();
}

bool TweenManager::Started(Tween& t, float& dt) {
    if (t.state == Tween::State::Running) return true;
    t.delayLeft -= dt;
    if (t.delayLeft > 0) return false;
    dt = -t.delayLeft;
    t.delayLeft = 0;
    t.state = Tween::State::Running;
    t.Begin();
    if (t.onStart) {
        const uint64_t id = t.id;
        t.onStart();
        return Live(t, id);
    }
    return true;
}

void TweenManager::Advance(Tween& t, float dt) {
    if (!t.TargetAlive()) {
        // The target is gone: the tween dies without touching it and without callbacks,
        // which would most likely reach for the dead target too.
        t.state = Tween::State::Dead;
        return;
    }
    if (t.paused || !Started(t, dt)) return;
    t.elapsed += dt;
    while (t.duration > 0 && t.elapsed + kTimeSlack >= t.duration && !t.IsLastLoop()) {
        t.elapsed = std::max(0.0f, t.elapsed - t.duration);
        t.NextLoop();
    }
    const bool done = t.IsLastLoop() && (t.duration <= 0 || t.elapsed + kTimeSlack >= t.duration);
    t.ApplyAt(done || t.duration <= 0 ? 1.0f : t.elapsed / t.duration);
    const uint64_t id = t.id;
    if (t.onUpdate) {
        t.onUpdate();
        if (!Live(t, id)) return;
    }
    if (done) Finish(t);
}

void TweenManager::Finish(Tween& t) {
    const uint64_t id = t.id;
    if (t.onComplete) {
        t.onComplete();
        if (!Live(t, id)) return;
    }
    EndLife(t);
}

void TweenManager::EndLife(Tween& t) {
    t.state = Tween::State::Dead;
    // The callback stays in its slot until the pass ends, so it may kill or create tweens.
    if (t.onKill) t.onKill();
}

void TweenManager::Kill(Tween& t, bool complete) {
    if (t.state == Tween::State::Dead || t.state == Tween::State::Free) return;
    if (!t.TargetAlive()) {
        t.state = Tween::State::Dead;
        return;
    }
    if (!complete) {
        EndLife(t);
        return;
    }
    if (t.state == Tween::State::Waiting) {
        t.state = Tween::State::Running;
        t.Begin();
    }
    if (t.loops < 0) t.loops = t.loopIndex + 1;  // an endless tween completes its current loop
    while (!t.IsLastLoop()) t.NextLoop();
    t.ApplyAt(1.0f);
    Finish(t);
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) {
        Tween& t = pool_[running_[i]];
        if (t.state == Tween::State::Dead || !t.TargetIs(target)) continue;
        Kill(t, complete);
        ++killed;
    }
    return killed;
}

void TweenManager::KillAll() {
    const size_t count = running_.size();
    for (size_t i = 0; i < count; ++i) Kill(pool_[running_[i]]);
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (uint32_t slot : running_)
        if (pool_[slot].state != Tween::State::Dead && pool_[slot].TargetAlive()) ++n;
    return n;
}

void TweenManager::Recycle() {
    size_t out = 0;
    for (uint32_t slot : running_) {
        Tween& t = pool_[slot];
        if (t.state == Tween::State::Dead) {
            t.Reset();
            free_.push_back(slot);
        } else {
            running_[out++] = slot;
        }
    }
    running_.resize(out);
}

}  // namespace pw
