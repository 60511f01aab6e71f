#pragma once
// A racer as the bridges see it: the parts they move and turn, its state and flags, and what they
// ask of it (its state for the animator, a stop, a pause of the ball, a smaller ball, a happy
// face). CharacterBase is the one kind; the bridges sit below the racers and act on them
// through this.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "match/state/CharacterStage.h"

namespace pw {
class Animator;
class Transform;
}  // namespace pw

class BridgeRider : public pw::Component {
public:
    pw::Ref<pw::Transform> transMove;
    pw::Ref<pw::Transform> transRotate;
    pw::Ref<pw::Animator> anim;
    pw::Ref<pw::Transform> objSnow;
    pw::Ref<pw::Transform> snowModel;
    bool isCanHit = true;
    bool isBlockControl = false;
    int idCharacter = 0;
    bool isInBridge = false;
    CharacterStage animStage = CharacterStage::None;
    CharacterStage oldStage = CharacterStage::None;

    virtual void SetStage(int stage) = 0;
    virtual void ResetMove() = 0;
    // True when the ball broke.
    virtual bool DegSizeSnowBall(float size) = 0;
    virtual void SnowballPause() = 0;
    virtual void ShowHappy(bool isLock) = 0;
    bool IsPlayer() const { return idCharacter == 0; }
};
