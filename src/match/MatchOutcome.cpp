#include "match/MatchOutcome.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "platform/store/PreferenceStore.h"
#include "racers/PlayerController.h"

void MatchOutcome::PayCoins(int coins) {
    if (DataManager* data = DataManager::ins.Get()) data->playerData.AddGem(coins);
}

void MatchOutcome::PlayerWon(int& level, float seconds, const Next& next) {
    const int won = level;
    level = StoredNumbers::NextLevel(level);
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (store) store->SetInt(PrefKeys::Level, level);
    AskInterstitial();
    if (next) next();
    if (FirebaseManager* analytics = FirebaseManager::ins.Get()) {
        const int retry = store ? store->GetInt(PrefKeys::CountPlayKey(won), 0) : 0;
        analytics->E_LevelComplete(level, int(seconds), retry);
    }
}

void MatchOutcome::PlayerLost(int level, int island) {
    if (FirebaseManager* analytics = FirebaseManager::ins.Get()) analytics->E_LevelFail(level + 1, "fail", island);
}

void MatchOutcome::PlayerQuit(std::optional<int> level, int island, const Next& next) {
    AskInterstitial();
    if (next) next();
    FirebaseManager* analytics = FirebaseManager::ins.Get();
    if (analytics && level) analytics->E_LevelFail(*level + 1, "quit", island);
}

void MatchOutcome::AskInterstitial() {
    if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowInterstitial(nullptr, false);
}

int MatchOutcome::IslandReached(const PlayerController* player) { return player ? player->curStage + 1 : 1; }

int MatchOutcome::LevelToPlay() { return StoredNumbers::Level(pw::PreferenceStore::Instance()); }
