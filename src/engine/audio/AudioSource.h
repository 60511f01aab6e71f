#pragma once
// A sound emitter on a scene object: one clip with volume, loop, mute and pause, plus
// one-shots mixed over whatever it plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace pw {

class AudioSource : public Component {
public:
    bool playOnAwake = false;  // plays the clip each time the source is enabled

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    std::shared_ptr<const AudioClip> clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays the clip once over whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    bool isPlaying() const;
    float time() const;
    void SetTime(float seconds);

private:
    AudioMixer* Mixer() const;

    AudioMixer* mixer_ = nullptr;
    AudioMixer::ChannelId channel_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1;
    bool loop_ = false, mute_ = false;
};

}  // namespace pw
