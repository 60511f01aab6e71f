/*
 * Starts the return timer on enabling, so a reused object gets it again.
 */
#include "racers/AutoDestroy.h"

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "engine/core/GameObject.h"

void AutoDestroy::OnEnable() {
    Timer::Schedule(this, kLifetime, [this] { ObjectPool::Return(gameObject()); });
}
