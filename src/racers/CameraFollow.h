#pragma once
// Keeps its object on the target's world position every frame, leaving the rotation alone: the
// match camera rig follows the player this way, so the camera keeps its fixed tilt.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace pw {
class Transform;
}

class CameraFollow : public pw::Component {
public:
    pw::Ref<pw::Transform> transFollower;

    // After the racers have moved in the frame, so the camera never lags a frame behind.
    void LateUpdate() override;
};
