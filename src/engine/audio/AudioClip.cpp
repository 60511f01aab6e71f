/*
 * Makes sure a clip built here holds only whole frames of one or two channels, with a frame count
 * that matches its samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"

namespace pw {

AudioClip::AudioClip(std::string clipName, int channelCount, std::vector<float> samples)
    : name_(std::move(clipName)), channels_(channelCount), samples_(std::move(samples)) {
    if (channels_ != 1 && channels_ != 2) {
        Log::Error("[audio] clip '" + name_ + "' has " + std::to_string(channels_) +
                   " channels; only mono and stereo are played, so it is kept silent");
        channels_ = 1;
        samples_.clear();
    }
    // Five stereo samples give two frames, and the resize drops the fifth.
    frames_ = int(samples_.size() / size_t(channels_));
    samples_.resize(size_t(frames_) * size_t(channels_));
}

}  // namespace pw
