#pragma once
// A rainbow boss: chases and wanders like an animal boss, but can be worn down. Every ball takes
// health equal to its size, a ball of 5 or more also stuns it until a second after its hit clip
// ends, and at no health left it dies into a pile of coins. It roars every 6 s while the player
// is on its island.
#include "hazards/ChasingAnimal.h"

class RainbowBoss : public ChasingAnimal {
public:
    static constexpr float scaleHpMax = 0.9756097793579102f;
    static constexpr float kStunSize = 5;
    static constexpr float kStunRecover = 1;
    static constexpr float kRoarInterval = 6;

    float maxHp = 100;
    pw::Ref<pw::Transform> transHpBar;
    float curHp = 100;
    bool isHit = false;

    using Animal::GetHit;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void GetHit(pw::Transform* transHit, float dam) override;
    void HitEnd() override;
    void UpdateHp();
    void StopFollow();
    void EnableFollow();

private:
    pw::Sequence RoarSequence();
};
