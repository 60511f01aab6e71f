/*
 * Writes the game's music and effects as recipes: lists of timed notes with waveforms, envelopes
 * and filters, rendered to clips elsewhere. Voice makes a note template, Filtered and Bell return
 * changed copies of a note, and the drum, pad and bass helpers append finished notes to the recipe
 * they are given. Each function of SoundRecipes fills fresh recipes and returns them by value, so
 * calls share no state. Times are in seconds from the start of the recipe, while note lengths in a
 * tune string count in the step passed to Melody.
 */
#include "audio/SoundRecipes.h"

#include "engine/audio/Synth.h"

using pw::FilterKind;
using pw::SynthEnvelope;
using pw::SynthFilter;
using pw::SynthNote;
using pw::SynthRecipe;
using pw::Waveform;

namespace {

constexpr float kBeat = 0.5f;          // 120 beats a minute
constexpr float kStep = kBeat / 2;     // an eighth
// Two seconds, so an eight-bar loop lasts 16 seconds and holds 64 eighths.
constexpr float kBar = 4 * kBeat;
constexpr float kMusicPeak = 0.42f;    // the music sits under the effects
constexpr float kEffectPeak = 0.85f;

// Twelve numbers make an octave, so the loops below shift notes by octaves with plus or minus 12.
float Midi(int note) { return pw::Synth::NoteFrequency(note); }

// Template for repeated notes: start and pitch are left for Melody or the caller to set. The gate
// goes into duration, which the plucks in Music overwrite with a time in seconds.
SynthNote Voice(Waveform wave, float volume, SynthEnvelope envelope, float gate = 0.9f) {
    SynthNote n;
    n.wave = wave;
    n.volume = volume;
    n.envelope = envelope;
    n.duration = gate;
    return n;
}

SynthNote Filtered(SynthNote n, FilterKind kind, float cutoff, float cutoffEnd = 0, float resonance = 0.7f) {
    n.filter = SynthFilter{kind, cutoff, cutoffEnd, resonance};
    return n;
}

// Frequency modulation whose index ends at 0: the strike starts rich in overtones and fades to a
// plain tone.
SynthNote Bell(SynthNote n, float ratio, float index) {
    n.fmRatio = ratio;
    n.fmIndex = index;
    n.fmIndexEnd = 0;
    return n;
}

// --- Drums ---

void Kick(SynthRecipe& r, float at, float volume) {
    r.notes.push_back(SynthNote::Tone(at, 0.09f, 150, volume, Waveform::Sine, {0.001f, 0.06f, 0.5f, 0.12f}, 42));
}

void Snare(SynthRecipe& r, float at, float volume) {
    r.notes.push_back(Filtered(SynthNote::Tone(at, 0.05f, 1, volume, Waveform::Noise, {0.001f, 0.05f, 0.3f, 0.12f}),
                               FilterKind::BandPass, 2200, 1500, 0.8f));
    r.notes.push_back(SynthNote::Tone(at, 0.04f, 220, volume * 0.5f, Waveform::Triangle, {0.001f, 0.03f, 0.3f, 0.05f}, 160));
}

void HiHat(SynthRecipe& r, float at, float volume, float pan) {
    SynthNote n = Filtered(SynthNote::Tone(at, 0.015f, 1, volume, Waveform::Noise, {0.001f, 0.01f, 0.4f, 0.04f}),
                           FilterKind::HighPass, 7500, 0, 0.9f);
    n.pan = pan;
    r.notes.push_back(n);
}

// Sleigh bells: a bright, ringing shake of noise.
void Jingle(SynthRecipe& r, float at, float volume, float pan) {
    SynthNote n = Filtered(SynthNote::Tone(at, 0.03f, 1, volume, Waveform::Noise, {0.004f, 0.03f, 0.3f, 0.09f}),
                           FilterKind::BandPass, 9000, 7000, 3.0f);
    n.pan = pan;
    r.notes.push_back(n);
}

// One chord a bar: tones (MIDI numbers) held softly under the tune.
void Pad(SynthRecipe& r, float at, float length, std::initializer_list<int> tones, float volume) {
    for (int tone : tones) {
        // The hold stops 0.25 s before the given length and the 0.35 s release runs on, so in a 2
        // s bar the chord sounds for 2.1 s and blends into the next. The length must be more than
        // 0.25.
        SynthNote n = SynthNote::Tone(at, length - 0.25f, Midi(tone), volume, Waveform::Triangle, {0.25f, 0.3f, 0.7f, 0.35f});
        n.vibratoRate = 4.5f;
        n.vibratoDepth = 0.06f;
        r.notes.push_back(n);
    }
}

// Plays one pattern entry per beat, in semitones above the root; a negative entry is a rest, so a
// pattern cannot reach below its root. Root 41 with 0, 7, 12, 7 gives 41, 48, 53, 48, and a gate
// of 0.7 holds each note for 0.35 s.
void Bass(SynthRecipe& r, float at, int root, const int (&pattern)[4], float volume, float gate) {
    for (int b = 0; b < 4; ++b) {
        if (pattern[b] < 0) continue;
        r.notes.push_back(Filtered(SynthNote::Tone(at + float(b) * kBeat, kBeat * gate, Midi(root + pattern[b]), volume, Waveform::Saw,
                                        {0.004f, 0.12f, 0.55f, 0.06f}),
                                   FilterKind::LowPass, 900, 350, 1.1f));
    }
}

}  // namespace

// --- Music ---

SynthRecipe SoundRecipes::Music() {
    SynthRecipe r{"bg", 8 * kBar};
    r.stereo = true;
    r.loop = true;
    r.chorus = 0.35f;
    r.reverb = 0.22f;
    r.room = 0.5f;
    r.peak = kMusicPeak;
    // F, Dm, Bb, C, F, Am, Bb-C, F: the chord tones and bass roots of each bar.
    const int chords[8][3] = {{65, 69, 72}, {62, 65, 69}, {58, 62, 65}, {60, 64, 67},
                              {65, 69, 72}, {57, 60, 64}, {58, 62, 65}, {65, 69, 72}};
    const int roots[8] = {41, 38, 34, 36, 41, 33, 34, 41};
    const int walk[4] = {0, 7, 12, 7};
    SynthNote pluck = Filtered(Voice(Waveform::Square, 0.07f, {0.002f, 0.12f, 0.15f, 0.1f}, 0.5f), FilterKind::LowPass,
                               3200, 900, 1.2f);
    for (int bar = 0; bar < 8; ++bar) {
        const float at = float(bar) * kBar;
        // The chord's root is left to the bass. The other two tones go down an octave, so F (65,
        // 69, 72) gives 57 and 60.
        Pad(r, at, kBar, {chords[bar][1] - 12, chords[bar][2] - 12}, 0.07f);
        // Bar 6, counted from 0, has two chords: the bass plays Bb on beats 0 and 1 (34, 41) and C
        // on beats 2 and 3 (36, 43), while the pad and plucks keep the Bb tones throughout.
        if (bar == 6) {
            Bass(r, at, 34, {0, 7, -1, -1}, 0.3f, 0.7f);
            Bass(r, at, 36, {-1, -1, 0, 7}, 0.3f, 0.7f);
        } else {
            Bass(r, at, roots[bar], walk, 0.3f, 0.7f);
        }
        for (int s = 0; s < 8; ++s) {
            const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
            SynthNote n = pluck;
            n.start = at + float(s) * kStep;
            n.duration = kStep * 0.5f;
            // The second half of the bar repeats the figure an octave higher: the F bar runs 65,
            // 69, 72, 69, 77, 81, 84, 81.
            n.frequency = Midi(chords[bar][order[s]] + (s >= 4 ? 12 : 0));
            n.pan = s % 2 ? 0.35f : -0.35f;
            r.notes.push_back(n);
        }
        for (int b = 0; b < 4; ++b) {
            const float beat = at + float(b) * kBeat;
            if (b % 2 == 0) Kick(r, beat, 0.45f);
            else Snare(r, beat, 0.22f);
            HiHat(r, beat + kStep, 0.06f, 0.25f);
        }
    }
    SynthNote lead = Filtered(Voice(Waveform::Square, 0.12f, {0.01f, 0.08f, 0.7f, 0.08f}, 0.85f), FilterKind::LowPass,
                              2600, 0, 0.8f);
    lead.vibratoRate = 5.5f;
    lead.vibratoDepth = 0.12f;
    // The lengths add up to 64 steps of 0.25 s, exactly the 16 s loop; an edit must keep that sum,
    // bar by bar, or the tune drifts from the chords. The space that ends the first string
    // matters, since adjacent literals are joined into one.
    r.Melody(lead, 0, kStep,
             "c5:2 a4 c5 f5:2 e5 d5  d5:3 c5 a4:2 f4:2  bb4:2 d5 f5 g5:2 f5 d5  e5:4 c5:2 r:2 "
             "c5:2 a4 c5 f5:2 g5 a5  a5:2 g5 e5 c5:2 e5:2  d5:2 f5:2 e5:2 g5:2  f5:6 r:2");
    return r;
}

SynthRecipe SoundRecipes::HolidayMusic() {
    SynthRecipe r{"bg_noel", 8 * kBar};
    r.stereo = true;
    r.loop = true;
    r.chorus = 0.3f;
    r.reverb = 0.3f;
    r.room = 0.7f;
    r.peak = kMusicPeak;
    // G, Em, C, D, G, Em, Am-D, G.
    const int chords[8][3] = {{67, 71, 74}, {64, 67, 71}, {60, 64, 67}, {62, 66, 69},
                              {67, 71, 74}, {64, 67, 71}, {57, 60, 64}, {67, 71, 74}};
    const int roots[8] = {43, 40, 36, 38, 43, 40, 45, 43};
    // Root on beat 0, fifth on beat 2 and rests between: 43 and 50 in the G bars.
    const int bounce[4] = {0, -1, 7, -1};
    for (int bar = 0; bar < 8; ++bar) {
        const float at = float(bar) * kBar;
        Pad(r, at, kBar, {chords[bar][1] - 12, chords[bar][2] - 12}, 0.06f);
        if (bar == 6) {
            Bass(r, at, 45, {0, -1, -1, -1}, 0.3f, 0.5f);
            Bass(r, at, 38, {-1, -1, 0, 7}, 0.3f, 0.5f);
        } else {
            Bass(r, at, roots[bar], bounce, 0.3f, 0.5f);
        }
        for (int s = 0; s < 8; ++s) Jingle(r, at + float(s) * kStep, s % 2 ? 0.05f : 0.09f, s % 2 ? 0.3f : -0.3f);
        Kick(r, at, 0.35f);
        Kick(r, at + 2 * kBeat, 0.3f);
    }
    // A sustain of 0 lets a note die away over its 0.8 s decay instead of holding, so long notes
    // ring like a struck bell.
    SynthNote bell = Bell(Voice(Waveform::Sine, 0.2f, {0.002f, 0.8f, 0.0f, 0.35f}, 0.8f), 3.5f, 2.2f);
    const char* tune =
        "d5 g5 g5 a5 b5:2 g5:2  e5:2 g5 b5 e6:2 d6:2  c6:2 b5 a5 g5:2 e5:2  f#5:2 a5:2 d5:4 "
        "d5 g5 g5 a5 b5:2 d6:2  e6:2 d6 b5 g5:2 e5:2  a5:2 c6:2 b5:2 a5:2  g5:6 r:2";
    r.Melody(bell, 0, kStep, tune);
    // A soft glockenspiel an octave up, a little to the right.
    SynthNote glock = Bell(Voice(Waveform::Sine, 0.05f, {0.001f, 0.25f, 0.0f, 0.2f}, 0.5f), 5.0f, 1.0f);
    glock.pan = 0.4f;
    r.Melody(glock, 0, kStep, tune, 12);
    return r;
}

// --- Effects ---

SynthRecipe SoundRecipes::Click() {
    SynthRecipe r{"btnClick", 0.08f};
    r.peak = 0.6f;
    r.notes.push_back(Bell(SynthNote::Tone(0, 0.012f, 1300, 0.5f, Waveform::Sine, {0.0005f, 0.02f, 0.2f, 0.04f}, 1000), 1.5f, 1.2f));
    r.notes.push_back(Filtered(SynthNote::Tone(0, 0.004f, 1, 0.2f, Waveform::Noise, {0.0005f, 0.004f, 0.1f, 0.01f}),
                               FilterKind::HighPass, 4000));
    return r;
}

SynthRecipe SoundRecipes::Coin() {
    SynthRecipe r{"coinCollect", 0.5f};
    r.peak = kEffectPeak;
    r.reverb = 0.15f;
    r.room = 0.3f;
    SynthEnvelope ping{0.001f, 0.12f, 0.25f, 0.2f};
    r.notes.push_back(Bell(SynthNote::Tone(0, 0.06f, Midi(83), 0.4f, Waveform::Sine, ping), 2.0f, 1.5f));
    // Starts five semitones higher at 0.075 s, while the first bell is still in its release (0.06
    // to 0.26 s). It ends at 0.455 s, inside the 0.5 s clip.
    r.notes.push_back(Bell(SynthNote::Tone(0.075f, 0.18f, Midi(88), 0.45f, Waveform::Sine, ping), 2.0f, 1.8f));
    r.notes.push_back(Filtered(SynthNote::Tone(0.075f, 0.1f, Midi(88), 0.12f, Waveform::Square, ping), FilterKind::LowPass, 5000));
    return r;
}

SynthRecipe SoundRecipes::Hit() {
    SynthRecipe r{"hit", 0.32f};
    r.peak = kEffectPeak;
    r.notes.push_back(SynthNote::Tone(0, 0.07f, 170, 0.7f, Waveform::Sine, {0.001f, 0.06f, 0.4f, 0.14f}, 45));
    r.notes.push_back(Filtered(SynthNote::Tone(0, 0.05f, 1, 0.5f, Waveform::Noise, {0.001f, 0.04f, 0.3f, 0.15f}),
                               FilterKind::LowPass, 2500, 300, 0.8f));
    return r;
}

SynthRecipe SoundRecipes::SnowBreak() {
    SynthRecipe r{"snowBreak", 0.5f};
    r.peak = kEffectPeak;
    // Grains of crunching snow, each a little duller and quieter than the one before.
    const float at[7] = {0, 0.028f, 0.05f, 0.085f, 0.12f, 0.17f, 0.23f};
    // Centre of each grain's noise band in Hz. The centres jump up and down from grain to grain,
    // and each slides to 70% of its start within the grain, as from 2600 to 1820.
    const float pitch[7] = {2600, 1700, 3100, 1500, 2300, 1300, 1900};
    // The count must match both tables above. The volume drops by a tenth of 0.55 per grain, from
    // 0.55 for the first to 0.22 for the last.
    for (int i = 0; i < 7; ++i)
        r.notes.push_back(Filtered(SynthNote::Tone(at[i], 0.012f, 1, 0.55f * (1 - 0.1f * float(i)), Waveform::Noise,
                                        {0.001f, 0.015f, 0.3f, 0.04f}),
                                   FilterKind::BandPass, pitch[i], pitch[i] * 0.7f, 1.6f));
    r.notes.push_back(Filtered(SynthNote::Tone(0, 0.08f, 1, 0.35f, Waveform::Noise, {0.002f, 0.08f, 0.3f, 0.18f}),
                               FilterKind::LowPass, 1200, 400));
    return r;
}

SynthRecipe SoundRecipes::Whoosh() {
    SynthRecipe r{"hyu", 0.42f};
    r.peak = 0.75f;
    // The slow 0.12 s attack and the band rising from 450 to 3200 Hz make the noise swell instead
    // of strike. Hold and release end at 0.40 s, just inside the clip.
    r.notes.push_back(Filtered(SynthNote::Tone(0, 0.24f, 1, 0.6f, Waveform::Noise, {0.12f, 0.08f, 0.6f, 0.16f}),
                               FilterKind::BandPass, 450, 3200, 1.6f));
    r.notes.push_back(SynthNote::Tone(0, 0.26f, 380, 0.08f, Waveform::Sine, {0.1f, 0.1f, 0.5f, 0.12f}, 950));
    return r;
}

SynthRecipe SoundRecipes::Win() {
    SynthRecipe r{"win", 2.2f};
    r.stereo = true;
    r.peak = kEffectPeak;
    r.reverb = 0.3f;
    r.room = 0.6f;
    SynthNote brass = Filtered(Voice(Waveform::Saw, 0.22f, {0.01f, 0.1f, 0.6f, 0.08f}, 0.8f), FilterKind::LowPass, 1400,
                               3000, 1.0f);
    brass.unison = 2;
    brass.detune = 12;
    // Eight steps of 0.11 s put the end at 0.88 s, where the closing chord, the high bell and the
    // kick begin. The bell tune below has the same rhythm an octave up and must keep it to land
    // together with the brass.
    const float end = r.Melody(brass, 0, 0.11f, "c5 e5 g5 c6:2 g5 c6:2");
    SynthNote bell = Bell(Voice(Waveform::Sine, 0.18f, {0.001f, 0.4f, 0.2f, 0.3f}, 0.8f), 3.5f, 2.0f);
    r.Melody(bell, 0, 0.11f, "c6 e6 g6 c7:2 g6 c7:2");
    // The closing chord, held and left to ring.
    for (int tone : {72, 76, 79, 84}) {
        SynthNote n = Filtered(SynthNote::Tone(end, 0.9f, Midi(tone), 0.14f, Waveform::Saw, {0.02f, 0.2f, 0.6f, 0.45f}),
                               FilterKind::LowPass, 2500, 900, 0.9f);
        n.unison = 2;
        n.detune = 14;
        // Spreads the chord from left to right by pitch: 72 gives -0.5, 79 about 0.08 and 84 gives
        // 0.5.
        n.pan = float(tone - 78) / 12.0f;
        r.notes.push_back(n);
    }
    r.notes.push_back(Bell(SynthNote::Tone(end, 0.5f, Midi(96), 0.12f, Waveform::Sine, {0.001f, 0.6f, 0.1f, 0.4f}), 3.5f, 1.5f));
    Kick(r, end, 0.5f);
    return r;
}

SynthRecipe SoundRecipes::AnimalHit() {
    SynthRecipe r{"animalHit", 0.4f};
    r.peak = 0.8f;
    SynthNote boing = SynthNote::Tone(0, 0.22f, 520, 0.5f, Waveform::Triangle, {0.002f, 0.1f, 0.6f, 0.12f}, 1100);
    boing.vibratoRate = 14;
    boing.vibratoDepth = 0.8f;
    r.notes.push_back(boing);
    r.notes.push_back(SynthNote::Tone(0, 0.05f, 140, 0.5f, Waveform::Sine, {0.001f, 0.04f, 0.4f, 0.08f}, 60));
    return r;
}

SynthRecipe SoundRecipes::Scan() {
    SynthRecipe r{"openScan", 1.0f};
    r.peak = 0.65f;
    // The pitch climbs one octave while the resonant filter opens from 300 to 3800 Hz. The beam
    // below climbs two octaves over the same 0.8 s, so both arrive together.
    SynthNote hum = Filtered(SynthNote::Tone(0, 0.8f, 110, 0.4f, Waveform::Saw, {0.05f, 0.2f, 0.8f, 0.18f}, 220),
                             FilterKind::LowPass, 300, 3800, 4.0f);
    hum.unison = 2;
    hum.detune = 18;
    r.notes.push_back(hum);
    SynthNote beam = SynthNote::Tone(0, 0.8f, 440, 0.1f, Waveform::Sine, {0.1f, 0.2f, 0.8f, 0.18f}, 1760);
    beam.vibratoRate = 9;
    beam.vibratoDepth = 0.3f;
    r.notes.push_back(beam);
    return r;
}

SynthRecipe SoundRecipes::DollSong() {
    SynthRecipe r{"squidDoll", 4.0f};
    r.peak = 0.8f;
    r.reverb = 0.2f;
    r.room = 0.4f;
    // A marimba-like voice singing the doll's chant, over a soft hum.
    SynthNote marimba = Bell(Voice(Waveform::Sine, 0.4f, {0.001f, 0.25f, 0.15f, 0.12f}, 0.85f), 4.0f, 1.6f);
    // The last note is 1.6 steps rather than 2, which makes 15.6 steps of 0.25 s, or 3.9 s; a full
    // 2 would run right up to the end of the 4 s clip. The hum ends close by, at 3.95 s with its
    // release.
    r.Melody(marimba, 0, 0.25f, "g5:2 g5 e5 g5:2 g5 e5 a5 g5 e5 d5 e5:2 c5:1.6");
    SynthNote hum = SynthNote::Tone(0, 3.6f, Midi(48), 0.12f, Waveform::Triangle, {0.3f, 0.5f, 0.7f, 0.35f});
    hum.vibratoRate = 5;
    hum.vibratoDepth = 0.1f;
    r.notes.push_back(hum);
    return r;
}

SynthRecipe SoundRecipes::MonsterHit() {
    SynthRecipe r{"monsterHit", 0.6f};
    r.peak = kEffectPeak;
    SynthNote grunt = Filtered(SynthNote::Tone(0, 0.3f, 210, 0.5f, Waveform::Saw, {0.01f, 0.1f, 0.7f, 0.22f}, 85),
                               FilterKind::LowPass, 1600, 450, 2.0f);
    grunt.vibratoRate = 26;
    grunt.vibratoDepth = 0.7f;
    grunt.unison = 2;
    grunt.detune = 25;
    r.notes.push_back(grunt);
    r.notes.push_back(Filtered(SynthNote::Tone(0, 0.05f, 1, 0.4f, Waveform::Noise, {0.001f, 0.05f, 0.3f, 0.1f}),
                               FilterKind::LowPass, 1800, 500));
    return r;
}

SynthRecipe SoundRecipes::Footsteps() {
    SynthRecipe r{"footsteps", 0.56f};
    r.loop = true;
    r.peak = 0.5f;
    // Two steps a loop, the second a little duller: a soft crunch of grains and a thud.
    for (int step = 0; step < 2; ++step) {
        // Steps fall at 0 and 0.28 s in a 0.56 s loop, so the gap across the loop's seam equals
        // the gap inside it. Changing one of these numbers alone would make the walk limp.
        const float at = 0.28f * float(step), tone = step ? 0.8f : 1.0f;
        // The first step's bands start at 1800, 2300 and 2800 Hz with volumes 0.4, 0.3 and 0.2;
        // the second step's start at 1440, 1940 and 2440 Hz with the same volumes.
        for (int grain = 0; grain < 3; ++grain)
            r.notes.push_back(Filtered(SynthNote::Tone(at + 0.018f * float(grain), 0.01f, 1, 0.4f - 0.1f * float(grain), Waveform::Noise,
                                            {0.001f, 0.012f, 0.3f, 0.03f}),
                                       FilterKind::BandPass, 1800 * tone + 500 * float(grain), 1200 * tone, 1.2f));
        r.notes.push_back(SynthNote::Tone(at, 0.03f, 110 * tone, 0.3f, Waveform::Sine, {0.002f, 0.03f, 0.3f, 0.05f}, 70));
    }
    return r;
}

std::vector<SynthRecipe> SoundRecipes::MonsterRoars() {
    struct Roar {
        const char* name;
        float length, low, high, rise;
    };
    const Roar roars[3] = {{"monster_roar_1", 1.4f, 80, 120, 0.35f},
                           {"monster_roar_2", 1.6f, 65, 95, 0.5f},
                           {"monster_roar_3", 1.2f, 100, 150, 0.25f}};
    std::vector<SynthRecipe> out;
    for (const Roar& roar : roars) {
        SynthRecipe r{roar.name, roar.length};
        r.peak = 0.8f;
        r.reverb = 0.25f;
        r.room = 0.8f;
        // Keeps 0.35 s back for the falling note's 0.3 s release. The first roar gets 1.4 - 0.35 -
        // 0.35 = 0.7 s, and a new entry needs a length above its rise plus 0.35 or nothing is left
        // for the fall.
        const float fall = roar.length - roar.rise - 0.35f;
        SynthNote up = Filtered(SynthNote::Tone(0, roar.rise, roar.low, 0.45f, Waveform::Saw, {0.08f, 0.1f, 1.0f, 0.02f}, roar.high),
                                FilterKind::LowPass, 400, 2400, 3.0f);
        // Begins where the rising note stops, in time, pitch and cutoff (2400 Hz), so the two join
        // into one roar. The first roar climbs from 80 to 120 Hz and sinks to 64.
        SynthNote down = Filtered(SynthNote::Tone(roar.rise, fall, roar.high, 0.45f, Waveform::Saw, {0.02f, 0.2f, 0.8f, 0.3f}, roar.low * 0.8f),
                                  FilterKind::LowPass, 2400, 350, 3.0f);
        for (SynthNote* n : {&up, &down}) {
            n->unison = 3;
            n->detune = 30;
            n->vibratoRate = 18;
            n->vibratoDepth = 0.6f;
            r.notes.push_back(*n);
        }
        r.notes.push_back(Filtered(SynthNote::Tone(0, roar.length - 0.4f, 1, 0.25f, Waveform::Noise, {0.1f, 0.3f, 0.6f, 0.3f}),
                                   FilterKind::BandPass, 700, 300, 0.7f));
        out.push_back(std::move(r));
    }
    return out;
}
