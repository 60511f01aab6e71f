#pragma once
// Gives the sound controller its clips: every effect record, the two music loops, the boss's
// roars and the footsteps, rendered from the game's own recipes (nothing is read from disk),
// with the mix levels the records play at.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthRecipe.h"

class SoundController;

class SoundBank {
public:
    // Fills the records (and the roar list) that have no clip yet, all at once.
    static void Fill(SoundController& sound);
    // What the app does at start: the effects at once, the two music loops over the first
    // frames (a MusicMaker on the controller's object), the music starting when its track is
    // ready.
    static void FillAtStart(SoundController& sound);
    // Every record but the music.
    static void FillEffects(SoundController& sound);
    static std::shared_ptr<const pw::AudioClip> Make(const pw::SynthRecipe& recipe);
};
