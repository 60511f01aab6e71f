/*
 * Defines defaulted construction and destruction, and an Update with an empty body.
 */
#include "platform/audio/AudioSystem.h"

namespace pw {
AudioSystem::AudioSystem() = default;
AudioSystem::~AudioSystem() = default;
void AudioSystem::Update(float) {}
}  // namespace pw
