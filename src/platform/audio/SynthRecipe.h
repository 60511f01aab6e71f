#pragma once
// A short description of a sound for the synthesiser: an exact length and a list of notes,
// each a waveform with an envelope, an optional pitch slide and a volume.
#include <string>
#include <vector>

namespace pw {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SynthEnvelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.05f;    // seconds from full level down to sustain
    float sustain = 0.8f;   // level held until the note's duration ends
    float release = 0.05f;  // seconds to silence after the duration
};
struct SynthNote {
    float start = 0;            // seconds into the clip
    float duration = 0.1f;      // until release begins
    float frequency = 440;      // Hz at the start
    float frequencyEnd = 0;     // Hz at the end of the duration (0: no slide)
    float volume = 0.5f;
    Waveform wave = Waveform::Sine;
    SynthEnvelope envelope;
};

struct SynthRecipe {
    using Envelope = SynthEnvelope;
    using Note = SynthNote;

    std::string name;
    float length = 1;  // the clip's exact length; notes are cut off at it
    bool stereo = false;
    float pan = 0;     // -1 left .. 1 right, stereo clips only
    std::vector<Note> notes;

    // Appends one note per frequency, each `step` seconds after the previous (0 Hz: a rest).
    SynthRecipe& Sequence(Waveform wave, float start, float step, const std::vector<float>& frequencies,
                          float volume, Envelope envelope = {}, float noteLength = 0);
};

}  // namespace pw
