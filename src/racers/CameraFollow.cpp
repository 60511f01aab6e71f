/*
 * Copies the target's position in LateUpdate; without a target it stays put.
 */
#include "racers/CameraFollow.h"

#include "platform/core/Transform.h"

void CameraFollow::LateUpdate() {
    if (transFollower) transform()->SetPosition(transFollower->position());
}
