/*
 * Runs the inherited chase decision each frame, and only during play: ChaseStep reads
 * MatchState::instance without checking it.
 */
#include "hazards/AnimalBoss.h"

#include "match/state/MatchState.h"

void AnimalBoss::Update() {
    if (MatchState::instance && MatchState::instance->isGamePlaying) ChaseStep();
}
