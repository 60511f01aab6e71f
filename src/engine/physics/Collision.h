#pragma once
// What a collision-enter hook is told: the other collider and where and how hard they met.
#include "engine/Math.h"

namespace pw {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // the other collider's body, if any
    Transform* transform = nullptr;  // the other collider's transform
    GameObject* gameObject = nullptr;
    Vec3 point;             // a contact point in world space
    Vec3 normal;            // points from the other collider towards the receiver
    Vec3 relativeVelocity;  // the receiver's velocity minus the other's, just before they met
};

}  // namespace pw
