/*
 * Builds the stock sounds as plain data: each recipe function fills a new recipe with notes and
 * returns it, and nothing is rendered here. Pitches are given in Hz or as MIDI numbers that go
 * through Midi. In the one-shot sounds a note's start, duration and release must add up to no more
 * than the clip's length, or its tail is cut off.
 */
#include "engine/audio/SynthRecipes.h"

#include "engine/audio/Synth.h"

namespace pw {

namespace {

float Midi(int note) { return Synth::NoteFrequency(note); }

}  // namespace

SynthRecipe SynthRecipes::Click() {
    SynthRecipe r{"click", 0.05f};
    // The braces hold attack, decay, sustain and release, and the last argument is the pitch the
    // slide ends on.
    r.notes.push_back(SynthNote::Tone(0, 0.02f, 1800, 0.4f, Waveform::Square, {0.001f, 0.01f, 0.3f, 0.02f}, 900));
    return r;
}

SynthRecipe SynthRecipes::Coin() {
    SynthRecipe r{"coin", 0.25f};
    SynthRecipe::Envelope ping{0.002f, 0.03f, 0.6f, 0.08f};
    r.notes.push_back(SynthNote::Tone(0, 0.06f, Midi(83), 0.35f, Waveform::Square, ping));
    // Starts 0.01 s after the first note begins its release, so the two overlap, and fades out at
    // 0.07 + 0.09 + 0.08 = 0.24 s.
    r.notes.push_back(SynthNote::Tone(0.07f, 0.09f, Midi(88), 0.35f, Waveform::Square, ping));
    return r;
}

SynthRecipe SynthRecipes::Whoosh() {
    SynthRecipe r{"whoosh", 0.4f};
    // The attack fills nearly half the duration, so the noise swells instead of striking.
    r.notes.push_back(SynthNote::Tone(0, 0.25f, 1, 0.35f, Waveform::Noise, {0.12f, 0.1f, 0.4f, 0.12f}));
    r.notes.push_back(SynthNote::Tone(0, 0.3f, 300, 0.15f, Waveform::Triangle, {0.1f, 0.1f, 0.5f, 0.08f}, 900));
    return r;
}

SynthRecipe SynthRecipes::Hit() {
    SynthRecipe r{"hit", 0.2f};
    r.notes.push_back(SynthNote::Tone(0, 0.08f, 180, 0.6f, Waveform::Sine, {0.001f, 0.05f, 0.4f, 0.1f}, 60));
    r.notes.push_back(SynthNote::Tone(0, 0.03f, 1, 0.3f, Waveform::Noise, {0.001f, 0.02f, 0.2f, 0.04f}));
    return r;
}

SynthRecipe SynthRecipes::WinJingle() {
    SynthRecipe r{"win", 1.2f};
    SynthRecipe::Envelope bell{0.005f, 0.08f, 0.6f, 0.15f};
    r.Sequence(Waveform::Triangle, 0, 0.12f, {Midi(72), Midi(76), Midi(79), Midi(84)}, 0.4f, bell);
    // Joins after the last note of the run has started at 0.36 s and is silent by 0.5 + 0.45 + 0.2
    // = 1.15 s.
    r.notes.push_back(SynthNote::Tone(0.5f, 0.45f, Midi(88), 0.35f, Waveform::Triangle, {0.005f, 0.1f, 0.7f, 0.2f}));
    r.notes.push_back(SynthNote::Tone(0.5f, 0.45f, Midi(79), 0.25f, Waveform::Sine, {0.005f, 0.1f, 0.7f, 0.2f}));
    return r;
}

SynthRecipe SynthRecipes::Lose() {
    SynthRecipe r{"lose", 1.0f};
    SynthRecipe::Envelope sad{0.01f, 0.05f, 0.7f, 0.1f};
    r.Sequence(Waveform::Square, 0, 0.2f, {Midi(67), Midi(66), Midi(65)}, 0.25f, sad);
    // Ends at 0.6 + 0.25 + 0.15 = 1.0 s, exactly the clip's length, so a longer duration or
    // release needs a longer clip.
    r.notes.push_back(SynthNote::Tone(0.6f, 0.25f, Midi(64), 0.25f, Waveform::Square, {0.01f, 0.05f, 0.7f, 0.15f}, Midi(60)));
    return r;
}

SynthRecipe SynthRecipes::MusicLoop() {
    SynthRecipe r{"music", 8.0f};
    r.stereo = true;
    const float beat = 0.5f;
    // C, A minor, F, G: two bars each chord root in the bass, arpeggios on top.
    const int roots[4] = {48, 45, 41, 43};
    // Semitones above the root: a middle value of 4 makes a major chord, 3 a minor one.
    const int shapes[4][3] = {{0, 4, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7}};
    SynthRecipe::Envelope pluck{0.005f, 0.1f, 0.4f, 0.08f};
    SynthRecipe::Envelope bass{0.01f, 0.1f, 0.7f, 0.05f};
    for (int chord = 0; chord < 4; ++chord) {
        // Each chord lasts four beats, 2 s, so the four fill the 8 s.
        float bar = float(chord) * 4 * beat;
        for (int b = 0; b < 4; ++b)
            r.notes.push_back(SynthNote::Tone(bar + float(b) * beat, beat * 0.8f, Midi(roots[chord]), 0.22f, Waveform::Triangle, bass));
        std::vector<float> arpeggio;
        // Two octaves above the bass, going round the three chord notes: the first chord gives 72,
        // 76, 79, 72 and so on.
        for (int step = 0; step < 8; ++step) arpeggio.push_back(Midi(roots[chord] + 24 + shapes[chord][step % 3]));
        // The very last note starts at 7.75 s, sounds for 0.25 - 0.08 = 0.17 s and releases for
        // 0.08 s, ending right at 8 s.
        r.Sequence(Waveform::Square, bar, beat / 2, arpeggio, 0.08f, pluck);
    }
    // The last release must end inside the loop so the seam is silent.
    return r;
}

}  // namespace pw
