#pragma once
// A racer as its snowball and its model's animation events see it: the ball's size, whether it is
// left behind the player, what the ball's contacts do to it (a knock-down, a broken ball, a face,
// a count of the animals it knocked over) and the kick that sends the ball down the end island's
// track. CharacterBase is the one kind; the ball and the model's events sit below the racer's
// full class and reach their owner through this.
#include "bridges/BridgeRider.h"

namespace pw {
class Transform;
}  // namespace pw

class BallOwner : public BridgeRider {
public:
    int animalsHit = 0;  // small animals its ball knocked over this match

    virtual void GetHit(pw::Transform* chaseTarget, bool isSound) = 0;
    virtual void SnowBallBreak() = 0;
    virtual void ShowSad() = 0;
    // The ball's size in scale units (0 without a ball).
    virtual float BallSize() const = 0;
    // A computer racer on an island behind the player's.
    virtual bool CheckPlayerBehind() const = 0;
    // The kick clip's event: the ball rolls down the end island's track.
    virtual void OnKick() = 0;
};
