/*
 * Puts the listed animals to sleep in Awake, polls each frame until a racer arrives, then wakes
 * them together and keeps the normal ones in a line. The island index is looked up while asleep
 * and stored on waking, since the later player check compares against it. The herd wakes once and
 * has no way back to sleep.
 */
#include "hazards/AnimalHerd.h"

#include "core/Require.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/nav/SteeringAgent.h"
#include "hazards/Animal.h"
#include "hazards/AnimalNormal.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

void AnimalHerd::Awake() {
    for (const pw::Ref<Animal>& ref : listAnimal)
        if (Animal* a = ref.Get()) SetAsleep(*a, true);
}

void AnimalHerd::SetAsleep(Animal& animal, bool asleep) {
    animal.SetEnabled(!asleep);
    if (pw::Animator* a = animal.anim.Get()) a->SetEnabled(!asleep);
    if (pw::SteeringAgent* agent = animal.agent.Get()) agent->SetEnabled(!asleep);
}

int AnimalHerd::IslandIndex() const {
    const MapManager* map = Require<MapManager>();
    if (!map || !island) return -1;
    for (size_t i = 0; i < map->listIsland.size(); ++i)
        if (map->listIsland[i].Get() == island.Get()) return int(i);
    return -1;
}

// On the island, past it, or on the snow bridge that leads onto it.
bool AnimalHerd::Reached(const CharacterBase& racer, int index) {
    // For index 3, a racer with curStage 2 counts only while isInBridge is set; curStage 3 or more
    // counts either way.
    return racer.curStage >= index || (racer.curStage == index - 1 && racer.isInBridge);
}

bool AnimalHerd::ShouldWake() const {
    const MatchState* match = MatchState::instance.Get();
    if (!match || !match->isGamePlaying) return false;
    const int index = IslandIndex();
    if (index < 0) return false;
    if (const PlayerController* p = match->player.Get(); p && Reached(*p, index)) return true;
    for (const pw::Ref<CharacterBase>& ref : match->listAllPlayer)
        if (const CharacterBase* c = ref.Get(); c && Reached(*c, index)) return true;
    return false;
}

void AnimalHerd::WakeUp() {
    isAwake = true;
    ownIslandIndex = IslandIndex();
    for (const pw::Ref<Animal>& ref : listAnimal) {
        Animal* a = ref.Get();
        if (!a) continue;
        SetAsleep(*a, false);
        // Each animal gets the general set-up first; a normal one then gets its own, which starts
        // it following the lead. KeepLine below replaces that target for those that have another
        // animal ahead.
        a->SetupSpawn(ownIslandIndex);
        if (auto* normal = dynamic_cast<AnimalNormal*>(a)) normal->SetupSpawn(Lead());
    }
    KeepLine();
}

void AnimalHerd::Update() {
    if (!isAwake) {
        if (ShouldWake()) WakeUp();
        return;
    }
    KeepLine();
    const MatchState* match = MatchState::instance.Get();
    const PlayerController* p = match ? match->player.Get() : nullptr;
    // Waking can be caused by any racer, but the follow point starts to roam only when the player
    // stands on this very island, and isLeading_ keeps the coroutine from being started a second
    // time.
    if (isLeading_ || !island || !p || p->curStage != ownIslandIndex) return;
    isLeading_ = true;  // the roaming ends by itself once the player moves on, for good
    island->StartCoroutine(island->MoveToFollowPosSequence(ownIslandIndex));
}

pw::Transform* AnimalHerd::Lead() const {
    return island && island->transFollow ? island->transFollow.Get() : transform();
}

// Walks the list with "ahead" as the last living walker. With normal animals A, B and C and B
// dead, A follows the lead and C follows A, so a death closes the gap on the next frame. The
// target is set only when it differs.
void AnimalHerd::KeepLine() {
    pw::Transform* ahead = Lead();
    for (const pw::Ref<Animal>& ref : listAnimal) {
        Animal* a = ref.Get();
        if (!a || a->type != AnimalType::Normal || a->isDead || !a->agent) continue;
        if (a->agentFollow() != ahead) a->agent->SetFollow(ahead);
        ahead = a->trans.Get();
    }
}
