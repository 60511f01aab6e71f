/*
 * Compares an island index with the player's current stage; without a match or a player both
 * checks answer false.
 */
#include "hazards/DollStage.h"

#include "match/GameManager.h"
#include "racers/PlayerController.h"

bool DollStage::PlayerOn(int islandIndex) {
    GameManager* gm = GameManager::ins.Get();
    return gm && gm->player && gm->player->curStage == islandIndex && gm->isGamePlaying;
}

bool DollStage::PlayerPast(int islandIndex) {
    GameManager* gm = GameManager::ins.Get();
    return gm && gm->player && islandIndex < gm->player->curStage;
}
