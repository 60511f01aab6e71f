/*
 * Sets the world angles late in the frame, overriding turns inherited from a parent.
 */
#include "racers/LookAtCamera.h"

#include "engine/core/Transform.h"

void LookAtCamera::LateUpdate() { transform()->SetEulerAngles({kPitch, 0, 0}); }
