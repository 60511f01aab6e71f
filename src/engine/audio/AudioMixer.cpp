#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace pw {

namespace {
// The loudest the mix may be: louder sums are turned down at once and the gain comes back with
// a time constant of a fifth of a second, so a heap of effects at once neither clips nor
// distorts.
constexpr float kLimiterCeiling = 0.9f;
constexpr float kLimiterRecovery = 1.0f / (0.2f * float(AudioClip::kSampleRate));
// Below this the last safety is transparent; above it peaks are bent smoothly towards 1.
constexpr float kLimiterKnee = 0.9f;
// One-shots of one clip closer together than this (30 ms) play once.
constexpr int kSameStartFrames = AudioClip::kSampleRate * 3 / 100;
// One-shots a channel plays at once; its list is made that long when the channel opens, so a
// burst of sounds mid-game takes no memory; a sound asked for while all are busy is not played.
constexpr size_t kOneShotVoices = 16;
}  // namespace

AudioMixer::AudioMixer() { channels_.reserve(64); }

AudioMixer::ChannelId AudioMixer::Open() {
    std::lock_guard lock(mutex_);
    Channel c;
    c.id = nextId_++;
    c.oneShots.reserve(kOneShotVoices);
    channels_.push_back(std::move(c));
    return channels_.back().id;
}

void AudioMixer::Close(ChannelId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(channels_, [id](const Channel& c) { return c.id == id; });
}

AudioMixer::Channel* AudioMixer::Find(ChannelId id) {
    for (Channel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

const AudioMixer::Channel* AudioMixer::Find(ChannelId id) const {
    for (const Channel& c : channels_)
        if (c.id == id) return &c;
    return nullptr;
}

void AudioMixer::SetClip(ChannelId id, std::shared_ptr<const AudioClip> clip) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->clip = std::move(clip);
        c->position = 0;
        c->playing = false;
    }
}

void AudioMixer::SetVolume(ChannelId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(ChannelId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->loop = loop;
}

void AudioMixer::SetMute(ChannelId id, bool mute) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->mute = mute;
}

void AudioMixer::Play(ChannelId id) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->position = 0;
        c->paused = false;
        c->playing = c->clip && c->clip->frames() > 0;
    }
}

void AudioMixer::Stop(ChannelId id) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) {
        c->playing = false;
        c->paused = false;
        c->position = 0;
        c->oneShots.clear();
    }
}

void AudioMixer::Pause(ChannelId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id)) c->paused = paused;
}

void AudioMixer::PlayOneShot(ChannelId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->frames() == 0) return;
    std::lock_guard lock(mutex_);
    Channel* c = Find(id);
    if (!c) return;
    // The same sound asked for again as it starts (a handful of coins taken at once) is heard
    // as one, not as one that many times louder.
    for (const Voice& v : c->oneShots)
        if (v.clip == clip && v.position < kSameStartFrames) return;
    if (c->oneShots.size() >= kOneShotVoices) return;
    c->oneShots.push_back({std::move(clip), 0, std::max(0.0f, volumeScale)});
}

void AudioMixer::SetTime(ChannelId id, float seconds) {
    std::lock_guard lock(mutex_);
    if (Channel* c = Find(id); c && c->clip)
        c->position = std::clamp(int(std::lround(seconds * AudioClip::kSampleRate)), 0, c->clip->frames());
}

bool AudioMixer::IsPlaying(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c && !c->paused && (c->playing || !c->oneShots.empty());
}

float AudioMixer::Time(ChannelId id) const {
    std::lock_guard lock(mutex_);
    const Channel* c = Find(id);
    return c ? float(c->position) / float(AudioClip::kSampleRate) : 0.0f;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return masterVolume_;
}

size_t AudioMixer::channelCount() const {
    std::lock_guard lock(mutex_);
    return channels_.size();
}

void AudioMixer::Render(float* out, int frames) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + size_t(frames) * 2, 0.0f);
    std::lock_guard lock(mutex_);
    if (paused_) return;
    for (Channel& c : channels_) {
        if (c.paused) continue;
        float gain = c.mute ? 0.0f : c.volume * masterVolume_;
        if (c.playing && c.clip) {
            c.playing = RenderVoice(*c.clip, c.position, c.loop, gain, out, frames);
            if (!c.playing) c.position = 0;  // a finished clip reads as time 0, ready to play again
        }
        for (size_t i = 0; i < c.oneShots.size();) {
            Voice& v = c.oneShots[i];
            if (RenderVoice(*v.clip, v.position, false, gain * v.scale, out, frames)) {
                ++i;
            } else {
                v = std::move(c.oneShots.back());
                c.oneShots.pop_back();
            }
        }
    }
    if (out) LimitMix(out, frames);
}

void AudioMixer::LimitMix(float* out, int frames) {
    for (size_t f = 0; f < size_t(frames); ++f) {
        float& left = out[f * 2];
        float& right = out[f * 2 + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        limiterGain_ += (1.0f - limiterGain_) * kLimiterRecovery;
        if (peak * limiterGain_ > kLimiterCeiling) limiterGain_ = kLimiterCeiling / peak;
        left = Limit(left * limiterGain_);
        right = Limit(right * limiterGain_);
    }
}

bool AudioMixer::RenderVoice(const AudioClip& clip, int& position, bool loop, float gain, float* out, int frames) {
    const int length = clip.frames();
    if (length <= 0) return false;
    for (int f = 0; f < frames;) {
        if (position >= length) {
            if (!loop) return false;
            position = 0;
        }
        int run = std::min(frames - f, length - position);
        if (out) {
            float left, right;
            for (int k = 0; k < run; ++k) {
                clip.Frame(position + k, left, right);
                out[size_t(f + k) * 2] += left * gain;
                out[size_t(f + k) * 2 + 1] += right * gain;
            }
        }
        position += run;
        f += run;
    }
    return loop || position < length;
}

float AudioMixer::Limit(float x) {
    float magnitude = std::fabs(x);
    if (magnitude <= kLimiterKnee) return x;
    float bent = kLimiterKnee + (1.0f - kLimiterKnee) * std::tanh((magnitude - kLimiterKnee) / (1.0f - kLimiterKnee));
    return std::copysign(bent, x);
}

}  // namespace pw
