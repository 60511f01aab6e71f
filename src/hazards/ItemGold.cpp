/*
 * Runs a pooled coin from throw to pick-up. Setup resets it, throws it and starts the removal
 * timer; a ball's trigger or a racer's collision then leads to Collect, which pays if the player
 * took it and lets the coin rise before returning it to the pool. Setup must run on every spawn,
 * because Collect leaves the collider off and the body kinematic.
 */
#include "hazards/ItemGold.h"

#include "audio/SoundController.h"
#include "core/DataManager.h"
#include "core/ObjectPool.h"
#include "core/Require.h"
#include "core/Timer.h"
#include "engine/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "racers/BallOwner.h"
#include "racers/CharacterBase.h"
#include "racers/SnowBall.h"

void ItemGold::Setup(int value) {
    isCollected_ = false;
    if (col) col->SetEnabled(true);
    // Must come before the impulse below, since a kinematic body does not react to forces.
    if (rigid) rigid->SetKinematic(false);
    coinValue = value;
    const float s = pw::Random::Float(0.75f, 1.0f) * 1.5f;
    transform()->SetLocalScale({s, s, s});
    const float x = pw::Random::Float(-2, 2), y = pw::Random::Float(4, 6), z = pw::Random::Float(-2, 2);
    if (rigid) rigid->AddForce({x, y, z}, pw::ForceMode::Impulse);
    // Drops a timer left from an earlier use, which could otherwise return the coin before its new
    // 10 s are over.
    StopCoroutine(removal_);
    pw::GameObject* self = gameObject();
    removal_ = Timer::Schedule(this, kLifetime, [self] { ObjectPool::Return(self); });
}

void ItemGold::Update() {
    if (objShadow) objShadow->SetActive(transform()->position().y < kGroundHeight);
}

void ItemGold::OnTriggerEnter(pw::Collider& other) {
    if (other.tag() != "SnowBall") return;
    SnowBall* ball = other.GetComponent<SnowBall>();
    if (!ball) return;
    // A ball with no roller still takes the coin, but nobody is paid.
    BallOwner* owner = ball->roller.Get();
    Collect(owner && owner->IsPlayer());
}

void ItemGold::OnCollisionEnter(const pw::Collision& collision) {
    if (!collision.collider || collision.collider->tag() != "Player") return;
    // Searches upwards because the collider that was hit may sit on a child of the racer.
    CharacterBase* racer = collision.gameObject->GetComponentInParent<CharacterBase>();
    if (!racer) return;
    Collect(racer->IsPlayer());
}

// A ball and a body may reach the coin in the same physics step: only the first takes it.
void ItemGold::Collect(bool isCollect) {
    if (isCollected_) return;
    isCollected_ = true;
    // A coin taken at 9.5 s rises until 10.25 s; the timer would return it at 10 s, in the middle
    // of the rise, and the tween would then return it again.
    StopCoroutine(removal_);
    if (SoundController::instance) SoundController::instance->CollectCoin();
    if (DataManager* data = isCollect ? Require<DataManager>() : nullptr) data->playerData.AddGem(coinValue);
    // With the collider off and the body kinematic, contacts and gravity cannot disturb the rise.
    if (col) col->SetEnabled(false);
    if (rigid) rigid->SetKinematic(true);
    pw::GameObject* self = gameObject();
    pw::Tweens::MoveY(transform(), transform()->position().y + pw::Random::Float(2.5f, 3.5f), kRiseTime)
        .OnComplete([self] { ObjectPool::Return(self); });
}
