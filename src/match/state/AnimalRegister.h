#pragma once
// The animal catalogue.
#include <vector>

#include "match/state/AnimalInfo.h"

struct AnimalRegister {
    std::vector<AnimalInfo> listAnimalRegister;
};
