/*
 * Settles what a match leaves behind as static steps that hold no state of their own. The managers
 * and the store are looked up on each call, and a step whose manager is absent is skipped. Wins
 * and quits ask for the ad, run the caller's callback and log last; a loss is only logged.
 */
#include "match/MatchOutcome.h"

#include <string>

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/DataManager.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "engine/store/PreferenceStore.h"
#include "racers/PlayerController.h"

void MatchOutcome::PayCoins(int coins) {
    if (DataManager* data = DataManager::instance.Get()) data->playerData.AddGem(coins);
}

void MatchOutcome::PlayerWon(int& level, float seconds, const Next& next) {
    // Kept because `level` is overwritten next, while the play count read below is filed under the
    // level just won.
    const int won = level;
    level = StoredNumbers::NextLevel(level);
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    // Stored before the ad and `next`, so a match that `next` starts already reads the new level
    // through LevelToPlay.
    if (store) store->SetInt(PrefKeys::Level, level);
    AskInterstitial();
    if (next) next();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.Get()) {
        const int retry = store ? store->GetInt(PrefKeys::CountPlayKey(won), 0) : 0;
        analytics->LogLevelComplete(level, int(seconds), retry);
    }
}

// Logged 1-based: level 0 goes out as 1.
void MatchOutcome::PlayerLost(int level, int island) {
    if (AnalyticsManager* analytics = AnalyticsManager::instance.Get())
        analytics->LogLevelFail(level + 1, "fail", island);
}

// An empty `level` skips only the log; the ad and `next` still run.
void MatchOutcome::PlayerQuit(std::optional<int> level, int island, const Next& next) {
    AskInterstitial();
    if (next) next();
    AnalyticsManager* analytics = AnalyticsManager::instance.Get();
    if (analytics && level) analytics->LogLevelFail(*level + 1, "quit", island);
}

void MatchOutcome::AskInterstitial() {
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial(nullptr, false);
}

// Without a player the answer is 1, the same as for curStage 0; curStage 2 gives 3.
int MatchOutcome::IslandReached(const PlayerController* player) { return player ? player->curStage + 1 : 1; }

int MatchOutcome::LevelToPlay() { return StoredNumbers::Level(pw::PreferenceStore::Current()); }
