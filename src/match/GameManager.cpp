/*
 * Takes a match from scene start to its end. StartSequence settles the level, builds the course,
 * waits for the screens and course managers, fills the pools and only then sets isSetupDone, with
 * play still off. StartGame switches play on and resets the clock and the player's stage. Ending a
 * match raises onMatchEnd and leaves the reaction to its subscribers.
 */
#include "match/GameManager.h"

#include "ads/AdsManager.h"
#include "analytics/AnalyticsManager.h"
#include "core/GameHelper.h"
#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/StoredNumbers.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Runtime.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/store/PreferenceStore.h"
#include "hazards/ItemGold.h"
#include "match/MatchOutcome.h"
#include "racers/PlayerController.h"

void GameManager::Awake() {
    MatchState::Awake();
    instance = this;
    isSetupDone = false;
    // The callback holds a Ref instead of a bare pointer, so it can answer 0 once this manager is
    // gone.
    if (AdsManager::instance)
        AdsManager::instance->levelIndex = [self = pw::Ref<GameManager>(this)] { return self ? self->level : 0; };
}

void GameManager::OnDestroy() {
    // Cleared only if it still names this object, so a manager destroyed late does not wipe out
    // its successor's entry.
    if (instance == this) instance.Reset();
    MatchState::OnDestroy();
}

void GameManager::Start() { StartCoroutine(StartSequence()); }

// Runs before the match starts as well; StartGame sets it back to zero, so from then on it
// measures the match.
void GameManager::FixedUpdate() { timeplay += pw::Runtime::kFixedStep; }

pw::Sequence GameManager::StartSequence() {
    pw::PreferenceStore* store = pw::PreferenceStore::Current();
    level = levelOverride ? StoredNumbers::SoundLevel(*levelOverride, "--level") : StoredNumbers::Level(store);
    if (AdsManager::instance) AdsManager::instance->SetAdResume(true);
    // With IS_TEST_MAP set no course is built here, yet the wait below still needs a MapManager
    // and a ConnectorManager.
    if (!(AdsManager::instance && AdsManager::instance->IS_TEST_MAP)) BuildCourse();
    co_await pw::WaitUntil([this] { return IsReady(); });
    PrewarmForRace();
    if (onShowRate) onShowRate();
    isSetupDone = true;
    idChar = 1;
    isGamePlaying = false;
}

// A race allocates nothing once it runs: what it makes and drops as it plays is made here.
void GameManager::PrewarmForRace() {
    if (fx_SnowBreak) ObjectPool::Prewarm(*fx_SnowBreak, kPrewarmSnowBreaks);
    if (fx_Smoke) ObjectPool::Prewarm(*fx_Smoke, kPrewarmSmoke);
    if (objCoin) ObjectPool::Prewarm(*objCoin, kPrewarmCoins);
    pw::BlockPool::Prewarm(kSmallestBlock, kSpareSmallestBlocks);
    pw::BlockPool::Prewarm(kTinyBlock, kSpareTinyBlocks);
    pw::BlockPool::Prewarm(kSmallBlock, kSpareSmallBlocks);
    pw::BlockPool::Prewarm(kMediumBlock, kSpareMediumBlocks);
    pw::BlockPool::Prewarm(pw::BlockPool::kLargestClass, kSpareLargeBlocks);
}

bool GameManager::IsReady() const {
    return (!isCanvasReady || isCanvasReady()) && MapManager::instance && ConnectorManager::instance;
}

void GameManager::BuildCourse() {
    // Levels are 0-based, so 4, logged as level 5, is the last to use a prepared course.
    if (level <= 4) {
        PlacePreparedCourse();
    } else if (mapGen) {
        mapGen->AutoGenMap();
        pw::Log::Info("[match] level " + std::to_string(level + 1) + ": generated course of " +
                      std::to_string(mapGen->listIsland.size()) + " islands");
    } else {
        pw::Log::Error("[match] the scene has no course generator (GameManager.mapGen); level " +
                       std::to_string(level + 1) + " has no course");
    }
}

void GameManager::PlacePreparedCourse() {
    GameHelper::RemoveAllChildOnEditor(mapParent.Get());
    if (listMap.empty()) {
        pw::Log::Error("[match] the scene has no prepared courses (GameManager.listMap); nothing was built");
        return;
    }
    // The double remainder below keeps the index within 0 to n - 1. With n = 5, level 3 stays 3,
    // while level -1 gives -1, then 4, then 4.
    int n = int(listMap.size());
    // A stored level below zero still names a course.
    const pw::Template* course = listMap[size_t(((level % n) + n) % n)];
    pw::Runtime* runtime = pw::Runtime::Current();
    if (!course || !runtime) return;
    pw::GameObject* copy = runtime->templates().Instantiate(*course, mapParent.Get());
    if (!copy) return;
    copy->transform()->SetPosition({0, 0, 0});
    // A course without a MapManager on its root object is left as instantiated.
    if (auto* builder = copy->GetComponent<MapManager>()) builder->GenMap();
    pw::Log::Info("[match] level " + std::to_string(level + 1) + ": prepared course " +
                  std::to_string(((level % n) + n) % n + 1));
}

void GameManager::StartGame() {
    // Handlers run before isGamePlaying, timeplay and the player's stage are set for the new
    // match, so they must not rely on those.
    onMatchStart.Raise();
    isGamePlaying = true;
    if (AnalyticsManager::instance) AnalyticsManager::instance->LogLevelStart(level + 1, 1);
    timeplay = 0;
    if (player) {
        player->curStage = 0;
        player->oldCurStage = 0;
    }
    if (pw::PreferenceStore* store = pw::PreferenceStore::Current()) {
        // Counted per level at the start, so an abandoned match counts too; a first play goes from
        // 0 to 1.
        std::string key = PrefKeys::CountPlayKey(level);
        store->SetInt(key, store->GetInt(key, 0) + 1);
    }
}

std::optional<int> GameManager::PlayerStage() const {
    // No player is reported as no value, which keeps it distinct from stage 0.
    if (!player) return std::nullopt;
    return player->curStage;
}

bool GameManager::PlayerAtEnd() const { return player && player->isRaceOver; }

void GameManager::SetEndGame(int id, CharacterBase* character) { onMatchEnd.Raise(id, character); }

void GameManager::SetEndGame(int id, CharacterBase* character, int coinsWon) {
    // Paying before the event means its handlers run with the reward already handed over.
    MatchOutcome::PayCoins(coinsWon);
    onMatchEnd.Raise(id, character);
}

void GameManager::TestEndgame() { SetEndGame(0, player.Get()); }

void GameManager::SetupCoin(pw::GameObject& coin, int value) {
    // An object without ItemGold is left unchanged.
    if (auto* gold = coin.GetComponent<ItemGold>()) gold->Setup(value);
}
