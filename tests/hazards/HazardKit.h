/*
 * Sets up just enough of a running match around a TestWorld for hazards to be driven call by call.
 * The constructor prepares the store, tags and templates, then points the global match instances
 * at an inactive GameManager, and the destructor takes those globals down again. Racers join the
 * match's list, and their knock-downs end in a counter that tests read. Since the store, instances
 * and pool are shared by the whole process, use one kit at a time and let its world outlive it.
 */
#pragma once
// A small match for the hazard tests: a match controller that is playing, the catalogue, the
// coin and smoke templates, a sound controller, the player (standing on an island) and bare
// racers that count their knock-downs.
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "content/CourseData.h"
#include "content/GameLayers.h"
#include "content/MatchTemplates.h"
#include "core/ObjectPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/PreferenceStore.h"
#include "hazards/ItemGold.h"
#include "match/GameManager.h"
#include "match/state/GameConfig.h"
#include "racers/BallDistance.h"
#include "racers/CharacterBase.h"
#include "racers/PlayerController.h"
#include "racers/SnowBall.h"
#include "support/FakeServices.h"
#include "support/TestWorld.h"

namespace pwtest {

// A racer whose knock-down only counts.
template <class Base>
class CountingRacerOf : public Base {
public:
    int hits = 0;
    // Does not call the base, so a hit racer keeps its state and can be hit again at once; each
    // call adds one.
    void GetHit(pw::Transform*, bool) override { ++hits; }
};
using CountingRacer = CountingRacerOf<CharacterBase>;
using CountingPlayer = CountingRacerOf<PlayerController>;

inline std::shared_ptr<const pw::AudioClip> Clip(const char* name) {
    // Half a second of mono sound at a constant level.
    return std::make_shared<pw::AudioClip>(name, 1, std::vector<float>(size_t(pw::AudioClip::kSampleRate / 2), 0.1f));
}

struct HazardKit {
    explicit HazardKit(TestWorld& w) : world(w) {
        // The store is a member, so it exists before this body runs; the destructor withdraws the
        // pointer before the store dies.
        pw::PreferenceStore::SetCurrent(&store);
        content::DefineTagsAndLayers(w.runtime());
        content::RegisterMatchTemplates(w.runtime(), content::CourseData{});
        // Drops pooled objects that an earlier test may have left, since they belonged to another
        // world.
        ObjectPool::Clear();
        config = w.Create("GameConfig")->AddComponent<GameConfig>();
        config->animalRegister = content::AnimalCatalogue(w.runtime(), content::CourseData{});
        pw::GameObject* matchObject = w.Create("GameManager");
        // Must come before AddComponent, so that the component never sits on an active object.
        matchObject->SetActive(false);  // its start would build a course
        match = matchObject->AddComponent<GameManager>();
        GameManager::instance = match;
        // Both instances refer to the same object, so code reaching the match through either one
        // sees the same state.
        MatchState::instance = match;
        match->isGamePlaying = true;
        match->objCoin = w.runtime().templates().Find(content::kCoin);
        match->fx_Smoke = w.runtime().templates().Find(content::kSmoke);
        match->fx_SnowBreak = w.runtime().templates().Find(content::kSnowBreak);
        sound = w.Create("Sound")->AddComponent<SoundController>();
        sound->monsterHit = {Clip("monster_hit"), 1};
        sound->monsterSound = {{Clip("roar"), 1}};
        pw::GameObject* playerObject = w.Create("Player");
        playerObject->SetActive(false);  // only its island counts here
        player = playerObject->AddComponent<CountingPlayer>();
        // The player is not added to listAllPlayer, so code that walks that list does not meet it.
        match->player = player;
    }
    ~HazardKit() {
        GameManager::instance.Reset();
        MatchState::instance.Reset();
        ObjectPool::Clear();
        pw::PreferenceStore::SetCurrent(nullptr);
    }

    // A racer at `at` on island `stage` with a ball of `ballSize` (none for 0), listed in the match.
    CountingRacer* Racer(pw::Vec3 at, int stage = 0, float ballSize = 0, bool listed = true) {
        // Numbers start at 1, so no racer made here gets id 0.
        pw::GameObject* root = world.Create("Racer" + std::to_string(++count));
        root->transform()->SetPosition(at);
        auto* c = root->AddComponent<CountingRacer>();
        // Kinematic, so gravity and contacts do not move the racer from where the test put it.
        root->AddComponent<pw::Rigidbody>()->SetKinematic(true);
        c->idCharacter = count;
        c->curStage = stage;
        pw::GameObject* snow = world.Create("objSnow", root->transform());
        snow->AddComponent<BallDistance>();
        pw::GameObject* spin = world.Create("objSnowRotate", snow->transform());
        pw::GameObject* model = world.Create("snowModel", spin->transform());
        model->SetTag("SnowBall");
        model->AddComponent<SnowBall>()->roller = c;
        model->AddComponent<pw::SphereCollider>(0.5f)->SetTrigger(true);
        c->objSnow = snow->transform();
        c->objSnowRotate = spin->transform();
        c->snowModel = model->transform();
        // The scale sits at the top of the ball's hierarchy and reaches the collider: size 6 turns
        // its radius of 0.5 into 3. With size 0 the whole branch is inactive.
        snow->transform()->SetLocalScale({ballSize, ballSize, ballSize});
        snow->SetActive(ballSize > 0);
        // Pass listed as false for a racer that exists in the world but is unknown to the match.
        if (listed) match->listAllPlayer.emplace_back(c);
        return c;
    }
    SnowBall* BallOf(CharacterBase* c) { return c->snowModel->gameObject()->GetComponent<SnowBall>(); }

    std::vector<ItemGold*> Coins() {
        std::vector<ItemGold*> coins;
        world.runtime().FindObjectsOfType(coins);
        std::erase_if(coins, [](ItemGold* g) { return !g->gameObject()->activeInHierarchy(); });
        return coins;
    }

    // An animal of the catalogue, spawned and set up on island `island` at `at`.
    template <class T>
    T* Spawn(AnimalName name, pw::Vec3 at, int island = 0) {
        // The name must be in the catalogue and T must sit on the animal's root object, as neither
        // pointer is checked.
        const AnimalInfo* info = match->GetAnimal(name);
        pw::GameObject* go = ObjectPool::Spawn(*info->obj, at, pw::QuatIdentity());
        T* animal = go->GetComponent<T>();
        // Must follow the spawn, because it tells the animal its island.
        animal->SetupSpawn(island);
        return animal;
    }

    TestWorld& world;
    pw::PreferenceStore store;
    FakeServices services;
    GameConfig* config = nullptr;
    GameManager* match = nullptr;
    SoundController* sound = nullptr;
    CountingPlayer* player = nullptr;
    int count = 0;
};

}  // namespace pwtest
