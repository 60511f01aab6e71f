/*
 * Holds references to the animators and hands each active one its delta for the frame, clearing
 * out dead references after the loop.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"

namespace pw {

AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;

void AnimationSystem::Add(Animator* animator) {
    if (animator) animators_.emplace_back(animator);
}

void AnimationSystem::Update(float dt, float unscaledDt) {
    // Animators created by an event handler join next frame.
    const size_t count = animators_.size();
    bool anyDead = false;
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index each time, because an event handler run by Advance may add an animator
        // and reallocate the list.
        Animator* a = animators_[i].Get();
        if (!a) {
            anyDead = true;
            continue;
        }
        if (a->isActiveAndEnabled()) a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    }
    if (anyDead) std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace pw
