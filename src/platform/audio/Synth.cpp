/*
 * Turns a recipe into samples: notes are summed into one mono buffer as volume × envelope ×
 * waveform, the sum is clamped, and a stereo recipe then spreads that buffer over two channels.
 * Timing is worked out in whole frames from the clip's sample rate, and notes are cut at the end
 * of the buffer.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pw {

// Twelve notes up double the frequency: note 81 gives 440 × 2^(12/12) = 880 Hz.
float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, float(midiNote - 69) / 12.0f); }

// The release fades from the level reached at the end of the duration, so a note that ends inside
// its attack does not jump: attack 0.1 and duration 0.05 fade from 0.5.
float Synth::Envelope(const SynthRecipe::Envelope& e, float duration, float t) {
    if (t < 0) return 0;
    auto held = [&](float at) {
        if (at < e.attack) return e.attack > 0 ? at / e.attack : 1.0f;
        at -= e.attack;
        if (at < e.decay) return 1.0f - (1.0f - e.sustain) * (e.decay > 0 ? at / e.decay : 1.0f);
        return e.sustain;
    };
    if (t <= duration) return held(t);
    float released = t - duration;
    if (released >= e.release) return 0;
    return held(duration) * (1.0f - released / e.release);
}

float Synth::Wave(Waveform wave, double phase, uint32_t& noise) {
    double p = phase - std::floor(phase);
    switch (wave) {
        case Waveform::Sine: return float(std::sin(2.0 * std::numbers::pi * p));
        case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
        case Waveform::Triangle: return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Saw: return float(2.0 * p - 1.0);
        case Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The shift leaves 24 bits, so the quotient runs from 0 to just under 2 and the sample
            // from -1 to just under 1.
            return float(noise >> 8) / float(1u << 23) - 1.0f;
    }
    return 0;
}

AudioClip Synth::Render(const SynthRecipe& recipe) {
    const int rate = AudioClip::kSampleRate;
    const int frames = std::max(0, int(std::lround(double(recipe.length) * rate)));
    std::vector<float> mono(size_t(frames), 0.0f);
    uint32_t seed = 0x9E3779B9u;
    for (const auto& n : recipe.notes) {
        const int first = std::max(0, int(std::lround(double(n.start) * rate)));
        const int last = std::min(frames, int(std::lround(double(n.start + n.duration + n.envelope.release) * rate)));
        const double slideTo = n.frequencyEnd > 0 ? n.frequencyEnd : n.frequency;
        // Moves the seed on for each note, so two noise notes in a recipe differ while every
        // render repeats the same samples.
        uint32_t noise = seed += 0x6D2B79F5u;
        double phase = 0;
        for (int f = first; f < last; ++f) {
            float t = float(f - first) / float(rate);
            // Exponential slide over the duration, so it sounds even across octaves.
            double u = n.duration > 0 ? std::min(1.0, double(t) / n.duration) : 1.0;
            double freq = n.frequency * std::pow(slideTo / n.frequency, u);
            mono[size_t(f)] += n.volume * Envelope(n.envelope, n.duration, t) * Wave(n.wave, phase, noise);
            // Phase is accumulated from the current frequency, so a slide bends the pitch without
            // breaks in the wave.
            phase += freq / rate;
        }
    }
    for (float& s : mono) s = std::clamp(s, -1.0f, 1.0f);
    if (!recipe.stereo) return AudioClip(recipe.name, 1, std::move(mono));
    // Equal-power pan.
    float angle = (std::clamp(recipe.pan, -1.0f, 1.0f) + 1.0f) * float(std::numbers::pi) / 4.0f;
    // The √2 factor leaves a centred sound at its mono level (0.707 × 1.414 = 1); hard left
    // reaches 1.414 times that, hence the second clamp.
    float left = std::cos(angle) * float(std::numbers::sqrt2), right = std::sin(angle) * float(std::numbers::sqrt2);
    std::vector<float> stereo(size_t(frames) * 2);
    for (size_t i = 0; i < size_t(frames); ++i) {
        stereo[i * 2] = std::clamp(mono[i] * left, -1.0f, 1.0f);
        stereo[i * 2 + 1] = std::clamp(mono[i] * right, -1.0f, 1.0f);
    }
    return AudioClip(recipe.name, 2, std::move(stereo));
}

}  // namespace pw
