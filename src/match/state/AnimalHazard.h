#pragma once
// What the islands and the racers see of an animal: its kind, its steering agent, whether its
// body still knocks a racer down, and what they do to it (place it on its island, hit it with a
// ball). Animal is the one kind; the islands and the racers sit below the hazards and reach an
// animal through this.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/state/AnimalType.h"

namespace pw {
class SteeringAgent;
class Transform;
}  // namespace pw

class AnimalHazard : public pw::Component {
public:
    pw::Ref<pw::SteeringAgent> agent;
    AnimalType type = AnimalType::Boss;
    bool isTriggered = false;

    // Right after the island spawned it.
    virtual void SetupSpawn(int islandIndex) = 0;
    virtual void GetHit(pw::Transform* transHit, float dam) = 0;
    virtual void GetHit(pw::Transform* transHit) = 0;
    // A racer who touches it falls: not once it is dying, nor while it sleeps.
    virtual bool CanKnockDown() const = 0;
    // Normal animals and creeps, the ones a ball knocks over.
    bool IsSmall() const { return type == AnimalType::Normal || type == AnimalType::Crep; }
};
