#include "engine/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"

namespace pw {
namespace {

// A capsule whose radius, half length and axis are set directly (Bullet's own scaling of
// capsules divides by the previous scale and cannot change the axis).
class SizedCapsule : public btCapsuleShape {
public:
    SizedCapsule() : btCapsuleShape(0.5f, 1.0f) {}
    void Resize(int axis, btScalar radius, btScalar halfLength) {
        m_upAxis = axis;
        m_implicitShapeDimensions.setValue(radius, radius, radius);
        m_implicitShapeDimensions[axis] = halfLength;
        m_collisionMargin = radius;
    }
};

}  // namespace

CapsuleCollider::CapsuleCollider(float radius, float height, Direction direction) {
    SetRadius(radius);
    SetHeight(height);
    SetDirection(direction);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = ClampPositive(radius, "capsule radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = ClampPositive(height, "capsule height");
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
    if (direction != X && direction != Y && direction != Z) {
        Log::Warning("[physics] capsule direction " + std::to_string(int(direction)) + " on '" +
                     (gameObject() ? gameObject()->name : std::string("?")) + "' is not 0, 1 or 2; using the y axis");
        direction = Y;
    }
    direction_ = direction;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape() const { return std::make_unique<SizedCapsule>(); }

void CapsuleCollider::FitShape(btCollisionShape& shape, const Vec3& scale) const {
    const int axis = int(direction_);
    const float s[3] = {scale.x, scale.y, scale.z};
    float radius = radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The straight part between the caps; a capsule shorter than its width is a sphere.
    float halfLength = std::max(0.5f * height_ * s[axis] - radius, 0.0f);
    static_cast<SizedCapsule&>(shape).Resize(axis, radius, halfLength);
}

}  // namespace pw
