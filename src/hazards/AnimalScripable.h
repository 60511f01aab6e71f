#pragma once
// The animal catalogue.
#include <vector>

#include "hazards/AnimalInfo.h"

struct AnimalScripable {
    std::vector<AnimalInfo> listAnimalRegister;
};
