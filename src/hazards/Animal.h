#pragma once
// Base component on the root of every animal: its set-up, the animation it wants, the wander
// along a random island path, the death that drops coins and smoke, and the ball hit of a creep
// (it flips, hops towards the ball and dies a second after landing). The island calls SetupSpawn
// right after spawning it.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/core/Ref.h"
#include "hazards/AnimStage.h"
#include "match/state/AnimalHazard.h"
#include "match/state/AnimalInfo.h"
#include "match/state/AnimalName.h"
#include "match/state/AnimalType.h"

namespace pw {
class Animator;
class SteeringAgent;
class Transform;
}  // namespace pw
class IslandManager;

class Animal : public AnimalHazard {
public:
    static constexpr float kFlipTime = 0.25f;
    static constexpr float kHopTime = 0.75f;
    static constexpr float kDieDelay = 1.0f;

    pw::Ref<pw::Transform> trans;
    pw::Ref<pw::Transform> transRotate;
    pw::Ref<pw::Animator> anim;
    AnimalName animalName = AnimalName::None;
    int ownIslandIndex = 0;
    const AnimalInfo* info_ = nullptr;  // the catalogue entry, owned by the scene configuration
    int idleEndCount = 0;
    bool isMoving = false;
    bool isFollowing = false;
    bool isDead = false;  // hit and dying (a creep too, once a ball flipped it)
    AnimStage ani_stage = AnimStage::Idle;
    AnimStage ani_stage_old = AnimStage::None;

    void Awake() override;
    void LateUpdate() override;

    void SetupSpawn(int islandIndex) override;
    virtual void EvtIdleEnd();
    virtual void IdleEnd();
    virtual void MoveEnd();
    void GetHit(pw::Transform* transHit, float dam) override;
    void GetHit(pw::Transform* transHit) override;
    virtual void HitEnd() {}

    void DieEnd();
    void SetAnimation(AnimStage stage) { ani_stage = stage; }
    // The steering agent's follow target (null for none).
    pw::Transform* agentFollow() const;
    // Not once it is dying, nor while it sleeps (see AnimalHerd).
    bool CanKnockDown() const override { return !isDead && isActiveAndEnabled(); }
    // The coins an animal of this catalogue type drops.
    static int DrawCoinCount(AnimalType infoType);

protected:
    void SetAgent(bool on);
    void SetAgentFollow(pw::Transform* target);
    void StopAgent();
    void KeepToIsland();
    // Runs the root along the start point and 7 to 9 random points of the animal's island;
    // false when there is no island to walk on.
    bool RunWanderPath(std::function<void()> onUpdate, std::function<void()> onComplete);
    IslandManager* Island() const;
    bool PlayerMovedOn() const;
    float WanderSpeed() const;

private:
    std::vector<pw::Vec3> wanderPath_;  // storage kept from walk to walk
};
