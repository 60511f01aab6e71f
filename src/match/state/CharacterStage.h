#pragma once
// The states of a racer; the animator shows each through its "stage" value.
#include <cstdint>

enum class CharacterStage : int32_t {
    None = 0,
    Idle = 1,
    Run0 = 2,
    Run1 = 3,
    Run2 = 4,
    Die = 5,
    Kick = 6,
    Ice_Move = 7,
    Lava_Move = 8,
    Jump = 9,
    Ice_Move_Auto = 10,
    Slide = 11,
};
