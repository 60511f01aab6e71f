#pragma once
// A sound: mono or interleaved stereo float samples at 48000 Hz, so its length in seconds is
// exact (frames / 48000).
#include <string>
#include <vector>

namespace pw {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip() = default;
    // `samples` is interleaved when channels is 2; a partial last frame is dropped.
    AudioClip(std::string clipName, int channelCount, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frames() const { return frames_; }
    float length() const { return float(frames_) / float(kSampleRate); }
    const std::vector<float>& samples() const { return samples_; }
    // One frame's left and right values (a mono sample goes to both sides).
    void Frame(int frame, float& left, float& right) const {
        if (channels_ == 1) {
            left = right = samples_[size_t(frame)];
        } else {
            left = samples_[size_t(frame) * 2];
            right = samples_[size_t(frame) * 2 + 1];
        }
    }

private:
    std::string name_;
    int channels_ = 1;
    int frames_ = 0;
    std::vector<float> samples_;
};

}  // namespace pw
