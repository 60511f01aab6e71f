#pragma once
// The catalogue of every skin in the game, in shop order.
#include <vector>

#include "core/SkinInfo.h"

struct SkinRegister {
    std::vector<SkinInfo> listSkin;
};
