#pragma once
// Keeps the ball in front of its racer: 0.35 ahead at scale 1, moving out to 0.65 at scale 10.
#include "engine/core/Component.h"

class BallDistance : public pw::Component {
public:
    static float DistanceFor(float scale);
    void Update() override;
};
