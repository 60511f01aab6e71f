#pragma once
// On an animal's model, where its body collider is: the animal it belongs to. AnimalEvent is the
// one kind; the racers find an animal's body through this.
#include "engine/core/Component.h"

class AnimalHazard;

class AnimalBody : public pw::Component {
public:
    virtual AnimalHazard* Owner() const = 0;
};
