#pragma once
// The synthesiser: renders a recipe into a clip of exactly round(length × 48000) frames.
// Rendering is deterministic (noise comes from a fixed-seed generator per note) and cheap
// enough to make every clip of a game at start: sines come from a table, filter and vibrato
// settings are worked out once every few samples.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

namespace pw {

class Synth {
    friend class SynthJob;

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

// One recipe rendered a piece at a time, so a long clip (a music loop) can be made over several
// frames instead of holding up one: each step renders whole notes until about `work` samples
// are done, then the chorus, the reverb and the finishing touches one step each. The clip is
// the same, sample for sample, however the work is split.
class SynthJob {
public:
    explicit SynthJob(SynthRecipe recipe);
    // True once the clip is ready.
    bool Step(int64_t work);
    bool done() const { return phase_ == Phase::Done || phase_ == Phase::Taken; }
    const std::string& name() const { return recipe_.name; }
    // The finished clip (once; empty before it is done).
    AudioClip Take();

private:
    enum class Phase { Notes, Chorus, Reverb, Finish, Done, Taken };
    SynthRecipe recipe_;
    std::vector<float> samples_;
    int frames_ = 0, channels_ = 1;
    size_t next_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
    Phase phase_ = Phase::Notes;
};

}  // namespace pw
