#include "match/GameManager.h"
#include "core/StoredNumbers.h"

#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "core/GameHelper.h"
#include "core/ObjectPool.h"
#include "core/PrefKeys.h"
#include "core/Timer.h"
#include "course/ConnectorManager.h"
#include "course/MapManager.h"
#include "hazards/ItemGold.h"
#include "match/GameConfig.h"
#include "match/MatchOutcome.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Runtime.h"
#include "platform/core/TemplateRegistry.h"
#include "platform/store/PreferenceStore.h"
#include "racers/PlayerController.h"

namespace {

pw::Vec3 InsideUnitSphere() {
    while (true) {
        pw::Vec3 p{pw::Random::Float(-1, 1), pw::Random::Float(-1, 1), pw::Random::Float(-1, 1)};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

}  // namespace

void GameManager::Awake() {
    ins = this;
    isSetupDone = false;
    if (AdsManager::ins)
        AdsManager::ins->levelIndex = [self = pw::Ref<GameManager>(this)] { return self ? self->level : 0; };
}

void GameManager::OnDestroy() {
    if (ins == this) ins.Reset();
}

void GameManager::Start() { StartCoroutine(ie_Start()); }

void GameManager::FixedUpdate() { timeplay += pw::Runtime::kFixedStep; }

pw::Sequence GameManager::ie_Start() {
    pw::PreferenceStore* store = pw::PreferenceStore::Instance();
    level = levelOverride ? StoredNumbers::SoundLevel(*levelOverride, "--level") : StoredNumbers::Level(store);
    if (AdsManager::ins) AdsManager::ins->SetAdResume(true);
    if (!(AdsManager::ins && AdsManager::ins->IS_TEST_MAP)) BuildCourse();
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
    return (!isCanvasReady || isCanvasReady()) && MapManager::ins && ConnectorManager::ins;
}

void GameManager::BuildCourse() {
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
    int n = int(listMap.size());
    // A stored level below zero still names a course.
    const pw::Template* course = listMap[size_t(((level % n) + n) % n)];
    pw::Runtime* runtime = pw::Runtime::Current();
    if (!course || !runtime) return;
    pw::GameObject* copy = runtime->templates().Instantiate(*course, mapParent.Get());
    if (!copy) return;
    copy->transform()->SetPosition({0, 0, 0});
    if (auto* builder = copy->GetComponent<MapManager>()) builder->GenMap();
    pw::Log::Info("[match] level " + std::to_string(level + 1) + ": prepared course " +
                  std::to_string(((level % n) + n) % n + 1));
}

void GameManager::StartGame() {
    onMatchStart.Raise();
    isGamePlaying = true;
    if (FirebaseManager::ins) FirebaseManager::ins->E_LevelStart(level + 1, 1);
    timeplay = 0;
    if (player) {
        player->curStage = 0;
        player->_oldCurStage = 0;
    }
    if (pw::PreferenceStore* store = pw::PreferenceStore::Instance()) {
        std::string key = PrefKeys::CountPlayKey(level);
        store->SetInt(key, store->GetInt(key, 0) + 1);
    }
}

void GameManager::SetEndGame(int id, CharacterBase* character) { onMatchEnd.Raise(id, character); }

void GameManager::SetEndGame(int id, CharacterBase* character, int coinsWon) {
    MatchOutcome::PayCoins(coinsWon);
    onMatchEnd.Raise(id, character);
}

void GameManager::TestEndgame() { SetEndGame(0, player.Get()); }

const AnimalInfo* GameManager::GetAnimal(AnimalName name) const {
    if (!GameConfig::ins) return nullptr;
    for (const AnimalInfo& info : GameConfig::ins->animalRegister.listAnimalRegister)
        if (info.name == name) return &info;
    return nullptr;
}

const AnimalInfo* GameManager::RandomAnimalOf(AnimalType type) const {
    if (!GameConfig::ins) return nullptr;
    std::vector<const AnimalInfo*> matching;
    for (const AnimalInfo& info : GameConfig::ins->animalRegister.listAnimalRegister)
        if (info.type == type) matching.push_back(&info);
    if (matching.empty()) return nullptr;
    return matching[size_t(pw::Random::Int(0, int(matching.size()) - 1))];
}

void GameManager::SpawnCoin(int numCoin, pw::Vec3 pos) {
    if (!objCoin) return;
    for (int i = 0; i < numCoin; ++i) {
        pw::GameObject* coin =
            ObjectPool::Spawn(*objCoin, pos + InsideUnitSphere() + pw::Vec3{0, 2, 0}, pw::QuatIdentity());
        int value = pw::Random::Int(75, 99);
        if (auto* gold = coin ? coin->GetComponent<ItemGold>() : nullptr) gold->Setup(value);
    }
}

void GameManager::SpawnSmoke(pw::Vec3 pos, pw::Vec3 scale, float timeAlice) {
    if (!fx_Smoke) return;
    pw::GameObject* smoke = ObjectPool::Spawn(*fx_Smoke, pos, pw::QuatIdentity());
    if (!smoke) return;
    smoke->transform()->SetLocalScale(scale);
    Timer::Schedule(this, timeAlice, [puff = pw::Ref<pw::GameObject>(smoke)] {
        if (puff) ObjectPool::Return(puff.Get());
    });
}
