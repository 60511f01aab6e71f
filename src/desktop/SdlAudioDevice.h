#pragma once
// The sound card output: an SDL audio device (48000 Hz, stereo, float) whose callback has the
// audio model mix the next block on SDL's audio thread.
#include <SDL.h>

#include <memory>

#include "engine/audio/AudioDevice.h"

namespace pw {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 48000;

    ~SdlAudioDevice() override;
    // The opened device, or null after one warning when there is no sound device.
    static std::unique_ptr<SdlAudioDevice> Open(AudioSystem& audio);
    // The callback pulls the mix by itself; nothing to do per frame.
    void Update(AudioSystem&, float) override {}

private:
    SdlAudioDevice(SDL_AudioDeviceID device, AudioSystem& audio) : device_(device), audio_(&audio) {}
    static void Callback(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    AudioSystem* audio_ = nullptr;
};

}  // namespace pw
