/*
 * Polls game time each frame; with no return scheduled, returnAt is infinity and the first test
 * leaves.
 */
#include "core/PoolMember.h"

#include "core/ObjectPool.h"
#include "platform/core/Time.h"

void PoolMember::Update() {
    if (returnAt > pw::Time::time()) return;
    returnAt = kNever;
    ObjectPool::Return(gameObject());
}
