#pragma once
// The animal catalogue.
#include <vector>

#include "match/state/AnimalInfo.h"

struct AnimalScripable {
    std::vector<AnimalInfo> listAnimalRegister;
};
