/*
 * Schedules the object's return to its pool whenever it is enabled.
 */
#include "racers/autoDestroy.h"

#include "core/ObjectPool.h"
#include "core/Timer.h"
#include "platform/core/GameObject.h"

void autoDestroy::OnEnable() {
    Timer::Schedule(this, kLifetime, [this] { ObjectPool::Return(gameObject()); });
}
