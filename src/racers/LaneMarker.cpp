/*
 * Compares the player's position with the previous frame's and keeps two facts from it: whether
 * the player has moved yet, and how long it has been steering on the spot. Either one can ask for
 * the arrow, which is then placed before the bridge of the player's lane and stays hidden if there
 * is none.
 */
#include "racers/LaneMarker.h"

#include <cmath>

#include "core/ComfortSettings.h"
#include "core/Require.h"
#include "course/Bridge.h"
#include "course/ConnectorManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "match/state/MatchState.h"
#include "racers/PlayerController.h"

void LaneMarker::LateUpdate() {
    PlayerController* p = player.Get();
    MatchState* match = MatchState::instance.Get();
    if (!p || !match || !match->isGamePlaying) {
        Show(false);
        return;
    }
    const pw::Vec3 at = p->transform()->position();
    // The first frame has no earlier position to compare with, so it never counts as a move.
    const bool moved = started_ && pw::Vec3::Distance(at, last_) > kMoveEpsilon;
    started_ = true;
    last_ = at;
    if (moved) moved_ = true;
    const bool pushing =
        !moved && Steering() && !p->isInBridge && !p->isBlockControl && p->animStage != CharacterStage::Die;
    // One frame of movement or without steering sets this back to zero, so the second of pushing
    // must be unbroken.
    stuck_ = pushing ? stuck_ + pw::Time::deltaTime() : 0.0f;
    // Placement runs only when the arrow is wanted, so the bob stands still while it is hidden.
    Show((!moved_ || stuck_ >= kStuckTime) && PlaceAtBridge());
}

// A finger or stick held and pushed off centre.
bool LaneMarker::Steering() const {
    const pw::Input* input = pw::Input::Current();
    if (!input || !(input->GetPointer() || input->joystick().isHeld())) return false;
    const float h = input->joystick().Horizontal(), v = input->joystick().Vertical();
    return h * h + v * v > PlayerController::kGrowthMinAxis * PlayerController::kGrowthMinAxis;
}

bool LaneMarker::PlaceAtBridge() {
    PlayerController* p = player.Get();
    ConnectorManager* connectors = Require<ConnectorManager>();
    Bridge* bridge = connectors ? connectors->GetConnector(p->curStage, p->idCharacter) : nullptr;
    if (!bridge) return false;
    const pw::Vec3 start = bridge->transform()->position();
    transform()->SetPosition({start.x, start.y, start.z - kBeforeBridge});
    if (pw::Transform* bob = transBob.Get()) {
        bob_ += pw::Time::deltaTime() * kBobSpeed;
        // The sine is mapped to 0..1, so the lift stays between 0 and 0.35 and one bob takes 2π /
        // 4, about 1.6 s.
        const float lift = ComfortSettings::CalmMotion() ? 0.0f : kBobHeight * (0.5f + 0.5f * std::sin(bob_));
        bob->SetLocalPosition({0, lift, 0});
    }
    return true;
}

void LaneMarker::Show(bool on) {
    shown_ = on;
    if (pw::GameObject* arrow = objArrow.Get(); arrow && arrow->activeSelf() != on) arrow->SetActive(on);
}
