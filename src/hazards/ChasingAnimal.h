#pragma once
// What the two boss kinds share: every 0.5 s the distance to each of the first four racers
// (1000 for an empty entry or a racer on a bridge), leaving the game once the player has moved
// to a later island; every frame the chase of the nearest racer strictly within distanceAttack
// (the earlier racer on a tie), or a wander when none is near.
#include <array>

#include "engine/core/Sequence.h"
#include "hazards/Animal.h"

class ChasingAnimal : public Animal {
public:
    static constexpr int kMaxRacers = 4;
    static constexpr float kFar = 1000;
    static constexpr float kDistanceInterval = 0.5f;

    float distanceAttack = 8;
    std::array<float, kMaxRacers> listDistance{};
    pw::Ref<pw::Transform> chaseTarget;
    pw::Ref<pw::Transform> oldTarget_;
    float minDis_ = kFar;

    void OnEnable() override;
    // Boss kinds never die of idling, and a wander does not end their hittable time.
    void EvtIdleEnd() override {}
    void IdleEnd() override;
    void MoveEnd() override {}

    // One distance pass over the racers.
    void MeasureDistances();
    // One frame's chase decision.
    void ChaseStep();

protected:
    pw::Sequence DistanceSequence();

private:
    bool warnedTooMany_ = false;
};
