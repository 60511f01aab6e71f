/*
 * Gives the rest of the game one shared match object, published through `instance` on waking.
 * Catalogue lookups go through GameConfig and give null when it or a matching entry is absent.
 * Coins and smoke come from the object pool, and do nothing when their template is unset.
 */
#include "match/state/MatchState.h"

#include "core/ObjectPool.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "match/state/GameConfig.h"

namespace {

// Draws points in the cube from -1 to 1 until one lies in the unit sphere, which keeps the spread
// even. (0.9, 0.9, 0) has a squared length of 1.62 and is redrawn; (0.5, 0.5, 0.5) has 0.75 and is
// kept.
pw::Vec3 InsideUnitSphere() {
    while (true) {
        pw::Vec3 p{pw::Random::Float(-1, 1), pw::Random::Float(-1, 1), pw::Random::Float(-1, 1)};
        if (p.SqrMagnitude() <= 1) return p;
    }
}

}  // namespace

void MatchState::Awake() { instance = this; }

void MatchState::OnDestroy() {
    // Another match may have taken over `instance` since; it must not be cleared then.
    if (instance == this) instance.Reset();
}

std::optional<int> MatchState::PlayerStage() const { return std::nullopt; }

bool MatchState::PlayerAtEnd() const { return false; }

void MatchState::SetEndGame(int, CharacterBase*) {}

void MatchState::SetEndGame(int, CharacterBase*, int) {}

void MatchState::SetupCoin(pw::GameObject&, int) {}

// The first entry with the name wins. The pointer leads into GameConfig's own list, so it holds
// only while that list is unchanged.
const AnimalInfo* MatchState::GetAnimal(AnimalName name) const {
    const GameConfig* config = Require<GameConfig>();
    if (!config) return nullptr;
    for (const AnimalInfo& info : config->animalRegister.listAnimalRegister)
        if (info.name == name) return &info;
    return nullptr;
}

const AnimalInfo* MatchState::RandomAnimalOf(AnimalType type) const {
    const GameConfig* config = Require<GameConfig>();
    if (!config) return nullptr;
    std::vector<const AnimalInfo*> matching;
    for (const AnimalInfo& info : config->animalRegister.listAnimalRegister)
        if (info.type == type) matching.push_back(&info);
    // Leaves early so the draw below never gets the range 0 to -1.
    if (matching.empty()) return nullptr;
    return matching[size_t(pw::Random::Int(0, int(matching.size()) - 1))];
}

void MatchState::SpawnCoin(int numCoin, pw::Vec3 pos) {
    if (!objCoin) return;
    for (int i = 0; i < numCoin; ++i) {
        // Each coin lands within 1 unit of a point 2 above `pos`: from height 0, between 1 and 3.
        pw::GameObject* coin =
            ObjectPool::Spawn(*objCoin, pos + InsideUnitSphere() + pw::Vec3{0, 2, 0}, pw::QuatIdentity());
        int value = pw::Random::Int(75, 99);
        if (coin) SetupCoin(*coin, value);
    }
}

void MatchState::SpawnSmoke(pw::Vec3 pos, pw::Vec3 scale, float timeAlive) {
    if (!fx_Smoke) return;
    pw::GameObject* smoke = ObjectPool::Spawn(*fx_Smoke, pos, pw::QuatIdentity());
    if (!smoke) return;
    smoke->transform()->SetLocalScale(scale);
    Timer::Schedule(this, timeAlive, [puff = pw::Ref<pw::GameObject>(smoke)] {
        // The puff may be gone when the delay ends, so the reference is tested before it is
        // returned.
        if (puff) ObjectPool::Return(puff.Get());
    });
}
