#pragma once
// The synthesiser's room effects over a whole rendered clip: a slow stereo chorus and a small
// reverb (four damped combs heard through two all-passes a side). A looping clip is treated as
// endless: the chorus reads round the seam and the reverb runs the loop twice, keeping the
// second pass, so its tail is in the loop's start.
#include <algorithm>
#include <array>
#include <vector>

namespace pw {

class SynthEffects {
public:
    // Interleaved stereo `samples` of `frames` frames.
    static void Chorus(std::vector<float>& samples, int frames, float wet, bool loop);
    // `channels` 1 or 2.
    static void Reverb(std::vector<float>& samples, int frames, int channels, float wet, float room, bool loop);
    // Scales the samples so the loudest is `peak` (silence stays silent).
    static void Normalise(std::vector<float>& samples, float peak);
    // sin(2π × turns) from a table, for any turns.
    static float Sine(double turns);
    // The part of x after the whole turns, 0 to 1 (cheaper than std::floor on plain x86-64).
    static double Fraction(double x) {
        const double f = x - double(static_cast<long long>(x));
        return f < 0 ? f + 1 : f;
    }
    // The same for turns from 0 to 1.
    static float SineOfTurn(double turn) {
        static constexpr int kSize = kSineSize;
        const double p = turn * kSize;
        const int i = std::clamp(int(p), 0, kSize - 1);
        const float frac = float(p - i);
        const auto& t = SineTable();
        return t[size_t(i)] + (t[size_t(i) + 1] - t[size_t(i)]) * frac;
    }

private:
    static constexpr int kSineSize = 4096;
    static const std::array<float, kSineSize + 1>& SineTable();
};

}  // namespace pw
