/*
 * Copies the target's position in LateUpdate and does nothing without a target.
 */
#include "racers/CameraFollow.h"

#include "engine/core/Transform.h"

void CameraFollow::LateUpdate() {
    if (transFollower) transform()->SetPosition(transFollower->position());
}
