#include "racers/SnowBall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "racers/CharacterBase.h"

namespace {
// The first pair's knock-downs make a sound when the player is one of them.
bool WithPlayer(const CharacterBase& a, const CharacterBase& b) { return a.IsPlayer() || b.IsPlayer(); }
}  // namespace

void SnowBall::OnTriggerEnter(pw::Collider& other) {
    CharacterBase* owner = _main.Get();
    if (!owner) return;
    const std::string_view tag = other.tag();
    if (tag == "Player") {
        CharacterBase* touched = other.gameObject()->GetComponentInParent<CharacterBase>();
        if (touched && touched != owner) TouchRacer(*owner, *touched);
    } else if (tag == "SnowBall") {
        SnowBall* ball = other.GetComponent<SnowBall>();
        if (ball && ball != this) TouchBall(*owner, *ball);
    }
}

void SnowBall::TouchRacer(CharacterBase& owner, CharacterBase& touched) {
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

void SnowBall::TouchBall(CharacterBase& owner, SnowBall& ball) {
    CharacterBase* other = ball._main.Get();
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
