#pragma once
// One skin of the catalogue: its id, its shop icon and the racer model that wears it.
#include <string>

#include "core/PlayerSkin.h"

namespace pw {
struct Template;
}

struct SkinInfo {
    PlayerSkin id = PlayerSkin::Skin_0;
    std::string icon;                     // name of the shop picture
    const pw::Template* model = nullptr;  // the character model template (null until skins are built)
};
