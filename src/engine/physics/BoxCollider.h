#pragma once
// A solid or trigger box, `size` across in the object's local axes.
#include "engine/physics/Collider.h"

namespace pw {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size) { SetSize(size); }

    Vec3 size() const { return size_; }
    // Zero or negative components are clamped to a small positive size with a warning.
    void SetSize(const Vec3& size);

protected:
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    void FitShape(btCollisionShape& shape, const Vec3& scale) const override;

private:
    Vec3 size_{1, 1, 1};
};

}  // namespace pw
