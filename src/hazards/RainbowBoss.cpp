/*
 * Keeps the boss's health and stun on top of the inherited chase. GetHit lowers curHp and redraws
 * the bar from it, and a heavy hit sets isHit, which Update checks before it takes a chase step.
 * HitEnd does not clear that flag at once but through a timer, which also turns the agent back on.
 */
#include "hazards/RainbowBoss.h"

#include <algorithm>

#include "audio/SoundController.h"
#include "core/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

void RainbowBoss::OnEnable() {
    curHp = maxHp;
    UpdateHp();
    ChasingAnimal::OnEnable();
}

void RainbowBoss::Start() { StartCoroutine(RoarSequence()); }

pw::Sequence RainbowBoss::RoarSequence() {
    co_await pw::WaitUntil([this] {
        return MatchState::instance && MatchState::instance->player &&
               MatchState::instance->player->curStage == ownIslandIndex;
    });
    while (true) {
        if (SoundController::instance) SoundController::instance->MonsterSound();
        co_await pw::WaitForSeconds{kRoarInterval};
    }
}

void RainbowBoss::Update() {
    if (!MatchState::instance || !MatchState::instance->isGamePlaying || isHit) return;
    ChaseStep();
}

void RainbowBoss::GetHit(pw::Transform*, float dam) {
    // Hits landing after destruction was requested are ignored, so they cannot run DieEnd again.
    if (gameObject()->IsDestroyRequested()) return;
    curHp = std::max(0.0f, curHp - dam);
    if (curHp <= 0) {
        DieEnd();
        if (transHpBar && transHpBar->parent()) transHpBar->parent()->gameObject()->SetActive(false);
        return;
    }
    if (SoundController::instance) SoundController::instance->PlaySoundOneShot(SoundController::instance->monsterHit);
    // Damage of 5 stuns, 4.9 only shortens the bar. Tweens on trans are killed as well, since
    // stopping the agent would not stop them.
    if (dam >= kStunSize) {
        if (trans) pw::Tweens::KillTweensOf(trans.Get());
        StopFollow();
        ani_stage = AnimStage::Hit;
        isHit = true;
    }
    UpdateHp();
}

void RainbowBoss::HitEnd() {
    Timer::Schedule(this, kStunRecover, [this] {
        isHit = false;
        EnableFollow();
    });
}

void RainbowBoss::UpdateHp() {
    pw::Transform* bar = transHpBar.Get();
    if (!bar || maxHp <= 0) return;
    pw::Vec3 s = bar->localScale();
    // At 50 of 100 health the x scale is about 0.488; full health gives scaleHpMax, not 1.
    bar->SetLocalScale({curHp / maxHp * scaleHpMax, s.y, s.z});
}

void RainbowBoss::StopFollow() { StopAgent(); }

void RainbowBoss::EnableFollow() { SetAgent(true); }
