#pragma once
// One entry of the animal catalogue.
#include "match/state/AnimalName.h"
#include "match/state/AnimalType.h"

namespace pw {
struct Template;
}

struct AnimalInfo {
    AnimalName name = AnimalName::None;
    AnimalType type = AnimalType::Boss;
    float speed = 3;                    // world units per second along a wander path
    const pw::Template* obj = nullptr;  // the animal's template
};
