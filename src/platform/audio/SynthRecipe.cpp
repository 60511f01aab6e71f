/*
 * Expands a run of evenly spaced pitches into separate notes in the recipe.
 */
#include "platform/audio/SynthRecipe.h"

#include <algorithm>

namespace pw {

SynthRecipe& SynthRecipe::Sequence(Waveform wave, float start, float step, const std::vector<float>& frequencies,
                                   float volume, Envelope envelope, float noteLength) {
    // By default the release ends where the next step begins: step 0.25 with release 0.08 holds
    // for 0.17 s.
    float duration = noteLength > 0 ? noteLength : std::max(0.0f, step - envelope.release);
    for (size_t i = 0; i < frequencies.size(); ++i) {
        // A rest still uses up its step.
        if (frequencies[i] <= 0) continue;
        Note n;
        n.start = start + step * float(i);
        n.duration = duration;
        n.frequency = frequencies[i];
        n.volume = volume;
        n.wave = wave;
        n.envelope = envelope;
        notes.push_back(n);
    }
    return *this;
}

}  // namespace pw
