/*
 * Moves a pooled snowball along a direction fixed when it is shot, so a target that moves later is
 * not followed. Shoot starts the flight and its return timer, and OnDisable clears the flight flag
 * for the next use.
 */
#include "hazards/SnowShot.h"

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/state/MatchState.h"
#include "racers/CharacterBase.h"

void SnowShot::Shoot(pw::Vec3 target) {
    pw::Vec3 d = target + pw::Vec3{0, kAimLift, 0} - transform()->position();
    float m = d.Magnitude();
    // A target within 0.00001 units gives a zero direction instead of a division by almost zero.
    vect = m > 1e-5f ? d * (1 / m) : pw::Vec3{};
    isShooting = true;
    lifetime_ = Timer::Schedule(this, kLifetime, [this] { ObjectPool::Return(gameObject()); });
}

void SnowShot::Update() {
    if (isShooting) transform()->Translate(vect * (speed * pw::Time::deltaTime()));
}

void SnowShot::OnBreak() {
    if (!gameObject()->activeSelf()) return;
    if (MatchState::instance && MatchState::instance->fx_SnowBreak)
        ObjectPool::ReturnAfter(
            ObjectPool::Spawn(*MatchState::instance->fx_SnowBreak, transform()->position(), pw::QuatIdentity()),
            CharacterBase::kSnowBreakLife);
    ObjectPool::Return(gameObject());
}

void SnowShot::OnDisable() {
    isShooting = false;
    StopAllCoroutines();
}
