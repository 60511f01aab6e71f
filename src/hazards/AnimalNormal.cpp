/*
 * Drives an animal that walks behind a follow target until its first hit. SetupSpawn arms it and
 * starts a coroutine that keeps the model turned to the target, while Update picks the idle or
 * walk clip from the agent's motion. GetHit sets isDead, which ends both, and hands over to tweens
 * and a timer that finishes in DieEnd.
 */
#include "hazards/AnimalNormal.h"

#include "core/Timer.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/SteeringAgent.h"
#include "engine/tween/Tweens.h"
#include "match/state/MatchState.h"

void AnimalNormal::SetupSpawn(pw::Transform* transFollow) {
    if (transRotate) transRotate->SetLocalScale({1, 1, 1});
    isTriggered = true;
    idleEndCount = 0;
    info_ = MatchState::instance ? MatchState::instance->GetAnimal(animalName) : nullptr;
    ani_stage = AnimStage::Walk;
    SetAgent(true);
    SetAgentFollow(transFollow);
    KeepToIsland();
    // Stopping the old coroutines first keeps a repeated set-up from leaving two facing loops
    // running on one model.
    StopAllCoroutines();
    StartCoroutine(FaceSequence());
}

pw::Sequence AnimalNormal::FaceSequence() {
    while (!isDead) {
        pw::Transform* target = agentFollow();
        if (!target || !transRotate) {
            co_await pw::WaitForSeconds{kRetry};
            continue;
        }
        pw::Tweens::LookAt(transRotate.Get(), target->position(), kFaceTime, pw::AxisConstraint::Y);
        co_await pw::WaitForSeconds{kFaceTime};
    }
}

void AnimalNormal::Update() {
    if (isDead) return;
    ani_stage = !agent || agent->IsStandingStill() ? AnimStage::Idle : AnimStage::Walk;
}

void AnimalNormal::GetHit(pw::Transform* transHit) {
    // isTriggered means "can still be hit", so a second ball cannot restart the hop or schedule
    // another DieEnd.
    if (!isTriggered) return;
    isTriggered = false;
    isDead = true;
    ani_stage = AnimStage::Walk;
    StopAgent();
    pw::Transform* root = trans.Get();
    if (!root) return;
    pw::Vec3 d{};
    // Pushes away from the hit on the ground plane: root (3, 1, 4) and hit (0, 0, 0) give v = (3,
    // 0, 4), length 5 and d = (0.6, 0, 0.8). With no hit transform, or one straight above or
    // below, d stays zero and the animal hops on the spot.
    if (transHit) {
        pw::Vec3 v = root->position() - transHit->position();
        v.y = 0;
        float m = v.Magnitude();
        if (m > 1e-5f) d = v * (1 / m);
    }
    if (pw::Transform* model = transRotate.Get()) {
        // A turn begun by FaceSequence may still be running and would work against the flip.
        pw::Tweens::KillTweensOf(model);
        pw::Tweens::LocalRotate(model, {180, 0, 0}, kFlipTime);
        pw::Tweens::LocalMoveY(model, 1.5f, kFlipTime);
    }
    pw::Vec3 end = root->position() + d * pw::Random::Float(1, 2);
    pw::Tweens::Jump(root, end, 1, 1, kHopTime).SetEase(pw::EaseType::Linear).OnComplete([this] {
        Timer::Schedule(this, kDieDelay, [this] { DieEnd(); });
    });
}
