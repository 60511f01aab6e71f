#pragma once
// The audio model: every audio source plays through one mixer, which an output device reads
// (a sound card thread on the desktop, the silent device headless). Also the listener's
// global pause and master volume.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/CurrentInstance.h"

namespace pw {

class AudioSystem : public CurrentInstance<AudioSystem> {
public:
    AudioSystem();
    ~AudioSystem();
    void Update(float unscaledDt);

    // Interleaved stereo floats in [-1, 1]; safe to call from an audio device thread.
    void Mix(float* out, int frames) { mixer_.Render(out, frames); }
    // Moves playback on without output (what the silent device does).
    void Advance(int frames) { mixer_.Render(nullptr, frames); }

    // Replaces the output (null: the silent device). A device that renders from its own thread
    // must stop calling Mix before the audio system goes away.
    void SetDevice(std::unique_ptr<AudioDevice> device);

    void SetPaused(bool paused) { mixer_.SetPaused(paused); }
    bool paused() const { return mixer_.paused(); }
    void SetMasterVolume(float volume) { mixer_.SetMasterVolume(volume); }
    float masterVolume() const { return mixer_.masterVolume(); }

    AudioMixer& mixer() { return mixer_; }

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioDevice> device_;
};

}  // namespace pw
