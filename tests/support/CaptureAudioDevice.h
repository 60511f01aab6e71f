#pragma once
// A sound card stand-in for tests: each frame it mixes that frame's share of sound, as a real
// device would, and keeps every sample with where each frame's block begins.
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

namespace pwtest {

class CaptureAudioDevice : public pw::AudioDevice {
public:
    struct Capture {
        std::vector<float> samples;      // interleaved stereo
        std::vector<size_t> blockStart;  // the first frame of each update's block
    };
    explicit CaptureAudioDevice(Capture& capture) : capture_(capture) {}

    void Update(pw::AudioSystem& system, float unscaledDt) override {
        pending_ += double(unscaledDt) * pw::AudioClip::kSampleRate;
        const int frames = int(std::floor(pending_ + 1e-6));
        pending_ = std::max(0.0, pending_ - frames);
        const size_t at = capture_.samples.size() / 2;
        capture_.blockStart.push_back(at);
        capture_.samples.resize((at + size_t(frames)) * 2);
        system.Mix(capture_.samples.data() + at * 2, frames);
    }

private:
    Capture& capture_;
    double pending_ = 0;
};

}  // namespace pwtest
