#pragma once
// A solid or trigger capsule along a local axis; `height` is the full length, caps included.
#include "engine/physics/Collider.h"

namespace pw {

class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Direction direction = Y);

    float radius() const { return radius_; }
    float height() const { return height_; }
    Direction direction() const { return direction_; }
    // Zero or negative sizes are clamped to a small positive size with a warning.
    void SetRadius(float radius);
    void SetHeight(float height);
    void SetDirection(Direction direction);

protected:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void FitShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Y;
};

}  // namespace pw
