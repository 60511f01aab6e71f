#include "hazards/AnimalBoss.h"

#include "match/state/MatchState.h"

void AnimalBoss::Update() {
    if (MatchState::ins && MatchState::ins->isGamePlaying) ChaseStep();
}
