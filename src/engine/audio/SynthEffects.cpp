#include "engine/audio/SynthEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace pw {

namespace {

// A feedback comb with a one-pole low-pass in its loop (the room's damping).
struct Comb {
    std::vector<float> line;
    int at = 0;
    float store = 0;
    float Run(float in, float feedback, float damp) {
        float& cell = line[size_t(at)];
        const float out = cell;
        store = out + (store - out) * damp;
        cell = in + store * feedback;
        if (++at == int(line.size())) at = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    int at = 0;
    float Run(float in) {
        float& cell = line[size_t(at)];
        const float delayed = cell;
        cell = in + delayed * 0.5f;
        if (++at == int(line.size())) at = 0;
        return delayed - in;
    }
};

// The room: four combs (delays at 44.1 kHz as the classic small-room tunings, scaled to the
// clip rate and the room size) heard through a different pair of all-passes on each side.
struct Room {
    std::array<Comb, 4> combs;
    std::array<AllPass, 2> left, right;
    explicit Room(float size) {
        const int combDelays[4] = {1116, 1188, 1277, 1356};
        const int allPassDelays[2] = {556, 441};
        const double rate = AudioClip::kSampleRate / 44100.0, scale = rate * (0.6 + 0.4 * size);
        for (size_t i = 0; i < combs.size(); ++i) combs[i].line.assign(size_t(combDelays[i] * scale), 0.0f);
        for (size_t i = 0; i < 2; ++i) {
            left[i].line.assign(size_t(allPassDelays[i] * rate), 0.0f);
            right[i].line.assign(size_t((allPassDelays[i] + 23) * rate), 0.0f);
        }
    }
    void Run(float in, float feedback, float damp, float& l, float& r) {
        const float sum = combs[0].Run(in, feedback, damp) + combs[1].Run(in, feedback, damp) +
                          combs[2].Run(in, feedback, damp) + combs[3].Run(in, feedback, damp);
        l = left[1].Run(left[0].Run(sum));
        r = right[1].Run(right[0].Run(sum));
    }
};

}  // namespace

float SynthEffects::Sine(double turns) { return SineOfTurn(Fraction(turns)); }

const std::array<float, SynthEffects::kSineSize + 1>& SynthEffects::SineTable() {
    static const std::array<float, kSineSize + 1> table = [] {
        std::array<float, kSineSize + 1> t{};
        for (int i = 0; i <= kSineSize; ++i) t[size_t(i)] = float(std::sin(2.0 * std::numbers::pi * i / kSineSize));
        return t;
    }();
    return table;
}

void SynthEffects::Chorus(std::vector<float>& samples, int frames, float wet, bool loop) {
    if (frames <= 0) return;
    const std::vector<float> dry = samples;
    const double rate = AudioClip::kSampleRate;
    const double seconds = frames / rate;
    // A loop holds a whole number of sweeps, so the chorus is the same either side of the seam.
    double speed = 0.35;
    if (loop) speed = std::max(1.0, std::round(speed * seconds)) / seconds;
    const double base = 0.018 * rate, depth = 0.004 * rate;
    constexpr int kBlock = 64;  // the sweep moves in straight lines between block edges
    for (int side = 0; side < 2; ++side) {
        double delay = base, step = 0;
        for (int f = 0; f < frames; ++f) {
            if (f % kBlock == 0) {
                delay = base + depth * Sine(speed * f / rate + 0.25 * side);
                step = (base + depth * Sine(speed * (f + kBlock) / rate + 0.25 * side) - delay) / kBlock;
            } else {
                delay += step;
            }
            double from = f - delay;
            if (from < 0) {
                if (!loop) continue;
                from += frames;
            }
            const int i = int(from);
            const float frac = float(from - i);
            const int j = i + 1 < frames ? i + 1 : (loop ? 0 : i);
            const float a = dry[size_t(i) * 2 + size_t(side)], b = dry[size_t(j) * 2 + size_t(side)];
            samples[size_t(f) * 2 + size_t(side)] += wet * (a + (b - a) * frac);
        }
    }
}

void SynthEffects::Reverb(std::vector<float>& samples, int frames, int channels, float wet, float room, bool loop) {
    if (frames <= 0) return;
    room = std::clamp(room, 0.0f, 1.0f);
    const float feedback = 0.7f + 0.26f * room, damp = 0.35f, input = 0.12f;
    const std::vector<float> dry = samples;
    Room hall(room);
    // A loop first plays its last seconds into the room (long enough for the room to fall
    // silent), so the reverb at its start is what the end of the loop leaves behind.
    const int warm = loop ? std::min(frames, 3 * AudioClip::kSampleRate) : 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool keep = pass == 1;
        if (!keep && warm == 0) continue;
        for (int f = keep ? 0 : frames - warm; f < frames; ++f) {
            const size_t at = size_t(f) * size_t(channels);
            const float in = channels == 2 ? (dry[at] + dry[at + 1]) * 0.5f * input : dry[at] * input;
            float l = 0, r = 0;
            hall.Run(in, feedback, damp, l, r);
            if (!keep) continue;
            if (channels == 2) {
                samples[at] = dry[at] + wet * l;
                samples[at + 1] = dry[at + 1] + wet * r;
            } else {
                samples[at] = dry[at] + wet * 0.5f * (l + r);
            }
        }
    }
}

void SynthEffects::Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= 1e-6f) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

}  // namespace pw
