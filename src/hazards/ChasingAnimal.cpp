/*
 * Splits the chase into a slow measuring loop and a decision per frame. DistanceSequence refreshes
 * listDistance, whose entries share their index with listAllPlayer, and ChaseStep picks a target
 * from those stored values, so they can be up to about half a second old. isMoving marks a running
 * wander and isFollowing a running chase; ChaseStep switches between the two.
 */
#include "hazards/ChasingAnimal.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "match/state/MatchState.h"
#include "racers/CharacterBase.h"

void ChasingAnimal::OnEnable() { StartCoroutine(DistanceSequence()); }

pw::Sequence ChasingAnimal::DistanceSequence() {
    while (true) {
        MeasureDistances();
        co_await pw::WaitForSeconds{kDistanceInterval};
        // Checked after the wait, so the animal lives at least one interval after being enabled.
        if (PlayerMovedOn()) {
            pw::Object::Destroy(gameObject());
            co_return;
        }
    }
}

void ChasingAnimal::MeasureDistances() {
    // Entries not measured in this pass stay at kFar, which keeps empty slots and racers on a
    // bridge out of the chase as long as distanceAttack is no larger.
    listDistance.fill(kFar);
    if (!MatchState::instance) return;
    const auto& racers = MatchState::instance->listAllPlayer;
    if (int(racers.size()) > kMaxRacers && !warnedTooMany_) {
        warnedTooMany_ = true;
        pw::Log::Error("[hazards] " + gameObject()->name + " tracks " + std::to_string(kMaxRacers) +
                       " racers but the match lists " + std::to_string(racers.size()) +
                       "; the ones past the fourth are not chased");
    }
    pw::Vec3 me = trans ? trans->position() : transform()->position();
    for (size_t i = 0; i < racers.size() && i < size_t(kMaxRacers); ++i) {
        CharacterBase* r = racers[i].Get();
        if (!r || r->isInBridge) continue;
        listDistance[i] = pw::Vec3::Distance(me, r->transform()->position());
    }
}

void ChasingAnimal::ChaseStep() {
    chaseTarget.Reset();
    minDis_ = kFar;
    const auto& racers = MatchState::instance->listAllPlayer;
    for (size_t i = 0; i < racers.size() && i < size_t(kMaxRacers); ++i) {
        CharacterBase* r = racers[i].Get();
        // Both comparisons are strict: with distances 6, 6, 9, 1000 and an attack distance of 8,
        // the first racer wins and the second 6 does not replace it.
        if (!r || !(listDistance[i] < distanceAttack) || !(listDistance[i] < minDis_)) continue;
        minDis_ = listDistance[i];
        chaseTarget = r->transRotate ? r->transRotate.Get() : r->transform();
    }
    pw::Transform* target = chaseTarget.Get();
    if (!target) {
        oldTarget_.Reset();
        // A new wander starts only when none is running. Its end callback clears isMoving, so the
        // next frame without a target begins another.
        if (!isMoving) {
            StopAgent();
            IdleEnd();
        }
        isMoving = true;
        isFollowing = false;
        return;
    }
    // Ends tweens still moving the root from the wander, which would otherwise compete with the
    // agent that takes over.
    if (isMoving && trans) pw::Tweens::KillTweensOf(trans.Get());
    if (pw::Transform* model = transRotate.Get()) {
        pw::Vec3 at = target->position();
        // Looking at the target's x and z but the model's own height keeps the model upright.
        model->LookAt({at.x, model->position().y, at.z});
    }
    // The model is turned every frame, but the agent is set up only when a chase starts or its
    // target changes.
    if (isFollowing && target == oldTarget_.Get()) return;
    oldTarget_ = target;
    isMoving = false;
    isFollowing = true;
    ani_stage = AnimStage::Walk;
    SetAgentFollow(target);
    SetAgent(true);
}

void ChasingAnimal::IdleEnd() {
    ani_stage = AnimStage::Walk;
    pw::Transform* model = transRotate.Get();
    if (model) {
        pw::Tweens::KillTweensOf(model);
        pw::Tweens::LocalRotate(model, {0, 0, 0}, 0.5f);
    }
    RunWanderPath(
        [this] {
            if (transRotate) transRotate->SetLocalRotation(pw::QuatIdentity());
        },
        [this] { isMoving = false; });
}
