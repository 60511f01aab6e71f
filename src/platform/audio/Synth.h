#pragma once
// The synthesiser: renders a recipe into a clip of exactly round(length × 48000) frames.
// Rendering is deterministic (noise comes from a fixed-seed generator per note) and cheap
// enough to make every clip of a game at start: sines come from a table, filter and vibrato
// settings are worked out once every few samples.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthRecipe.h"

namespace pw {

class Synth {
public:
    static AudioClip Render(const SynthRecipe& recipe);
    // Hz of a MIDI note number (69 = A4 = 440 Hz).
    static float NoteFrequency(int midiNote);

private:
    static float Envelope(const SynthRecipe::Envelope& e, float duration, float t);
    // Adds one note into `out` (interleaved when `channels` is 2).
    static void RenderNote(const SynthRecipe& recipe, const SynthNote& note, uint32_t seed, int frames, int channels,
                           std::vector<float>& out);
};

}  // namespace pw
