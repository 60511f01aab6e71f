/*
 * Copies the position in LateUpdate, after the target's Update movement.
 */
#include "racers/ObjectFollower.h"

#include "platform/core/Transform.h"

void ObjectFollower::LateUpdate() {
    if (transFollower) transform()->SetPosition(transFollower->position());
}
