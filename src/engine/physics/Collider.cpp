#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <string>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace pw {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    if (!world_) {
        isTrigger_ = trigger;
        return;
    }
    // A trigger and a solid live in different places in the world; the collider re-enters.
    PhysicsWorld* world = world_;
    world->RemoveCollider(*this, true);
    isTrigger_ = trigger;
    world->AddCollider(*this);
}

void Collider::SetCenter(const Vec3& center) {
    center_ = center;
    if (world_) world_->RefitCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (world_) return attached_;
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (!world_) return;
    // Switching the collider off ends its overlaps with exit hooks; an object going inactive
    // or being destroyed leaves silently (a later re-entry fires enter again).
    GameObject* go = gameObject();
    bool switchedOff = go->activeInHierarchy() && !go->IsDestroyRequested() && !IsDestroyRequested();
    world_->RemoveCollider(*this, switchedOff);
}

void Collider::OnDestroy() {
    if (world_) world_->RemoveCollider(*this, false);
}

void Collider::ShapeChanged() {
    forceFit_ = true;
    if (world_) world_->RefitCollider(*this);
}

float Collider::ClampPositive(float value, const char* what) const {
    constexpr float kMinSize = 0.001f;
    if (value > 0) return value;
    Log::Warning("[physics] " + std::string(what) + " of the collider on '" +
                 (gameObject() ? gameObject()->name : std::string("?")) + "' was " + std::to_string(value) +
                 "; it must be positive, so it is clamped to 0.001. Fix the collider's size where it is set up");
    return kMinSize;
}

}  // namespace pw
