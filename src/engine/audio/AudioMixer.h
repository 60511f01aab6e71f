#pragma once
// The mixer state every audio source plays through. The frame loop changes it and an audio
// device thread renders from it; each call holds one short lock, and rendering never allocates.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace pw {

class AudioMixer {
public:
    using ChannelId = uint32_t;

    AudioMixer();

    ChannelId Open();
    void Close(ChannelId id);

    void SetClip(ChannelId id, std::shared_ptr<const AudioClip> clip);
    void SetVolume(ChannelId id, float volume);
    void SetLoop(ChannelId id, bool loop);
    void SetMute(ChannelId id, bool mute);
    void Play(ChannelId id);
    void Stop(ChannelId id);
    void Pause(ChannelId id, bool paused);
    void PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volumeScale);
    void SetTime(ChannelId id, float seconds);

    // The channel's clip or any of its one-shots is playing and it is not paused.
    bool IsPlaying(ChannelId id) const;
    float Time(ChannelId id) const;

    void SetPaused(bool paused);
    bool paused() const;
    void SetMasterVolume(float volume);
    float masterVolume() const;

    // Adds `frames` interleaved stereo frames of every playing channel into nothing (out null:
    // playback only advances) or into `out`, which is overwritten. Loud sums are turned down
    // (and the gain eased back) so the output stays within ±0.9, and always within [-1, 1].
    void Render(float* out, int frames);

    size_t channelCount() const;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        int position = 0;
        float scale = 1;
    };
    struct Channel {
        ChannelId id = 0;
        std::shared_ptr<const AudioClip> clip;
        int position = 0;
        float volume = 1;
        bool loop = false, mute = false, paused = false, playing = false;
        std::vector<Voice> oneShots;
    };
    Channel* Find(ChannelId id);
    const Channel* Find(ChannelId id) const;
    // Plays `voice` of `clip` into out (or just advances); false once a non-looping clip ends.
    static bool RenderVoice(const AudioClip& clip, int& position, bool loop, float gain, float* out, int frames);
    // Rides the mix's gain down under loud sums and back up (audio thread, under the lock).
    void LimitMix(float* out, int frames);
    static float Limit(float x);

    mutable std::mutex mutex_;
    std::vector<Channel> channels_;
    ChannelId nextId_ = 1;
    bool paused_ = false;
    float masterVolume_ = 1;
    float limiterGain_ = 1;
};

}  // namespace pw
