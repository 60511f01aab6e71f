#pragma once
// A simulated body: its object's solid colliders (and those of children without a body of
// their own) move as one Bullet rigid body, under gravity and forces, or kinematically.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;
class btEmptyShape;

namespace pw {

class Collider;
class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    // Constraint bits, combinable.
    enum Constraint : uint32_t {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    };

    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Zero or negative masses are clamped to a small positive mass with a warning.
    void SetMass(float mass);
    bool isKinematic() const { return kinematic_; }
    // A kinematic body follows its transform and pushes dynamic bodies; switching zeroes its velocity.
    void SetKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Linear drag: the share of velocity lost per second, roughly (0 = none).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    uint32_t constraints() const { return constraints_; }
    void SetConstraints(uint32_t constraints);
    bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
    void SetFreezeRotation(bool freeze);

    Vec3 velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    // Ignored by kinematic bodies.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // Moves the body's object (a kinematic body sweeps there during the next step).
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void ApplyMotionSettings();

    float mass_ = 1;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    uint32_t constraints_ = None;
    Vec3 velocity_{};
    Vec3 angularVelocity_{};

    // Kept by the physics world.
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btEmptyShape> empty_;
    std::vector<Collider*> colliders_;  // solid colliders in the compound, by child index
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
    uint32_t stamp_ = 0;  // transform change stamp of the pose Bullet holds
    Vec3 preStepVelocity_{};
};

}  // namespace pw
