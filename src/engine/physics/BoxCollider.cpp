#include "engine/physics/BoxCollider.h"

// Bullet's box header trips a false maybe-uninitialized warning in its plane getter.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <btBulletDynamicsCommon.h>
#pragma GCC diagnostic pop

#include <algorithm>

namespace pw {
namespace {

// A box whose half extents are set directly, so resizing never divides by an old scale.
class SizedBox : public btBoxShape {
public:
    SizedBox() : btBoxShape(btVector3(0.5f, 0.5f, 0.5f)) {}
    void Resize(const btVector3& half) {
        // Bullet rounds corners by the margin; small boxes get a proportionally small one.
        btScalar margin = std::min<btScalar>(0.04f, 0.2f * std::min({half.x(), half.y(), half.z()}));
        btConvexInternalShape::setMargin(margin);
        m_implicitShapeDimensions = half - btVector3(margin, margin, margin);
    }
};

}  // namespace

void BoxCollider::SetSize(const Vec3& size) {
    size_ = {ClampPositive(size.x, "box size x"), ClampPositive(size.y, "box size y"),
             ClampPositive(size.z, "box size z")};
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const { return std::make_unique<SizedBox>(); }

void BoxCollider::FitShape(btCollisionShape& shape, const Vec3& scale) const {
    Vec3 half = Vec3::Scale(size_, scale) * 0.5f;
    static_cast<SizedBox&>(shape).Resize(btVector3(half.x, half.y, half.z));
}

}  // namespace pw
