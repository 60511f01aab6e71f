#pragma once
// Base component on the root of every animal; the island calls SetupSpawn right after spawning it.
#include "hazards/AnimalName.h"
#include "hazards/AnimalType.h"
#include "platform/core/Component.h"

class Animal : public pw::Component {
public:
    AnimalType type = AnimalType::Boss;
    AnimalName animalName = AnimalName::None;
    int _islandIndex = 0;

    virtual void SetupSpawn(int isLandIndx) { _islandIndex = isLandIndx; }
};
