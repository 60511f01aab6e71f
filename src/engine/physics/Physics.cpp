/*
 * Lets scene code reach the physics world without holding a pointer to it: the static calls look
 * up the current world through World and forward their arguments. With no current world the lookup
 * logs an error; queries then report no hit, leave the output list as it was, and settings are
 * dropped. No pointer is kept between calls, so a call works on whichever world is current at that
 * moment.
 */
#include "engine/physics/Physics.h"

#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace pw {
namespace {

PhysicsWorld* World() {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) Log::Error("[physics] no frame loop is running; create the frame loop before using physics");
    return world;
}

}  // namespace

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
    PhysicsWorld* world = World();
    return world && world->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

void Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
    if (PhysicsWorld* world = World()) world->OverlapSphere(center, radius, layerMask, out);
}

Vec3 Physics::gravity() {
    PhysicsWorld* world = World();
    // Callers get a usable downward vector even when no world exists.
    return world ? world->gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(const Vec3& gravity) {
    if (PhysicsWorld* world = World()) world->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsWorld* world = World()) world->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsWorld* world = World();
    return world && world->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace pw
