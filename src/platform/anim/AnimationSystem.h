#pragma once
// Advances every animator once a frame and fires clip events.
namespace pw {

class AnimationSystem {
public:
    AnimationSystem();
    ~AnimationSystem();
    void Update(float dt, float unscaledDt);
};

}  // namespace pw
