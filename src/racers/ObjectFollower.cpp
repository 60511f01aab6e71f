/*
 * Copies the position late in the frame, leaving rotation and scale alone.
 */
#include "racers/ObjectFollower.h"

#include "engine/core/Transform.h"

void ObjectFollower::LateUpdate() {
    if (transFollower) transform()->SetPosition(transFollower->position());
}
