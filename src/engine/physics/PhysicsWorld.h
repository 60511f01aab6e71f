#pragma once
// The physics world (Bullet): colliders, bodies, ray casts and contact callbacks.
// Triggers pair with anything, bodies or not, so objects moved by code or tweens get their
// enter and exit hooks too. Hooks go to the components of each collider's own object.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
struct btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btSphereShape;
class btCollisionShape;
struct btOverlapFilterCallback;

namespace pw {

class Collider;
class Component;
class Rigidbody;
class GameObject;

class PhysicsWorld : public CurrentInstance<PhysicsWorld> {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step: moves colliders to where code put them, steps the simulation, writes
    // bodies back to their transforms and collects contacts.
    void Simulate(float dt);
    // Calls the trigger and collision hooks for the contacts of the last step.
    void DispatchContacts();

    // --- queries ---
    // The nearest solid collider on a layer of `layerMask` along the ray (triggers ignored).
    // Queries first bring the world up to date with transforms moved since the last step.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                 RaycastHit& hit);
    // Appends every collider on a layer of the mask that overlaps the sphere (each once).
    void OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out,
                       bool includeTriggers = true);
    // Moves colliders and bodies to their transforms now (steps and queries do it themselves).
    void SyncTransforms();

    // --- settings ---
    Vec3 gravity() const { return gravity_; }
    void SetGravity(const Vec3& gravity);
    // Layers 0..31; every pair collides until told otherwise.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }

    // --- membership, used by Collider and Rigidbody ---
    void AddCollider(Collider& collider);
    // `endOverlaps`: the ongoing trigger overlaps get exit hooks (a collider switched off);
    // otherwise they are dropped silently (its object went inactive or is being destroyed).
    void RemoveCollider(Collider& collider, bool endOverlaps);
    void RefitCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // After a change of kinematic state or of its colliders: the body re-enters the world.
    void RebuildBody(Rigidbody& body);
    // After a change of mass or gravity use.
    void RefreshBody(Rigidbody& body);

    // Whether two colliders may touch at all (layers, same object or body, solidity).
    bool PairAllowed(const Collider& a, const Collider& b) const;
    // Bullet's questions: may these objects ever pair (broadphase), and do they need their
    // contacts computed this step (narrowphase)?
    bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const;
    bool ObjectsNeedContacts(const btCollisionObject* a, const btCollisionObject* b) const;

private:
    enum class ContactKind : uint8_t { Trigger, Collision };
    struct Contact {
        uint64_t idA = 0, idB = 0;  // idA < idB
        Collider* a = nullptr;
        Collider* b = nullptr;
        ContactKind kind = ContactKind::Trigger;
        Vec3 point, normalOnA;  // normal points from b towards a
        bool operator<(const Contact& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
    };
    enum class EventKind : uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind = EventKind::TriggerEnter;
        Ref<Collider> a, b;
        Vec3 point, normalOnA, relativeVelocityA;
    };

    void SyncColliders();
    void SyncBodies();
    void SyncBodyChildren(Rigidbody& body);
    void WriteBackBodies();
    void CollectContacts();
    void CompareContacts();
    void PlaceStandalone(Collider& collider);
    bool FitIfScaled(Collider& collider);
    void AttachToBody(Collider& collider, Rigidbody& body);
    void DetachFromBody(Collider& collider);
    void InsertStandalone(Collider& collider);
    void Rehome(Collider& collider);
    void UpdateChildPose(Collider& collider, Rigidbody& body);
    void UpdateMass(Rigidbody& body);
    // Bullet asks this before pairing two child shapes of compound bodies.
    static bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
    Rigidbody* FindBodyFor(const Collider& collider) const;
    Vec3 VelocityOf(const Collider& collider) const;
    void PushEvent(EventKind kind, const Contact& contact);
    void Deliver(size_t eventIndex, bool toA);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;

    Vec3 gravity_{0, -9.81f, 0};
    std::array<uint32_t, 32> layerMatrix_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Contact> ongoing_, current_;
    std::vector<Event> events_;
    std::vector<Ref<Component>> hookTargets_;
    std::vector<Collider*> scratch_;
    bool dispatching_ = false;
    uint64_t stepsDone_ = 0;
};

}  // namespace pw
