/*
 * Throws snowballs in a loop that only chooses a target and plays the clip; the throw itself
 * happens in SpawnSnow and ThrowSnow, called by the clip's events in that order. The two halves
 * share target and snowObject. SpawnSnow puts a pooled ball in the hand, and ThrowSnow detaches it
 * and shoots it at the position the target has by then.
 */
#include "hazards/DollGuard.h"

#include <vector>

#include "core/ObjectPool.h"
#include "course/IslandManager.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "hazards/DollStage.h"
#include "hazards/SnowShot.h"
#include "match/state/MatchState.h"
#include "racers/CharacterBase.h"

void DollGuard::Start() {
    ownIslandIndex = mainIsland ? mainIsland->index : ownIslandIndex;
    onIsland_.reserve(8);                          // every racer of a match
    if (transHand) transHand->ReserveChildren(1);  // the ball it holds
    if (objSnow) ObjectPool::Prewarm(*objSnow, kPrewarmBalls);
    StartCoroutine(ThrowSequence());
}

pw::Transform* DollGuard::FindTarget() const {
    if (!MatchState::instance) return nullptr;
    // Reuses the reserved list, so a draw needs no allocation while it holds up to 8 racers.
    std::vector<CharacterBase*>& onIsland = onIsland_;
    onIsland.clear();
    for (const auto& ref : MatchState::instance->listAllPlayer) {
        CharacterBase* r = ref.Get();
        if (r && r->curStage == ownIslandIndex && !r->isInBridge) onIsland.push_back(r);
    }
    if (onIsland.empty()) return nullptr;
    // The empty case has returned above, so the upper bound is never -1.
    return onIsland[size_t(pw::Random::Int(0, int(onIsland.size()) - 1))]->transform();
}

pw::Sequence DollGuard::ThrowSequence() {
    co_await pw::WaitUntil([this] { return DollStage::PlayerOn(ownIslandIndex); });
    co_await pw::WaitForSeconds{pw::Random::Float(1, 3)};
    while (true) {
        target = FindTarget();
        if (!target) {
            // With nobody to aim at, the two waits add up to 4 to 9 s before the next look,
            // against 1 to 3 s after a throw.
            co_await pw::WaitForSeconds{pw::Random::Float(3, 6)};
            co_await pw::WaitForSeconds{pw::Random::Float(1, 3)};
        } else {
            if (anim) anim->Play("Throw");
            co_await pw::WaitForSeconds{pw::Random::Float(1, 3)};
        }
        if (DollStage::PlayerPast(ownIslandIndex)) {
            pw::Object::Destroy(gameObject());
            co_return;
        }
    }
}

void DollGuard::SpawnSnow() {
    // The turn aims at where the target stands now; a racer who keeps running is still shot at
    // correctly, since ThrowSnow reads the position again.
    if (target) pw::Tweens::LookAt(transform(), target->position(), kTurnTime, pw::AxisConstraint::Y, pw::Vec3::Up());
    if (!objSnow || !transHand) return;
    pw::GameObject* ball = ObjectPool::Spawn(*objSnow, transHand->position(), pw::QuatIdentity());
    if (!ball) return;
    ball->transform()->SetParent(transHand.Get(), true);
    snowObject = ball->transform();
}

void DollGuard::ThrowSnow() {
    pw::Transform* ball = snowObject.Get();
    // Cleared before the checks, so each ball is handled at most once, whichever way the method
    // leaves.
    snowObject = nullptr;
    // The ball is this soldier's only while it is in the hand: one that broke there has gone
    // back to its pool and may be in another soldier's hand by now.
    if (!ball || ball->parent() != transHand.Get() || !ball->gameObject()->activeInHierarchy()) return;
    // The target can be gone by the time the clip lets go; the ball then goes back to the pool
    // instead of staying in the hand.
    if (!target) {
        ObjectPool::Return(ball->gameObject());
        return;
    }
    // Detached before the shot, so that the moving hand no longer carries the ball along.
    ball->SetParent(nullptr, true);
    if (auto* bullet = ball->gameObject()->GetComponent<SnowShot>()) bullet->Shoot(target->position());
}
