#pragma once
// The snowball's trigger volume: decides, by ball size, who falls when the ball touches another
// racer or another ball. Two balls of the same size knock both owners down at once: the first
// owner to fall loses its ball, so the other ball's contact could no longer do it. It also
// settles the ball's contacts with animals, rainbow bosses and thrown snowballs.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BallOwner;

class SnowBall : public pw::Component {
public:
    static constexpr float kBossStunSize = 5;     // survives a rainbow boss and stuns it
    static constexpr float kBulletBlockSize = 6;  // shields its owner from a thrown snowball

    pw::Ref<BallOwner> roller;

    void OnTriggerEnter(pw::Collider& other) override;

private:
    void TouchRacer(BallOwner& owner, BallOwner& touched);
    void TouchBall(BallOwner& owner, SnowBall& ball);
    void TouchAnimal(BallOwner& owner, pw::Collider& other);
    void TouchRainbowBoss(BallOwner& owner, pw::Collider& other);
    void TouchSnowBullet(BallOwner& owner, pw::Collider& other);
};
