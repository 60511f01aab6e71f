#pragma once
// Base of the box, sphere and capsule colliders: a solid or trigger volume on a scene object.
// It is in the physics world while the component is enabled on an active object.
#include <cstdint>
#include <memory>

#include "engine/Math.h"
#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace pw {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the volume from the object's origin, in the object's local space.
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& center);
    // The body this collider moves with (on its object or the nearest ancestor), or null.
    Rigidbody* attachedRigidbody() const;
    // True while the collider takes part in the simulation.
    bool isInWorld() const { return world_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Builds the Bullet shape once; FitShape gives it its size.
    virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
    // Sizes the shape for the object's world scale (absolute values, never zero).
    virtual void FitShape(btCollisionShape& shape, const Vec3& scale) const = 0;
    // Subclasses call this after a size change so the world refits the shape.
    void ShapeChanged();
    // Clamps a size that must be positive, with a warning naming the object.
    float ClampPositive(float value, const char* what) const;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    void Reregister();

    bool isTrigger_ = false;
    Vec3 center_{};

    // Kept by the physics world.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when it is not part of a body
    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    Transform* parentSeen_ = nullptr;  // re-parenting may hand the collider to another body
    int slot_ = -1;        // index in the world's collider list
    int childIndex_ = -1;  // index in its body's compound shape, or -1
    uint32_t stamp_ = 0;   // transform change stamp the Bullet pose was taken from
    int layerSeen_ = -1;      // a layer change re-tests contacts like a move does
    uint64_t placedAt_ = 0;  // the world's step count when it was last moved or resized
    Vec3 fittedScale_{-1, -1, -1};
    bool forceFit_ = true;
};

}  // namespace pw
