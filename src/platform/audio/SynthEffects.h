#pragma once
// The synthesiser's room effects over a whole rendered clip: a slow stereo chorus and a small
// reverb (four damped combs heard through two all-passes a side). A looping clip is treated as
// endless: the chorus reads round the seam and the reverb runs the loop twice, keeping the
// second pass, so its tail is in the loop's start.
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
    // The same for turns from 0 to 1.
    static float SineOfTurn(double turn);
};

}  // namespace pw
