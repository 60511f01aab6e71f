/*
 * Runs one animal from spawn to removal. SetupSpawn resets its state, then events and hits move it
 * on, by wandering or by dying, and LateUpdate turns each change of the wanted stage into one
 * animator trigger. The idle-event count and a ball hit both lead to DieEnd, which pays the coins
 * and destroys the object. The isTriggered flag decides whether a ball hit still counts, and
 * ownIslandIndex ties walking and chasing to one island.
 */
#include "hazards/Animal.h"

#include <algorithm>
#include <vector>

#include "core/Timer.h"
#include "course/IslandManager.h"
#include "course/MapManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/SteeringAgent.h"
#include "engine/tween/Tweens.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

namespace {
// Unit direction on the ground plane, height ignored. Points that nearly coincide give a zero
// vector, which avoids dividing by zero.
pw::Vec3 FlatDirection(pw::Vec3 from, pw::Vec3 to) {
    pw::Vec3 d{to.x - from.x, 0, to.z - from.z};
    float m = d.Magnitude();
    return m > 1e-5f ? d * (1 / m) : pw::Vec3{};
}
}  // namespace

void Animal::Awake() {
    if (!trans) trans = transform();
    wanderPath_.reserve(10);  // the start and up to nine way points
}

void Animal::SetupSpawn(int islandIndex) {
    if (transRotate) {
        float s = type == AnimalType::RainbowBoss ? 1.5f : 1.0f;
        transRotate->SetLocalScale({s, s, s});
    }
    idleEndCount = 0;
    isDead = false;
    isTriggered = true;
    // Must be set before KeepToIsland below, which finds the island through this index.
    ownIslandIndex = islandIndex;
    info_ = MatchState::instance ? MatchState::instance->GetAnimal(animalName) : nullptr;
    if (!info_)
        pw::Log::Error("[hazards] animal '" + gameObject()->name +
                       "' has no catalogue entry; it wanders at the default speed and drops coins by its own kind");
    StopAgent();
    KeepToIsland();
}

// An animal chases only over its own island: the agent stays within the island's way points
// and a little beyond.
void Animal::KeepToIsland() {
    IslandManager* island = Island();
    if (!agent || !island) return;
    constexpr float kMargin = 1.5f;
    bool any = false;
    pw::Vec2 lo{}, hi{};
    for (const auto& ref : island->listPos) {
        pw::Transform* point = ref.Get();
        if (!point) continue;
        pw::Vec3 p = point->position();
        // The first live point seeds both corners; starting from zero would stretch the box to the
        // world origin. The y of these Vec2 values holds world z.
        if (!any) lo = hi = {p.x, p.z};
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.z)};
        any = true;
    }
    // Points with x from -4 to 6 give an area from -5.5 to 7.5. With no live point the agent's
    // area is left as it was.
    if (any) agent->SetArea({lo.x - kMargin, lo.y - kMargin}, {hi.x + kMargin, hi.y + kMargin});
}

void Animal::LateUpdate() {
    // Only the last stage set before this call counts, and setting the same stage again triggers
    // nothing.
    if (ani_stage == ani_stage_old) return;
    ani_stage_old = ani_stage;
    pw::Animator* a = anim.Get();
    switch (ani_stage) {
        case AnimStage::Walk:
            if (a) a->SetTrigger("Walk");
            break;
        case AnimStage::Run:
            if (a) a->SetTrigger("Run");
            break;
        case AnimStage::Hit:
            if (a) a->SetTrigger("Hit");
            break;
        case AnimStage::Die:
            if (transRotate) transRotate->SetLocalScale({1, -1, 1});
            if (a) a->SetTrigger("Fly");
            break;
        case AnimStage::Idle:
            if (a) a->SetTrigger("Idle A");
            break;
        case AnimStage::None:
            break;
    }
}

void Animal::EvtIdleEnd() {
    // Holds the count before this call, so the fifth event since SetupSpawn starts the walk and
    // the tenth ends the animal.
    int c = idleEndCount++;
    if (c == 4)
        IdleEnd();
    else if (c == 9)
        DieEnd();
}

void Animal::IdleEnd() {
    ani_stage = AnimStage::Walk;
    RunWanderPath(nullptr, [this] { MoveEnd(); });
}

void Animal::MoveEnd() {
    // Once the walk is over, GetHit ignores the ball.
    isTriggered = false;
    ani_stage = AnimStage::Idle;
}

void Animal::GetHit(pw::Transform*, float) {}

void Animal::GetHit(pw::Transform* transHit) {
    // Cleared on the first hit, so a second ball cannot restart the hop or schedule another death.
    if (!isTriggered) return;
    isTriggered = false;
    isDead = true;
    pw::Transform* root = trans.Get();
    if (!root) return;
    // Without a hitter the direction is zero and the animal flips on the spot.
    pw::Vec3 d = transHit ? FlatDirection(root->position(), transHit->position()) : pw::Vec3{};
    if (pw::Transform* model = transRotate.Get()) {
        pw::Tweens::KillTweensOf(model);
        pw::Tweens::LocalRotate(model, {180, 0, 0}, kFlipTime);
        pw::Tweens::LocalMoveY(model, 1, kFlipTime);
    }
    pw::Vec3 end = root->position() + d * pw::Random::Float(1, 2);
    pw::Tweens::Move(root, end, kHopTime).SetEase(pw::EaseType::Linear).OnComplete([this] {
        // Starts when the hop lands, so DieEnd comes 0.75 + 1 = 1.75 seconds after the hit.
        Timer::Schedule(this, kDieDelay, [this] { DieEnd(); });
    });
}

int Animal::DrawCoinCount(AnimalType infoType) {
    switch (infoType) {
        case AnimalType::Normal:
            return pw::Random::Int(3, 5);
        case AnimalType::Boss:
            return pw::Random::Int(4, 7);
        default:
            return pw::Random::Int(10, 19);
    }
}

void Animal::DieEnd() {
    // The idle count and the hit timer can both arrive here; this check keeps the coins from being
    // paid twice.
    if (gameObject()->IsDestroyRequested()) return;
    pw::Vec3 at = trans ? trans->position() : transform()->position();
    if (MatchState::instance) {
        MatchState::instance->SpawnCoin(DrawCoinCount(info_ ? info_->type : type), at);
        MatchState::instance->SpawnSmoke(at + pw::Vec3{0, 1, 0}, {3, 3, 3}, 3);
    }
    pw::Object::Destroy(gameObject());
}

pw::Transform* Animal::agentFollow() const { return agent ? agent->followTarget.Get() : nullptr; }

void Animal::SetAgent(bool on) {
    if (agent) agent->isStopped = !on;
}

void Animal::SetAgentFollow(pw::Transform* target) {
    if (!agent) return;
    if (target)
        agent->SetFollow(target);
    else
        agent->ClearFollow();
}

// Also drops the target, so a later SetAgent(true) alone does not resume the old chase.
void Animal::StopAgent() {
    SetAgent(false);
    SetAgentFollow(nullptr);
}

// Null without a map, for an index outside its list or for an island that is gone, so callers
// check the result.
IslandManager* Animal::Island() const {
    MapManager* map = MapManager::instance.Get();
    if (!map || ownIslandIndex < 0 || ownIslandIndex >= int(map->listIsland.size())) return nullptr;
    return map->listIsland[size_t(ownIslandIndex)].Get();
}

bool Animal::PlayerMovedOn() const {
    // Strictly less: an animal on island 2 is passed once curStage is 3, not while it is 2.
    return MatchState::instance && MatchState::instance->player &&
           ownIslandIndex < MatchState::instance->player->curStage;
}

float Animal::WanderSpeed() const { return info_ && info_->speed > 0 ? info_->speed : 3.0f; }

// On false neither callback is kept or called, so onComplete cannot be relied on to follow.
bool Animal::RunWanderPath(std::function<void()> onUpdate, std::function<void()> onComplete) {
    IslandManager* island = Island();
    pw::Transform* root = trans.Get();
    if (!island || !root) return false;
    island->GetPathAnimal(root->position(), pw::Random::Int(7, 9), wanderPath_);
    // The speed is in units per second: a 12-unit path at the default 3 takes 4 seconds.
    pw::TweenHandle t = pw::Tweens::Path(root, wanderPath_, WanderSpeed(), pw::PathType::CatmullRom)
                            .SetSpeedBased()
                            .SetEase(pw::EaseType::Linear)
                            .SetOrientToPath(pw::AxisConstraint::Y);
    if (onUpdate) t.OnUpdate(std::move(onUpdate));
    if (onComplete) t.OnComplete(std::move(onComplete));
    return true;
}
