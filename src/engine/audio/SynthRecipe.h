#pragma once
// A short description of a sound for the synthesiser: an exact length and a list of notes,
// each a waveform with an envelope, an optional pitch slide, filter, vibrato, unison voices and
// frequency modulation, plus room effects (chorus, reverb) over the whole clip. A looping recipe
// wraps every tail (note releases, chorus and reverb) round to its start, so it repeats without
// a seam.
#include <string>
#include <vector>

namespace pw {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class FilterKind { None, LowPass, HighPass, BandPass };

struct SynthEnvelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.05f;    // seconds from full level down to sustain
    float sustain = 0.8f;   // level held until the note's duration ends
    float release = 0.05f;  // seconds to silence after the duration
};
// A two-pole filter whose cutoff may sweep (exponentially) over the note's duration.
struct SynthFilter {
    FilterKind kind = FilterKind::None;
    float cutoff = 1000;     // Hz at the note's start
    float cutoffEnd = 0;     // Hz at the end of the duration (0: held)
    float resonance = 0.7f;  // Q: 0.5 soft, 0.7 flat, 5 and more rings
};
struct SynthNote {
    float start = 0;            // seconds into the clip
    float duration = 0.1f;      // until release begins
    float frequency = 440;      // Hz at the start
    float frequencyEnd = 0;     // Hz at the end of the duration (0: no slide)
    float volume = 0.5f;
    Waveform wave = Waveform::Sine;
    SynthEnvelope envelope;
    SynthFilter filter;
    float pan = 0;              // -1 left .. 1 right, added to the recipe's pan (stereo only)
    float vibratoRate = 0;      // Hz
    float vibratoDepth = 0;     // semitones either way
    int unison = 1;             // voices, spread over `detune`
    float detune = 0;           // cents between the outermost voices
    float fmRatio = 0;          // sine modulator at frequency × ratio (0: none)
    float fmIndex = 0;          // modulation depth at the start
    float fmIndexEnd = -1;      // depth at the end of the note's sound (negative: held)

    // A plain tone: its time, pitch (sliding to frequencyEnd when not 0), level, wave and envelope.
    static SynthNote Tone(float start, float duration, float frequency, float volume, Waveform wave,
                          SynthEnvelope envelope = {}, float frequencyEnd = 0) {
        SynthNote n;
        n.start = start;
        n.duration = duration;
        n.frequency = frequency;
        n.frequencyEnd = frequencyEnd;
        n.volume = volume;
        n.wave = wave;
        n.envelope = envelope;
        return n;
    }
};

struct SynthRecipe {
    using Envelope = SynthEnvelope;
    using Note = SynthNote;

    std::string name;
    float length = 1;  // the clip's exact length; notes are cut off at it unless it loops
    bool stereo = false;
    float pan = 0;     // -1 left .. 1 right, stereo clips only
    std::vector<Note> notes;
    bool loop = false;   // tails wrap round to the start
    float chorus = 0;    // 0..1 wet level of a slow stereo chorus (stereo only)
    float reverb = 0;    // 0..1 wet level of the room
    float room = 0.5f;   // 0 small .. 1 large
    float peak = 0;      // scales the clip so its loudest sample is this (0: as rendered)

    // Appends one note per frequency, each `step` seconds after the previous (0 Hz: a rest).
    SynthRecipe& Sequence(Waveform wave, float start, float step, const std::vector<float>& frequencies,
                          float volume, Envelope envelope = {}, float noteLength = 0);
    // Appends copies of `voice` (its start, duration and frequency replaced) for a line written
    // as text: "c5 e5:2 g#4:0.5 r:1 -", a note name and octave (or "r" for a rest) with an
    // optional length in steps (1 when left out); "-" holds the note before one step longer.
    // The voice's duration is read as the share of its steps a note sounds (0.9: nearly
    // legato). Returns the time after the last step; words it cannot read count as rests.
    float Melody(const Note& voice, float start, float step, const std::string& line, int transpose = 0);
};

}  // namespace pw
