#pragma once
// Advances every live animator once a frame (game time, or real time for unscaled animators);
// the animators fire their clip events as they go.
#include <cstddef>
#include <vector>

#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"

namespace pw {

class Animator;

class AnimationSystem : public CurrentInstance<AnimationSystem> {
public:
    AnimationSystem();
    ~AnimationSystem();
    void Update(float dt, float unscaledDt);

    // Animators join when they wake; destroyed ones drop out on their own.
    void Add(Animator* animator);
    size_t animatorCount() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace pw
