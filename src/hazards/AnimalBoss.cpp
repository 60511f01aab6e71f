/*
 * Chases or wanders every frame, but only while the match is being played.
 */
#include "hazards/AnimalBoss.h"

#include "match/GameManager.h"

void AnimalBoss::Update() {
    if (GameManager::ins && GameManager::ins->isGamePlaying) ChaseStep();
}
