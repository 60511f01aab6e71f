#pragma once
// The racer the person steers; the island last reported to analytics is kept here.
#include "racers/CharacterBase.h"

class PlayerController : public CharacterBase {
public:
    int _oldCurStage = 0;
};
