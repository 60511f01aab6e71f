/*
 * Defines defaulted construction and destruction, and an Update with an empty body.
 */
#include "platform/anim/AnimationSystem.h"

namespace pw {
AnimationSystem::AnimationSystem() = default;
AnimationSystem::~AnimationSystem() = default;
void AnimationSystem::Update(float, float) {}
}  // namespace pw
