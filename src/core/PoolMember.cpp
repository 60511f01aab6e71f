/*
 * Fires giveBack once per deadline by clearing returnAt before the call.
 */
#include "core/PoolMember.h"

#include "engine/core/Time.h"

void PoolMember::Update() {
    if (returnAt > pw::Time::time()) return;
    returnAt = kNever;
    if (giveBack) giveBack(gameObject());
}
