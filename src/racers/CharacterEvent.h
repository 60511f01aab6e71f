#pragma once
// Receives the character model's animation events: the kick, the reset after a one-shot clip and
// the booster effects. It also marks the head point that emoji bubbles follow.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class GameObject;
class Transform;
}  // namespace pw
class BallOwner;

class CharacterEvent : public pw::Component {
public:
    pw::Ref<BallOwner> main;
    pw::Ref<pw::Transform> transHead;
    pw::Ref<pw::GameObject> OLeft;
    pw::Ref<pw::GameObject> ORight;

    // Binds the events of the model's animator to the methods below.
    void Awake() override;
    void Event_Kick();
    void None();
    void SetBooster(bool b);
};
