#pragma once
// The nearest solid collider a ray cast met, and where.
#include "engine/Math.h"

namespace pw {

class Collider;
class Transform;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Transform* transform = nullptr;
};

}  // namespace pw
