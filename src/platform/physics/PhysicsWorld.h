#pragma once
// The physics world (Bullet): colliders, bodies, ray casts and contact callbacks.
namespace pw {

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    // One fixed step: moves colliders to where code put them, steps the simulation, writes
    // bodies back to their transforms and collects contacts.
    void Simulate(float dt);
    // Calls the trigger and collision hooks for the contacts of the last step.
    void DispatchContacts();
};

}  // namespace pw
