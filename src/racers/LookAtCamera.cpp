/*
 * Overwrites the world angles in LateUpdate, after the frame's Update turns.
 */
#include "racers/LookAtCamera.h"

#include "platform/core/Transform.h"

void LookAtCamera::LateUpdate() { transform()->SetEulerAngles({kPitch, 0, 0}); }
