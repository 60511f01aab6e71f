/*
 * Each update adds a unit pull towards the target to a weighted push away from nearby agents,
 * scales the sum to this frame's step, clamps the result to the area and moves the transform
 * there. The search for other agents runs inside the push, on its own countdown.
 */
#include "engine/nav/SteeringAgent.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace pw {

namespace {
Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
}  // namespace

void SteeringAgent::FindOthers() {
    found_.clear();
    Runtime::Current()->FindObjectsOfType(found_);
    others_.clear();
    for (SteeringAgent* other : found_)
        if (other != this) others_.emplace_back(other);
}

// A push away from every agent closer than the two radii, stronger the deeper the overlap.
Vec3 SteeringAgent::Separation() {
    // The countdown starts at 0, so the first call searches at once.
    if ((refindIn_ -= Time::deltaTime()) <= 0) {
        refindIn_ = kRefindEvery;
        FindOthers();
    }
    Vec3 push{};
    const Vec3 me = transform()->position();
    for (const Ref<SteeringAgent>& ref : others_) {
        SteeringAgent* other = ref.Get();
        if (!other || !other->isActiveAndEnabled()) continue;
        Vec3 away = Flat(me - other->transform()->position());
        float reach = radius + other->radius;
        float d = away.Magnitude();
        if (d >= reach) continue;
        // With radii of 0.5 each, reach is 1 and a distance of 0.25 pushes with 0.75. Agents at
        // almost the same spot get a fixed direction, avoiding a division by zero.
        push += (d > 1e-4f ? away * (1 / d) : Vec3{1, 0, 0}) * ((reach - d) / reach);
    }
    return push;
}

Vec3 SteeringAgent::InsideArea(Vec3 p) const {
    if (!hasArea_) return p;
    return {std::clamp(p.x, areaMin_.x, areaMax_.x), p.y, std::clamp(p.z, areaMin_.y, areaMax_.y)};
}

// The separation search keeps room for the agents, so it never allocates.
void SteeringAgent::Awake() {
    found_.reserve(kReservedAgents);
    others_.reserve(kReservedAgents);
}

void SteeringAgent::Update() {
    // Set first, so each early return below reports standing still with zero velocity.
    standing_ = true;
    velocity_ = {};
    Transform* target = followTarget.Get();
    if (isStopped || !target) return;
    const Vec3 me = transform()->position();
    Vec3 to = Flat(target->position() - me);
    float d = to.Magnitude();
    Vec3 seek = d > stoppingDistance ? to * (1 / d) : Vec3{};
    Vec3 steer = seek + Separation() * separationWeight;
    float m = steer.Magnitude();
    if (m < 1e-4f) return;
    float step = speed * Time::deltaTime();
    if (d > stoppingDistance) step = std::min(step, d - stoppingDistance + radius);
    // Steering longer than 1 is cut to one full step, while 0.5 moves half a step.
    Vec3 next = InsideArea(me + steer * (step / std::max(m, 1.0f)));
    Vec3 moved = next - me;
    if (moved.Magnitude() < 1e-5f) return;  // pressed against the area's edge
    velocity_ = moved * (1 / std::max(Time::deltaTime(), 1e-6f));
    transform()->SetPosition(next);
    standing_ = false;
}

}  // namespace pw
