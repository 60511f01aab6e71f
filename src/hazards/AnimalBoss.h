#pragma once
// An animal boss: wanders over its island and chases the nearest racer that comes within its
// attack distance; a racer who touches it, or whose ball does, is knocked down. It leaves the
// game when the player reaches a later island.
#include "hazards/ChasingAnimal.h"

class AnimalBoss : public ChasingAnimal {
public:
    void Update() override;
};
