#include "match/MatchOutcome.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "match/GameManager.h"
#include "platform/store/PreferenceStore.h"
#include "racers/PlayerController.h"

namespace {

// The 1-based island the player had reached, for the analytics of a match that ended early.
int CurrentIsland(const GameManager& match) { return match.player ? match.player->curStage + 1 : 1; }

}  // namespace

void MatchOutcome::PayCoins(int coins) {
    if (DataManager* data = DataManager::ins.Get()) data->playerData.AddGem(coins);
}

void MatchOutcome::PlayerWon(GameManager& match, const Next& next) {
    const int won = match.level;
    match.level = StoredNumbers::NextLevel(match.level);
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    if (store) store->SetInt(PrefKeys::Level, match.level);
    AskInterstitial();
    if (next) next();
    if (FirebaseManager* analytics = FirebaseManager::ins.Get()) {
        const int retry = store ? store->GetInt(PrefKeys::CountPlayKey(won), 0) : 0;
        analytics->E_LevelComplete(match.level, int(match.timeplay), retry);
    }
}

void MatchOutcome::PlayerLost(const GameManager& match) {
    if (FirebaseManager* analytics = FirebaseManager::ins.Get())
        analytics->E_LevelFail(match.level + 1, "fail", CurrentIsland(match));
}

void MatchOutcome::PlayerQuit(const GameManager* match, const Next& next) {
    AskInterstitial();
    if (next) next();
    FirebaseManager* analytics = FirebaseManager::ins.Get();
    if (analytics && match) analytics->E_LevelFail(match->level + 1, "quit", CurrentIsland(*match));
}

void MatchOutcome::AskInterstitial() {
    if (AdsManager* ads = AdsManager::ins.Get()) ads->ShowInterstitial(nullptr, false);
}

int MatchOutcome::LevelToPlay() { return StoredNumbers::Level(pw::PreferenceStore::Instance()); }
