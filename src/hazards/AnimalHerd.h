#pragma once
// The small animals an island template places: a few creeps, and normal animals that walk in a
// line behind the island's follow point. They sleep (no steps, no clips, no harm to racers) until
// the match runs and a racer reaches the island or the bridge onto it, so that a creep's short
// life (it dies by itself at its tenth idle loop) starts when racers come by. Once the player
// stands on the island the follow point roams between its way points and the line walks after it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}
class Animal;
class CharacterBase;
class IslandManager;

class AnimalHerd : public pw::Component {
public:
    std::vector<pw::Ref<Animal>> listAnimal;  // the island's small animals; normal ones walk in this order
    pw::Ref<IslandManager> island;            // the island they live on
    bool isAwake = false;

    void Awake() override;
    void Update() override;

    // True once the match runs and a racer stands on the island or builds the bridge onto it.
    bool ShouldWake() const;
    void WakeUp();
    // The island's index in the built course; -1 while it is in none.
    int IslandIndex() const;

private:
    static void SetAsleep(Animal& animal, bool asleep);
    static bool Reached(const CharacterBase& racer, int index);
    // Every normal animal follows the nearest one before it that still walks, the first the lead.
    void KeepLine();
    pw::Transform* Lead() const;

    int ownIslandIndex = -1;
    bool isLeading_ = false;
};
