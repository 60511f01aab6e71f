/*
 * Routes a skin change to the match's player if there is one, and otherwise updates and saves the
 * stored record.
 */
#include "screens/Wardrobe.h"

#include "core/DataManager.h"
#include "core/Require.h"
#include "match/GameManager.h"
#include "racers/PlayerController.h"

void Wardrobe::WearSkin(PlayerSkin skin) {
    GameManager* match = GameManager::instance.Get();
    if (PlayerController* player = match ? match->player.Get() : nullptr) {
        player->WearSkin(skin);
        return;
    }
    DataManager* data = Require<DataManager>();
    if (!data) return;
    PlayerData& record = data->playerData;
    // Added only when absent, so wearing an owned skin again makes no duplicate.
    if (!record.CheckSkinCollected(skin)) record.skinCollected.push_back(skin);
    record.skinUsed = skin;
    data->SaveData();
}
