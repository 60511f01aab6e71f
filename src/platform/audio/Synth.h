#pragma once
// The synthesiser: renders a recipe into a clip of exactly round(length × 48000) frames.
// Rendering is deterministic (noise comes from a fixed-seed generator per note).
#include <cstdint>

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
    static float Wave(Waveform wave, double phase, uint32_t& noise);
};

}  // namespace pw
