#pragma once
// A coin thrown out by a dying animal: it flies up, falls and rolls, and is picked up by the
// first racer who runs into it or rolls a ball over it. Only the player's pick-up pays; a coin
// nobody takes is gone 10 s after it was thrown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace pw {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace pw

class ItemGold : public pw::Component {
public:
    static constexpr float kLifetime = 10.0f;
    static constexpr float kGroundHeight = 0.02f;  // below this the coin lies on the ground
    static constexpr float kRiseTime = 0.75f;

    pw::Ref<pw::GameObject> objShadow;
    pw::Ref<pw::Collider> col;
    pw::Ref<pw::Rigidbody> rigid;
    int coinValue = 0;

    // Arms a freshly spawned coin worth `value`.
    void Setup(int value);
    // Takes the coin; `isCollect` adds its value to the player's coins.
    void Collect(bool isCollect);

    void Update() override;
    void OnTriggerEnter(pw::Collider& other) override;
    void OnCollisionEnter(const pw::Collision& collision) override;

    bool IsCollected() const { return isCollected_; }

private:
    bool isCollected_ = false;
    pw::Coroutine removal_;
};
