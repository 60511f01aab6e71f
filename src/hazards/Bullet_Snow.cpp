/*
 * Flies a snowball in a straight line towards the point it was given, without homing. Shoot fixes
 * the direction and starts the lifetime timer, Update moves the ball, and either the timer or
 * OnBreak returns it to the pool. OnDisable clears the flight state so that a reused ball waits
 * for its next Shoot.
 */
#include "hazards/Bullet_Snow.h"

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "match/state/MatchState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "racers/CharacterBase.h"

void Bullet_Snow::Shoot(pw::Vec3 target) {
    pw::Vec3 d = target + pw::Vec3{0, kAimLift, 0} - transform()->position();
    float m = d.Magnitude();
    // A target closer than 1e-5 gives a zero direction instead of a division by zero.
    vect = m > 1e-5f ? d * (1 / m) : pw::Vec3{};
    isShooting = true;
    _lifetime = Timer::Schedule(this, kLifetime, [this] { ObjectPool::Return(gameObject()); });
}

void Bullet_Snow::Update() {
    if (isShooting) transform()->Translate(vect * (speed * pw::Time::deltaTime()));
}

void Bullet_Snow::OnBreak() {
    if (!gameObject()->activeSelf()) return;
    if (MatchState::ins && MatchState::ins->fx_SnowBreak)
        ObjectPool::ReturnAfter(
            ObjectPool::Spawn(*MatchState::ins->fx_SnowBreak, transform()->position(), pw::QuatIdentity()),
            CharacterBase::kSnowBreakLife);
    ObjectPool::Return(gameObject());
}

void Bullet_Snow::OnDisable() {
    isShooting = false;
    StopAllCoroutines();
}
