#pragma once
// The headless output: advances playback by each frame's real time without producing sound,
// so isPlaying and time behave exactly as with a sound card.
#include "engine/audio/AudioDevice.h"

namespace pw {

class SilentAudioDevice : public AudioDevice {
public:
    void Update(AudioSystem& system, float unscaledDt) override;

private:
    double pendingFrames_ = 0;  // fractions of a frame carried to the next update
};

}  // namespace pw
