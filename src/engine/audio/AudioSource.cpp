/*
 * Keeps a source's settings in the component and passes each change to its own channel in the
 * shared mixer, which does the playing. Awake opens the channel and OnDestroy closes it; calls in
 * between go through Mixer(), which gives null when there is no channel to use. Settings made
 * without a channel are still stored, while playback calls then do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/audio/AudioSystem.h"

namespace pw {

void AudioSource::Awake() {
    AudioSystem* audio = AudioSystem::Current();
    if (!audio) return;
    mixer_ = &audio->mixer();
    channel_ = mixer_->Open();
    // The setters may have run before there was a channel, so the stored values are copied into it
    // now.
    mixer_->SetClip(channel_, clip_);
    mixer_->SetVolume(channel_, volume_);
    mixer_->SetLoop(channel_, loop_);
    mixer_->SetMute(channel_, mute_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// The mixer's Stop also ends one-shots and lifts a pause, so the source comes back idle at time 0.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (mixer_) mixer_->Close(channel_);
    mixer_ = nullptr;
}

AudioMixer* AudioSource::Mixer() const { return IsAlive() ? mixer_ : nullptr; }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    // The mixer stops and rewinds the channel on a new clip, so Play is needed again; running
    // one-shots carry on.
    if (AudioMixer* m = Mixer()) m->SetClip(channel_, clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioMixer* m = Mixer()) m->SetVolume(channel_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (AudioMixer* m = Mixer()) m->SetLoop(channel_, loop_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioMixer* m = Mixer()) m->SetMute(channel_, mute_);
}

void AudioSource::Play() {
    if (!clip_) {
        Log::Warning("[audio] '" + std::string(name()) + "' was asked to play without a clip; set its clip first");
        return;
    }
    if (AudioMixer* m = Mixer(); m && isActiveAndEnabled()) m->Play(channel_);
}

void AudioSource::Stop() {
    if (AudioMixer* m = Mixer()) m->Stop(channel_);
}

void AudioSource::Pause() {
    if (AudioMixer* m = Mixer()) m->Pause(channel_, true);
}

void AudioSource::UnPause() {
    if (AudioMixer* m = Mixer()) m->Pause(channel_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    if (AudioMixer* m = Mixer(); m && isActiveAndEnabled()) m->PlayOneShot(channel_, std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = Mixer();
    return m && m->IsPlaying(channel_);
}

float AudioSource::time() const {
    AudioMixer* m = Mixer();
    return m ? m->Time(channel_) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (AudioMixer* m = Mixer()) m->SetTime(channel_, seconds);
}

}  // namespace pw
