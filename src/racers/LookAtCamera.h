#pragma once
// Holds a name label at the match camera's angle: pitched 20° about x, no yaw or roll, whatever
// its racer does.
#include "engine/core/Component.h"

class LookAtCamera : public pw::Component {
public:
    static constexpr float kPitch = 20.0f;

    void LateUpdate() override;
};
