#pragma once
// A solid or trigger sphere; the largest world scale axis scales its radius.
#include "engine/physics/Collider.h"

namespace pw {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) { SetRadius(radius); }

    float radius() const { return radius_; }
    // Zero or negative radii are clamped to a small positive radius with a warning.
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void FitShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace pw
