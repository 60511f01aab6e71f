#pragma once
// Keeps the computer racers of the current match at the start, for a test of the player's
// own play rather than a race.
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "racers/AIPlayer.h"

namespace pwtest {

inline void HoldComputerRacers(pw::Runtime& runtime) {
    std::vector<AIPlayer*> racers;
    runtime.FindObjectsOfType(racers);
    for (AIPlayer* ai : racers) {
        ai->StopAllCoroutines();
        pw::Tweens::KillTweensOf(ai->transform());
        ai->isBlockControl = true;
    }
}

}  // namespace pwtest
