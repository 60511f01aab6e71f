/*
 * Compares the player's curStage with an island index. PlayerOn also needs a running match,
 * PlayerPast does not; without a match or player both are false.
 */
#include "hazards/DollStage.h"

#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

bool DollStage::PlayerOn(int islandIndex) {
    MatchState* gm = MatchState::instance.Get();
    return gm && gm->player && gm->player->curStage == islandIndex && gm->isGamePlaying;
}

bool DollStage::PlayerPast(int islandIndex) {
    MatchState* gm = MatchState::instance.Get();
    return gm && gm->player && islandIndex < gm->player->curStage;
}
