#pragma once
// Putting a skin on: on the player's racer when a match is loaded (which owns, wears and saves
// it), otherwise straight on the progress record. The shop's cells and the skin offer share it.
#include "core/PlayerSkin.h"

class Wardrobe {
public:
    static void WearSkin(PlayerSkin skin);
};
