#pragma once
// A steering agent: moves its object towards a followed transform on the ground plane at a set
// speed, keeps its radius apart from the other agents, and stops within stoppingDistance. It can
// be switched off (isStopped) and reports whether it stands still. When given a walkable area
// (a rectangle on the ground plane) it never leaves it. It looks for the other agents twice a
// second rather than every frame, so one that comes along is kept apart from within 0.5 s.
#include <vector>

#include "engine/Math.h"
#include "engine/Vec2.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {

class SteeringAgent : public Component {
public:
    static constexpr size_t kReservedAgents = 32;  // room kept for the agents of a busy match
    static constexpr float kRefindEvery = 0.5f;  // seconds between two searches for the others

    float speed = 3.5f;             // units per second
    float radius = 0.5f;            // kept apart from other agents' radii
    float stoppingDistance = 0.5f;  // arrives this close to the target
    float separationWeight = 1.5f;
    bool isStopped = true;  // switched off: the agent does not move
    Ref<Transform> followTarget;

    // Keeps the agent inside [min, max] on x and z (world units); cleared by ClearArea.
    void SetArea(Vec2 min, Vec2 max) {
        areaMin_ = min;
        areaMax_ = max;
        hasArea_ = true;
    }
    void ClearArea() { hasArea_ = false; }

    void SetFollow(Transform* target) { followTarget = target; }
    void ClearFollow() { followTarget.Reset(); }
    // True when the agent did not move on its last update.
    bool IsStandingStill() const { return standing_; }
    Vec3 velocity() const { return velocity_; }

    void Awake() override;
    void Update() override;

private:
    Vec3 Separation();
    void FindOthers();
    Vec3 InsideArea(Vec3 p) const;
    Vec2 areaMin_{}, areaMax_{};
    bool hasArea_ = false;
    Vec3 velocity_{};
    bool standing_ = true;
    std::vector<Ref<SteeringAgent>> others_;  // the other agents found last
    std::vector<SteeringAgent*> found_;       // scratch for the search
    float refindIn_ = 0;
};

}  // namespace pw
