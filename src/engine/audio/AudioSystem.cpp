/*
 * Starts on the silent device and returns to it when given null, so Update can call its device
 * without a check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SilentAudioDevice.h"

namespace pw {

AudioSystem::AudioSystem() : device_(std::make_unique<SilentAudioDevice>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::Update(float unscaledDt) { device_->Update(*this, unscaledDt); }

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    device_ = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace pw
