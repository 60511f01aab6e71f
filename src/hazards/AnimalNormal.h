#pragma once
// A normal animal: follows its follow target, facing it, until a ball knocks it away; it drops
// coins 1.75 s after the hit.
#include "engine/core/Sequence.h"
#include "hazards/Animal.h"

class AnimalNormal : public Animal {
public:
    static constexpr float kFaceTime = 0.5f;
    static constexpr float kRetry = 0.1f;

    using Animal::GetHit;
    using Animal::SetupSpawn;
    void SetupSpawn(pw::Transform* transFollow);
    void EvtIdleEnd() override {}
    void IdleEnd() override {}
    void MoveEnd() override {}
    void GetHit(pw::Transform* transHit) override;
    void Update() override;

private:
    pw::Sequence FaceSequence();
};
