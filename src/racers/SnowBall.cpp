#include "racers/SnowBall.h"

#include "audio/Haptics.h"
#include "audio/SoundController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "match/state/AnimalBody.h"
#include "match/state/AnimalHazard.h"
#include "match/state/BreakableShot.h"
#include "racers/BallOwner.h"

namespace {
// The first pair's knock-downs make a sound when the player is one of them.
bool WithPlayer(const BallOwner& a, const BallOwner& b) { return a.IsPlayer() || b.IsPlayer(); }
}  // namespace

void SnowBall::OnTriggerEnter(pw::Collider& other) {
    BallOwner* owner = roller.Get();
    if (!owner) return;
    const std::string_view tag = other.tag();
    if (tag == "Player") {
        BallOwner* touched = other.gameObject()->GetComponentInParent<BallOwner>();
        if (touched && touched != owner) TouchRacer(*owner, *touched);
    } else if (tag == "SnowBall") {
        SnowBall* ball = other.GetComponent<SnowBall>();
        if (ball && ball != this) TouchBall(*owner, *ball);
    } else if (tag == "Animal") {
        TouchAnimal(*owner, other);
    } else if (tag == "RainbowBoss") {
        TouchRainbowBoss(*owner, other);
    } else if (tag == "SnowBullet") {
        TouchSnowBullet(*owner, other);
    }
}

void SnowBall::TouchRacer(BallOwner& owner, BallOwner& touched) {
    // Computer racers left behind the player do not fight each other.
    if (!touched.IsPlayer() && owner.CheckPlayerBehind()) return;
    const bool sound = WithPlayer(owner, touched);
    if (owner.BallSize() < touched.BallSize()) {
        owner.GetHit(touched.transform(), sound);
        return;
    }
    owner.ShowHappy(false);
    touched.GetHit(owner.transform(), sound);
}

void SnowBall::TouchBall(BallOwner& owner, SnowBall& ball) {
    BallOwner* other = ball.roller.Get();
    if (!other || other == &owner) return;
    if (!other->IsPlayer() && owner.CheckPlayerBehind()) return;
    const bool sound = WithPlayer(owner, *other);
    const float mine = owner.BallSize(), theirs = other->BallSize();
    if (mine < theirs) {
        owner.GetHit(ball.transform(), sound);
        return;
    }
    owner.ShowHappy(false);
    other->GetHit(owner.transform(), sound);
    if (mine == theirs) owner.GetHit(ball.transform(), sound);
}

// A boss knocks the owner down; a smaller animal is hit by the ball.
void SnowBall::TouchAnimal(BallOwner& owner, pw::Collider& other) {
    AnimalBody* body = other.gameObject()->GetComponentInParent<AnimalBody>();
    AnimalHazard* animal = body ? body->Owner() : nullptr;
    if (!animal) return;
    if (animal->type == AnimalType::Boss) {
        owner.GetHit(other.transform(), true);
        return;
    }
    owner.ShowHappy(false);
    if (animal->isTriggered) ++owner.animalsHit;
    animal->GetHit(transform());
}

// Every ball wears the boss down by its size; only a big one survives the blow.
void SnowBall::TouchRainbowBoss(BallOwner& owner, pw::Collider& other) {
    AnimalBody* body = other.gameObject()->GetComponentInParent<AnimalBody>();
    AnimalHazard* boss = body ? body->Owner() : nullptr;
    if (!boss) return;
    const float size = owner.BallSize();
    if (size >= kBossStunSize) {
        boss->GetHit(transform(), size);
        owner.ShowHappy(false);
        owner.SnowBallBreak();
        if (SoundController::instance) SoundController::instance->SoundHit();
        Haptics::LightImpact();
        return;
    }
    owner.ShowSad();
    boss->GetHit(transform(), size);
    owner.GetHit(other.transform(), true);
}

// A thrown snowball breaks on the ball; a ball below 6 does not shield its owner.
void SnowBall::TouchSnowBullet(BallOwner& owner, pw::Collider& other) {
    if (owner.BallSize() < kBulletBlockSize) owner.GetHit(other.transform(), true);
    pw::Transform* parent = other.transform()->parent();
    if (BreakableShot* bullet = parent ? parent->gameObject()->GetComponent<BreakableShot>() : nullptr)
        bullet->OnBreak();
}
