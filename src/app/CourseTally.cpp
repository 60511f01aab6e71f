/*
 * Begin takes a snapshot of the kinds and positions of things in the running scene, Follow raises
 * the furthest point the player has reached, and Met compares the two whenever it is called. Only
 * z values are kept, so a thing destroyed during the match still counts, and one that moves is
 * judged by where it stood at Begin.
 */
#include "app/CourseTally.h"

#include <algorithm>

#include "course/IslandManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "hazards/Animal.h"
#include "hazards/Doll.h"
#include "hazards/RainbowBoss.h"

namespace pelliwick {

void CourseTally::Begin(float startZ) {
    things_.clear();
    bestZ_ = startZ;
    pw::Runtime* rt = pw::Runtime::Current();
    // With no runtime the list stays empty and Met returns zeros.
    if (!rt) return;
    using Met = MatchRecord::Met;
    std::vector<Animal*> animals;
    rt->FindObjectsOfType(animals);
    for (const Animal* a : animals) {
        // RainbowBoss is tested first because it is an Animal too and would otherwise be filed
        // under one of the other two kinds.
        const Met kind = dynamic_cast<const RainbowBoss*>(a) ? Met::RainbowBoss
                         : a->IsSmall()                      ? Met::SmallAnimal
                                                             : Met::AnimalBoss;
        Note(kind, a->transform()->position().z);
    }
    std::vector<Doll*> dolls;
    rt->FindObjectsOfType(dolls);
    // A doll stage may stand several dolls on its island: one stage each island.
    std::vector<const IslandManager*> stages;
    for (const Doll* d : dolls) {
        const IslandManager* island = d->mainIsland.Get();
        // The first doll found on an island gives the stage its z; dolls without an island share
        // one null entry.
        if (std::find(stages.begin(), stages.end(), island) != stages.end()) continue;
        stages.push_back(island);
        Note(Met::DollStage, d->transform()->position().z);
    }
    std::vector<pw::Collider*> colliders;
    rt->FindObjectsOfType(colliders);
    for (const pw::Collider* c : colliders) {
        const pw::GameObject* go = c->gameObject();
        if (go->CompareTag("ADS"))
            Note(Met::AdsPoint, go->transform()->position().z);
        else if (go->CompareTag("Trap"))
            Note(Met::Trap, go->transform()->position().z);
        else if (go->CompareTag("Booster"))
            Note(Met::Booster, go->transform()->position().z);
    }
}

// Keeping the maximum means that a player thrown back does not lose what was already met.
void CourseTally::Follow(float playerZ) { bestZ_ = std::max(bestZ_, playerZ); }

std::array<int, size_t(MatchRecord::Met::Count)> CourseTally::Met() const {
    std::array<int, size_t(MatchRecord::Met::Count)> met{};
    // A trap at z = 50 counts once bestZ_ is 49 or more.
    for (const Thing& t : things_)
        if (bestZ_ >= t.z - kReach) ++met[size_t(t.kind)];
    return met;
}

}  // namespace pelliwick
