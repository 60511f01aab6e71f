#pragma once
// A soldier of a doll stage: once the player is on its island it throws snowballs at a racer of
// that island drawn at random (never one on a bridge), until the player moves on. The throw clip
// spawns the snowball in its hand and lets it go through DollGuardModel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace pw {
class Animator;
struct Template;
}  // namespace pw
class CharacterBase;
#include "course/IslandManager.h"

class DollGuard : public pw::Component {
public:
    static constexpr float kTurnTime = 0.5f;
    static constexpr int kPrewarmBalls = 3;  // made before the race: what its throws keep in the air

    pw::Ref<pw::Animator> anim;
    const pw::Template* objSnow = nullptr;
    pw::Ref<pw::Transform> transHand;
    pw::Ref<IslandManager> mainIsland;
    int ownIslandIndex = 0;
    pw::Ref<pw::Transform> snowObject;
    pw::Ref<pw::Transform> target;

    void Start() override;
    pw::Transform* FindTarget() const;
    void SpawnSnow();
    void ThrowSnow();

private:
    pw::Sequence ThrowSequence();

    mutable std::vector<CharacterBase*> onIsland_;  // scratch of FindTarget
};
