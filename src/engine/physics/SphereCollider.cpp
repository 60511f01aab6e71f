/*
 * Builds a Bullet sphere from a clamped radius and refits it to the object's scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace pw {

void SphereCollider::SetRadius(float radius) {
    radius_ = ClampPositive(radius, "sphere radius");
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
    return std::make_unique<btSphereShape>(radius_);
}

void SphereCollider::FitShape(btCollisionShape& shape, const Vec3& scale) const {
    // Spheres cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    static_cast<btSphereShape&>(shape).setUnscaledRadius(radius_ * std::max({scale.x, scale.y, scale.z}));
}

}  // namespace pw
