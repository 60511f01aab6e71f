#include "engine/audio/SilentAudioDevice.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace pw {

void SilentAudioDevice::Update(AudioSystem& system, float unscaledDt) {
    if (unscaledDt <= 0) return;
    pendingFrames_ += double(unscaledDt) * AudioClip::kSampleRate;
    double whole = std::floor(pendingFrames_ + 1e-6);  // 1/60 s steps must not lose a frame to rounding
    pendingFrames_ -= whole;
    if (pendingFrames_ < 0) pendingFrames_ = 0;
    system.Advance(int(whole));
}

}  // namespace pw
