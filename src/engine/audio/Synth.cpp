/*
 * Turns a recipe of notes into a clip's samples. Each note is made in blocks of 32: an oscillator
 * fills the block, an optional filter shapes it, and the envelope scales it as it is added to the
 * shared buffer, where overlapping notes sum. SynthJob spreads the work over calls to Step, at
 * most one phase per call: notes, chorus, reverb, then finishing. Step must be repeated until it
 * returns true before Take hands over the clip; Synth::Render does all of this in one call.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/audio/SynthEffects.h"

namespace pw {

namespace {

constexpr int kBlock = 32;  // samples between filter and vibrato updates
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The step of a band-limited edge at phase p (0..1) for a wave moving dt per sample.
double PolyBlep(double p, double dt) {
    // Only phases within one sample of the wrap are corrected, and a step of zero would divide by
    // zero below. With dt 0.01 and p 0.005, p becomes 0.5 and the result is -0.25.
    if (dt <= 0) return 0;
    if (p < dt) {
        p /= dt;
        return p + p - p * p - 1.0;
    }
    if (p > 1.0 - dt) {
        p = (p - 1.0) / dt;
        return p * p + p + p + 1.0;
    }
    return 0;
}

// `p` is the phase within the cycle, 0 to 1.
inline float Wave(Waveform wave, double p, double dt, uint32_t& noise) {
    switch (wave) {
        case Waveform::Sine: return SynthEffects::SineOfTurn(p);
        case Waveform::Square: {
            double s = p < 0.5 ? 1.0 : -1.0;
            // A square has two edges: the rise at phase 0 and the fall at 0.5. The second call
            // shifts the phase by half a cycle to bring the fall to 0, and subtracts because that
            // edge goes down.
            s += PolyBlep(p, dt);
            s -= PolyBlep(p < 0.5 ? p + 0.5 : p - 0.5, dt);
            return float(s);
        }
        case Waveform::Triangle: return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Saw: return float(2.0 * p - 1.0 - PolyBlep(p, dt));
        case Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits give 0 up to just under 2, and taking 1 away centres the noise on
            // zero.
            return float(noise >> 8) / float(1u << 23) - 1.0f;
    }
    return 0;
}

// A two-pole state-variable filter (trapezoidal, stable at any cutoff).
struct Svf {
    float a1 = 0, a2 = 0, a3 = 0, k = 1, ic1 = 0, ic2 = 0;
    void Tune(double cutoff, double q) {
        // The tangent grows without bound towards half the sample rate, so the cutoff stops at
        // 21600 Hz.
        const double fc = std::clamp(cutoff, 10.0, 0.45 * AudioClip::kSampleRate);
        const double g = std::tan(std::numbers::pi * fc / AudioClip::kSampleRate);
        k = float(1.0 / std::max(0.1, q));
        const double d1 = 1.0 / (1.0 + g * (g + k));
        a1 = float(d1);
        a2 = float(g * d1);
        a3 = float(g * g * d1);
    }
    // Filters `count` samples in place.
    void Run(FilterKind kind, float* samples, int count) {
        for (int i = 0; i < count; ++i) {
            const float in = samples[i];
            const float v3 = in - ic2;
            const float v1 = a1 * ic1 + a2 * v3;
            const float v2 = ic2 + a2 * ic1 + a3 * v3;
            ic1 = 2 * v1 - ic1;
            ic2 = 2 * v2 - ic2;
            // Any kind other than low-pass or high-pass comes out as the band-pass value v1.
            samples[i] = kind == FilterKind::LowPass ? v2 : kind == FilterKind::HighPass ? in - k * v1 - v2 : v1;
        }
    }
};

// The last few milliseconds of a clip that does not loop fall to silence, so a note or a room
// tail cut off at the end does not click.
void FadeOut(std::vector<float>& samples, int frames, int channels) {
    // At most 240 frames (5 ms). Counting runs back from the end, so the last frame gets gain 0; a
    // clip under four frames has no fade and no division by zero.
    const int fade = std::min(frames / 4, AudioClip::kSampleRate / 200);
    for (int i = 0; i < fade; ++i) {
        const float gain = float(i) / float(fade);
        const size_t at = size_t(frames - 1 - i) * size_t(channels);
        for (int c = 0; c < channels; ++c) samples[at + size_t(c)] *= gain;
    }
}

// A voice's waveform with its running phase, an optional sine modulating the phase, and the
// noise generator.
struct Oscillator {
    Waveform wave;
    double phase, modPhase;
    uint32_t noise;

    void Run(float* out, int count, double step, float fmRatio, float index, float indexStep) {
        if (wave == Waveform::Noise) {
            for (int k = 0; k < count; ++k) out[k] = Wave(wave, 0, 0, noise);
            return;
        }
        // Plain sine and triangle take short loops without modulation. Subtracting 1 once is
        // enough to wrap the phase only while a step stays below one whole cycle.
        if (fmRatio <= 0 && wave == Waveform::Sine) {
            for (int k = 0; k < count; ++k) {
                out[k] = SynthEffects::SineOfTurn(phase);
                phase += step;
                if (phase >= 1) phase -= 1;
            }
            return;
        }
        if (fmRatio <= 0 && wave == Waveform::Triangle) {
            for (int k = 0; k < count; ++k) {
                out[k] = float(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
                phase += step;
                if (phase >= 1) phase -= 1;
            }
            return;
        }
        for (int k = 0; k < count; ++k) {
            double p = phase;
            if (fmRatio > 0) {
                // The index is in radians and the phase in turns, hence the division: an index of
                // 2 moves the phase by up to 0.318 of a cycle. The result can leave 0..1 on either
                // side, so it is folded back before Wave reads it.
                p += (index + indexStep * float(k)) * SynthEffects::SineOfTurn(modPhase) / kTwoPi;
                p = SynthEffects::Fraction(p);
                modPhase += step * fmRatio;
                if (modPhase >= 1) modPhase = SynthEffects::Fraction(modPhase);
            }
            out[k] = Wave(wave, p, step, noise);
            phase += step;
            if (phase >= 1) phase -= 1;
        }
    }
};

}  // namespace

// Note 69 is 440 Hz and twelve notes make an octave, so note 81 gives 880 Hz.
float Synth::NoteFrequency(int midiNote) { return 440.0f * std::pow(2.0f, float(midiNote - 69) / 12.0f); }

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
    // Release starts from the level reached when the note ends, even in mid-decay. With attack
    // 0.1, decay 0.2, sustain 0.5 and duration 0.2 that level is 0.75; a quarter of the way
    // through the release it is 0.5625.
    return held(duration) * (1.0f - released / e.release);
}

void Synth::RenderNote(const SynthRecipe& recipe, const SynthNote& n, uint32_t seed, int frames, int channels,
                       std::vector<float>& out) {
    const int rate = AudioClip::kSampleRate;
    if (frames <= 0 || n.frequency <= 0) return;
    const int first = std::max(0, int(std::lround(double(n.start) * rate)));
    const int span = int(std::lround(double(n.duration + n.envelope.release) * rate));
    // A looping clip takes the tail round to its start; a note never overlaps itself.
    const int last = recipe.loop ? first + std::min(span, frames) : std::min(frames, first + span);
    if (last <= first) return;
    // At least one frame, because the slide and the filter sweep both divide by it.
    const int held = std::max(1, int(std::lround(double(n.duration) * rate)));
    const double slideTo = n.frequencyEnd > 0 ? n.frequencyEnd : n.frequency;
    const double slideStep = std::pow(slideTo / n.frequency, 1.0 / held);
    const double cutoffTo = n.filter.cutoffEnd > 0 ? n.filter.cutoffEnd : n.filter.cutoff;
    // Zero is a real target here, letting the modulation fade out, so only a negative value means
    // no change.
    const float indexTo = n.fmIndexEnd >= 0 ? n.fmIndexEnd : n.fmIndex;
    const int voices = std::clamp(n.unison, 1, 8);
    // Dividing by the square root keeps the loudness about level as voices are added: four voices
    // each play at half volume.
    const float gain = n.volume / std::sqrt(float(voices));
    float left = 1, right = 1;
    if (channels == 2) {
        // Equal-power panning: the centre gives both sides a gain of 1, and hard left gives about
        // 1.414 and 0.
        const float angle = (std::clamp(recipe.pan + n.pan, -1.0f, 1.0f) + 1.0f) * float(std::numbers::pi) / 4.0f;
        left = std::cos(angle) * float(std::numbers::sqrt2);
        right = std::sin(angle) * float(std::numbers::sqrt2);
    }
    for (int v = 0; v < voices; ++v) {
        // Voices spread evenly about the note: three voices with a detune of 20 sit at -10, 0 and
        // +10 cents.
        const double cents = voices > 1 ? n.detune * (double(v) / (voices - 1) - 0.5) : 0.0;
        double freq = n.frequency * std::pow(2.0, cents / 1200.0);
        // Each voice gets its own starting phase and noise seed, so the voices do not begin as
        // exact copies of each other.
        Oscillator osc{n.wave, voices > 1 ? 0.137 * v : 0.0, 0, seed + 0x9E3779B9u * uint32_t(v + 1)};
        Svf filter;
        float block[kBlock];
        for (int f = first; f < last; f += kBlock) {
            const int i = f - first, count = std::min(kBlock, last - f);
            // Envelope, filter, vibrato and slide move in straight lines (or steps) between
            // block edges.
            const float t = float(i) / float(rate), tEnd = float(i + kBlock) / float(rate);
            const float env = Envelope(n.envelope, n.duration, t);
            const float envStep = (Envelope(n.envelope, n.duration, tEnd) - env) / float(kBlock);
            // Released, or died away with nothing held.
            const bool silent = t > n.duration || (n.envelope.sustain <= 0 && t >= n.envelope.attack + n.envelope.decay);
            // An attack also begins at level 0, so a zero level alone must not end the voice.
            if (env <= 0 && envStep <= 0 && silent) break;
            // Vibrato bends this copy only; applied to freq it would build up from block to block.
            // A depth of 1 swings by one semitone, a factor of about 1.059.
            double now = freq;
            if (n.vibratoDepth > 0) now *= std::exp2(n.vibratoDepth * SynthEffects::Sine(n.vibratoRate * t) / 12.0);
            const float length = float(last - first);
            const float index = n.fmIndex + (indexTo - n.fmIndex) * float(i) / length;
            const float indexStep = (indexTo - n.fmIndex) / length;
            osc.Run(block, count, now / rate, n.fmRatio, index, indexStep);
            if (n.filter.kind != FilterKind::None) {
                // The cutoff moves by equal ratios and reaches its end when the note is released:
                // from 200 to 3200 Hz it passes 800 halfway. The modulation index instead moves
                // over the whole span, release included.
                const double u = std::min(1.0, double(i) / held);
                filter.Tune(n.filter.cutoff * std::pow(cutoffTo / n.filter.cutoff, u), n.filter.resonance);
                filter.Run(n.filter.kind, block, count);
            }
            for (int k = 0; k < count; ++k) {
                const float s = block[k] * (env + envStep * float(k)) * gain;
                int at = f + k;
                // In a loop of 48000 frames, a note from 47000 to 49000 puts its last 1000 frames
                // at 0 to 999.
                if (at >= frames) at -= frames;
                if (channels == 2) {
                    out[size_t(at) * 2] += s * left;
                    out[size_t(at) * 2 + 1] += s * right;
                } else {
                    out[size_t(at)] += s;
                }
            }
            // The slide covers exactly the held frames: with 40 held, the first block applies 32
            // steps, the second 8 and later ones none.
            if (i < held) freq *= std::pow(slideStep, double(std::min(count, held - i)));
        }
    }
}

AudioClip Synth::Render(const SynthRecipe& recipe) {
    SynthJob job(recipe);
    while (!job.Step(std::numeric_limits<int64_t>::max())) {
    }
    return job.Take();
}

// --- SynthJob ---

SynthJob::SynthJob(SynthRecipe recipe) : recipe_(std::move(recipe)) {
    // The constructor's parameter has been moved from by now, so the member is read. A negative
    // length gives an empty clip.
    frames_ = std::max(0, int(std::lround(double(recipe_.length) * AudioClip::kSampleRate)));
    channels_ = recipe_.stereo ? 2 : 1;
    samples_.assign(size_t(frames_) * size_t(channels_), 0.0f);
}

bool SynthJob::Step(int64_t work) {
    switch (phase_) {
        case Phase::Notes:
            // Whole notes, until the work is spent.
            while (next_ < recipe_.notes.size() && work > 0) {
                const SynthNote& n = recipe_.notes[next_++];
                // The seed advances once per note in recipe order, so the sound does not depend on
                // how the work is split between calls.
                Synth::RenderNote(recipe_, n, seed_ += 0x6D2B79F5u, frames_, channels_, samples_);
                // Work counts frames times voices: one second with three voices costs 144000. A
                // note is never split, so a call may overspend, and a call with no work renders no
                // notes.
                work -= int64_t((n.duration + n.envelope.release) * AudioClip::kSampleRate) * std::max(1, n.unison);
            }
            if (next_ >= recipe_.notes.size()) phase_ = Phase::Chorus;
            return false;
        case Phase::Chorus:
            if (channels_ == 2 && recipe_.chorus > 0) SynthEffects::Chorus(samples_, frames_, recipe_.chorus, recipe_.loop);
            phase_ = Phase::Reverb;
            return false;
        case Phase::Reverb:
            if (recipe_.reverb > 0)
                SynthEffects::Reverb(samples_, frames_, channels_, recipe_.reverb, recipe_.room, recipe_.loop);
            phase_ = Phase::Finish;
            return false;
        case Phase::Finish:
            // Levelling comes before the fade so that it measures the full sound. With no peak
            // set, the clamp below is what holds loud sums within range.
            if (recipe_.peak > 0) SynthEffects::Normalise(samples_, std::min(recipe_.peak, 1.0f));
            if (!recipe_.loop) FadeOut(samples_, frames_, channels_);
            for (float& v : samples_) v = std::clamp(v, -1.0f, 1.0f);
            phase_ = Phase::Done;
            return true;
        case Phase::Done:
        case Phase::Taken: break;
    }
    return true;
}

AudioClip SynthJob::Take() {
    // Taking early, or a second time, gives an empty clip with the same name and channel count,
    // since the samples are moved out only once.
    if (phase_ != Phase::Done) return AudioClip(recipe_.name, channels_, {});
    phase_ = Phase::Taken;
    return AudioClip(recipe_.name, channels_, std::move(samples_));
}

}  // namespace pw
