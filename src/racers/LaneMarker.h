#pragma once
// Shows the player where its own bridge is: an arrow in the lane's colour bobbing over the
// start of the player's bridge off the present island. It shows from the start of a match
// until the player's first move, and again whenever the player has pushed against an edge
// (steering without getting anywhere) for a second, until it moves again.
#include "engine/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}
class PlayerController;

class LaneMarker : public pw::Component {
public:
    static constexpr float kStuckTime = 1.0f;     // seconds of steering on the spot
    static constexpr float kBeforeBridge = 1.5f;  // on the island, this far short of the deck
    static constexpr float kBobHeight = 0.35f, kBobSpeed = 4.0f;
    static constexpr float kMoveEpsilon = 1e-4f;

    pw::Ref<PlayerController> player;
    pw::Ref<pw::GameObject> objArrow;  // the visible marker, a child of this object
    pw::Ref<pw::Transform> transBob;   // the part that bobs

    void LateUpdate() override;

    bool IsShown() const { return shown_; }

private:
    bool Steering() const;
    bool PlaceAtBridge();
    void Show(bool on);

    bool started_ = false, moved_ = false, shown_ = false;
    float stuck_ = 0, bob_ = 0;
    pw::Vec3 last_{};
};
