/*
 * Keeps a body's settings and passes them to Bullet. Setters store the value in a field first, so
 * they work before the body enters a world, and touch Bullet only once it is there. Velocities are
 * read from the fields outside the world and from the Bullet body inside it. Enabling joins the
 * current world; disabling, destruction and the destructor leave it, each testing world_ first.
 */
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"

namespace pw {
namespace {

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 ToPw(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }

// Bullet damps by (1 - d)^dt; drag here loses velocity as v / (1 + drag * dt) per physics step.
btScalar DampingFor(float drag) {
    // The negated test also turns a NaN drag into no damping.
    if (!(drag > 0)) return 0;
    const float step = Time::fixedDeltaTime();
    // The power 1 / step cancels Bullet's power dt. With drag 1 and a 0.02 s step, keep is (1 /
    // 1.02)^50, about 0.37, so damping is about 0.63 and one step divides velocity by 1.02.
    float keep = std::pow(1.0f / (1.0f + drag * step), 1.0f / step);
    return std::clamp(1.0f - keep, 0.0f, 1.0f);
}

}  // namespace

// Room for the colliders of a usual body, so a pooled copy's first spawn adds them without allocating.
Rigidbody::Rigidbody() { colliders_.reserve(4); }

Rigidbody::~Rigidbody() {
    // The world lists bodies by plain pointer, so it must drop this one before the memory goes.
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Negated so that NaN is clamped too; AddForce divides by the mass, so it must stay above
    // zero.
    if (!(mass > 0)) {
        Log::Warning("[physics] mass " + std::to_string(mass) + " of the rigidbody on '" +
                     (gameObject() ? gameObject()->name : std::string("?")) +
                     "' must be positive; clamped to 0.001. Fix the mass where the body is set up");
        mass = 0.001f;
    }
    mass_ = mass;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    velocity_ = {};
    angularVelocity_ = {};
    if (!world_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet keeps kinematic and dynamic bodies in different lists: the body re-enters.
    world_->RebuildBody(*this);
    stamp_ = transform()->changeStamp();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (world_) world_->RefreshBody(*this);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    ApplyMotionSettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    ApplyMotionSettings();
}

void Rigidbody::SetConstraints(uint32_t constraints) {
    constraints_ = constraints;
    ApplyMotionSettings();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~uint32_t(FreezeRotation)));
}

void Rigidbody::ApplyMotionSettings() {
    if (!body_) return;
    // A factor of 0 makes Bullet discard forces and impulses along that axis; 1 lets them through.
    auto free = [&](uint32_t bit) { return (constraints_ & bit) ? 0.0f : 1.0f; };
    body_->setLinearFactor(btVector3(free(FreezePositionX), free(FreezePositionY), free(FreezePositionZ)));
    body_->setAngularFactor(btVector3(free(FreezeRotationX), free(FreezeRotationY), free(FreezeRotationZ)));
    // The factor scales only later changes, so spin already present is cleared once all three axes
    // are frozen.
    if (freezeRotation()) body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setDamping(DampingFor(drag_), DampingFor(angularDrag_));
}

Vec3 Rigidbody::velocity() const { return world_ ? ToPw(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    // Bullet does not apply the factor to a velocity set directly, so it is done here: (3, 4, 0)
    // with Y frozen becomes (3, 0, 0).
    if (world_ && !kinematic_) body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
}

Vec3 Rigidbody::angularVelocity() const { return world_ ? ToPw(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::SetAngularVelocity(const Vec3& velocity) {
    angularVelocity_ = velocity;
    if (world_ && !kinematic_) body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (kinematic_) return;
    if (!world_) {
        // Off the world only instant changes can be kept; they apply when it enters.
        if (mode == ForceMode::Impulse) velocity_ += force / mass_;
        else if (mode == ForceMode::VelocityChange) velocity_ += force;
        // Force and Acceleration need a step to act over, so they are dropped here.
        return;
    }
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(ToBt(force)); break;
        // Multiplying by the mass cancels Bullet's division by it.
        case ForceMode::Acceleration: body_->applyCentralForce(ToBt(force * mass_)); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange:
            body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force) * body_->getLinearFactor());
            break;
    }
}

// Only the transform changes here; Bullet gets the pose when the world next syncs transforms.
void Rigidbody::MovePosition(const Vec3& position) { transform()->SetPosition(position); }

void Rigidbody::MoveRotation(const Quat& rotation) { transform()->SetRotation(rotation); }

}  // namespace pw
