/*
 * Gives the physics step and contact dispatch empty bodies, so calling them changes nothing.
 */
#include "platform/physics/PhysicsWorld.h"

namespace pw {
PhysicsWorld::PhysicsWorld() = default;
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Simulate(float) {}
void PhysicsWorld::DispatchContacts() {}
}  // namespace pw
