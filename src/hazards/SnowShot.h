#pragma once
// A soldier's thrown snowball: flies straight, without gravity, towards the point it was aimed
// at and goes back to the pool after 3 s, or when it breaks on a racer.
#include "engine/Math.h"
#include "engine/core/Sequence.h"
#include "match/state/BreakableShot.h"

class SnowShot : public BreakableShot {
public:
    static constexpr float kLifetime = 3;
    static constexpr float kAimLift = 0.5f;

    float speed = 5;
    bool isShooting = false;
    pw::Vec3 vect{};

    void Shoot(pw::Vec3 target);
    void OnBreak() override;
    void Update() override;
    void OnDisable() override;

private:
    pw::Coroutine lifetime_;
};
