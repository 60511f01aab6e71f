/*
 * Turns compact descriptions of music into entries in the recipe's note list. Sequence places
 * frequencies on an even time grid, while Melody reads words of text, gets each pitch from
 * NoteNumber and keeps a running time that it returns. Both only append, so a recipe can be built
 * from several calls.
 */
#include "engine/audio/SynthRecipe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace pw {

namespace {

// The MIDI number of a name such as "c5", "f#3" or "bb4" (60 = c4), or -1.
int NoteNumber(const std::string& word) {
    // Semitones above c, where each octave begins, so a and b are 9 and 11.
    static const int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (word.size() < 2) return -1;
    const char letter = char(std::tolower(static_cast<unsigned char>(word[0])));
    if (letter < 'a' || letter > 'g') return -1;
    int note = kSteps[letter - 'a'];
    size_t i = 1;
    // After the first letter a 'b' is a flat, and signs add up: "bb4" gives 11 - 1 + 12 * 5 = 70.
    for (; i < word.size() && (word[i] == '#' || word[i] == 'b'); ++i) note += word[i] == '#' ? 1 : -1;
    if (i >= word.size()) return -1;
    char* end = nullptr;
    const long octave = std::strtol(word.c_str() + i, &end, 10);
    if (*end != '\0' || octave < 0 || octave > 9) return -1;
    return note + 12 * (int(octave) + 1);
}

}  // namespace

SynthRecipe& SynthRecipe::Sequence(Waveform wave, float start, float step, const std::vector<float>& frequencies,
                                   float volume, Envelope envelope, float noteLength) {
    // By default the release ends just as the next step begins; a release longer than the step
    // gives 0, not a negative duration.
    float duration = noteLength > 0 ? noteLength : std::max(0.0f, step - envelope.release);
    for (size_t i = 0; i < frequencies.size(); ++i) {
        // A rest still uses up its step, because the start time comes from the index.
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

float SynthRecipe::Melody(const Note& voice, float start, float step, const std::string& line, int transpose) {
    std::istringstream words(line);
    std::string word;
    float at = start;
    float lastSteps = 0;
    const size_t none = size_t(-1);
    size_t last = none;
    while (words >> word) {
        float steps = 1;
        if (const size_t colon = word.find(':'); colon != std::string::npos) {
            // Text that is no number reads as 0, so such a word takes no time.
            steps = std::max(0.0f, std::strtof(word.c_str() + colon + 1, nullptr));
            word.resize(colon);
        }
        if (word == "-") {
            // After a rest, or at the start of the line, a hold has no note to lengthen and only
            // moves time on.
            if (last != none) {
                lastSteps += steps;
                // Worked out afresh from the total: "c5 -" with a step of 0.5 and a share of 0.9
                // sounds for 2 * 0.5 * 0.9 = 0.9 s.
                notes[last].duration = lastSteps * step * voice.duration;
            }
        } else if (const int number = NoteNumber(word); number >= 0) {
            Note n = voice;
            n.start = at;
            n.duration = steps * step * voice.duration;
            const float ratio = float(std::pow(2.0, double(number + transpose - 69) / 12.0));
            n.frequency = 440.0f * ratio;
            // Keeps the slide's ratio, not its end pitch: a voice going from 440 to 220 falls an
            // octave from whichever note is played.
            if (voice.frequencyEnd > 0 && voice.frequency > 0) n.frequencyEnd = n.frequency * voice.frequencyEnd / voice.frequency;
            notes.push_back(n);
            last = notes.size() - 1;
            lastSteps = steps;
        } else {
            last = none;  // a rest
        }
        at += steps * step;
    }
    return at;
}

}  // namespace pw
