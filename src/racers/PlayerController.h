#pragma once
// The player's racer: steered by the joystick over islands and bridges.
#include "racers/CharacterBase.h"

class PlayerController : public CharacterBase {
public:
    int _oldCurStage = 0;
};
